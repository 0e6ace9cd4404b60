#pragma once
// DevHttpServer: cpp-httplib's server with one request per connection and a
// way for a handler to drop its connection (close it without any reply),
// which the fault rules need and httplib itself does not offer.
//
// httplib hands each accepted socket to process_and_close_socket on one of
// its worker threads; this server reads and answers one request there
// through a stream of its own, which the handler running on that thread can
// tell to refuse every write. One request per connection also means Stop
// never waits for an idle kept-alive connection.

#include <httplib.h>

namespace bc {

class DevHttpServer final : public httplib::Server {
public:
    // Called by a handler: nothing more is written to this request's
    // connection, which is closed once the handler returns. Does nothing off
    // a worker thread.
    static void DropCurrentConnection();

private:
    bool process_and_close_socket(socket_t sock) override;
};

} // namespace bc
