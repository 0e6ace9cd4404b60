#pragma once
// The local services on an ephemeral port of 127.0.0.1 with a fresh state
// folder, and the clients the tests talk to them with: cpp-httplib's for
// ordinary calls, a raw socket for what httplib would hide (a connection
// closed without a reply, and one that is never answered).

#include "framework/json/Json.h"
#include "tests/support/TempDir.h"
#include "tools/devservices/DevServices.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace bc::test {

// What a raw exchange saw: the bytes of the reply, and whether the server
// closed the connection (end of file) or the wait ran out.
struct RawReply {
    std::string bytes;
    bool closed = false;
    bool timedOut = false;
    bool connected = false;
};

// Sends `request` to host:port and reads until the server closes the
// connection or `limitSeconds` pass without a byte.
inline RawReply RawExchange(const char* host, int port, const std::string& request, int limitSeconds = 20) {
    RawReply reply;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return reply;
    timeval limit{limitSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, host, &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return reply;
    }
    reply.connected = true;
    (void)::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            reply.bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            reply.closed = true;
            break;
        } else {
            reply.timedOut = errno == EAGAIN || errno == EWOULDBLOCK;
            reply.closed = errno == ECONNRESET;
            break;
        }
    }
    ::close(fd);
    return reply;
}

// The form-encoded POST of a game-center call, as one request on the wire.
inline std::string ApiRequestText(const std::string& action, const std::string& params) {
    const std::string body = "A=" + httplib::detail::encode_query_param(action) +
                             "&P=" + httplib::detail::encode_query_param(params);
    return "POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

class DevServicesFixture : public ::testing::Test {
protected:
    void SetUp() override { StartServices(); }

    void StartServices() {
        services = std::make_unique<DevServices>(state.path());
        port = services->Start(0);
    }
    void RestartServices() {
        services.reset();
        StartServices();
    }

    [[nodiscard]] httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(20, 0);
        return client;
    }

    // One game-center call; the reply body as JSON (null when it is none).
    JTokenPtr Api(const std::string& action, const std::string& params) {
        httplib::Client client = Client();
        const httplib::Result result = client.Post("/api", httplib::Params{{"A", action}, {"P", params}});
        if (!result) {
            ADD_FAILURE() << action << ": no reply (" << httplib::to_string(result.error()) << ")";
            return nullptr;
        }
        EXPECT_EQ(result->status, 200) << action << ": " << result->body;
        return JToken::OptParse(result->body, nullptr);
    }

    // The "P" of a call that must succeed.
    JTokenPtr Result(const std::string& action, const std::string& params) {
        const JTokenPtr body = Api(action, params);
        if (body == nullptr || !body->IsObject() || !body->AsObject()->ContainsKey("P")) {
            ADD_FAILURE() << action << " " << params << ": " << (body ? body->ToString() : "nothing");
            return JToken::Create(nullptr);
        }
        return (*body)["P"];
    }

    // The "E" of a call that must be refused ("" when it was not).
    std::string ErrorOf(const std::string& action, const std::string& params) {
        const JTokenPtr body = Api(action, params);
        return body ? (*body)["E"]->OptString("") : std::string();
    }

    TempDir state;
    std::unique_ptr<DevServices> services;
    int port = 0;
};

// The identity an order call carries, with the account id as given.
inline std::string Player(const std::string& udid = "device-1", const std::string& uid = "null") {
    return R"("appId":"burger-counter","pkgType":"desktop","udid":")" + udid + R"(","uid":)" + uid;
}

} // namespace bc::test
