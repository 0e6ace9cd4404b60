#pragma once
// Real HTTP(S) servers on 127.0.0.1 for the network tests, and the small
// synchronisation pieces that let a test decide when a server answers.
//
//   LocalServer server;
//   server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi",
//   "text/plain"); }); server.Start(); auto www = WebRequest::Get(server.Url("/hello"));
//
// Routes are added before Start (httplib's tables are not guarded against
// the serving thread). Stopping opens every gate first, so a handler held
// back by a test never keeps the server from shutting down.

#include "engine/core/World.h"

#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bc::test {

// A door a server handler waits at until the test opens it. Waits are bounded
// so a broken test fails instead of hanging.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    bool Wait(std::chrono::seconds limit = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// Counts events on the server's threads; the test waits for a number.
class Counter {
public:
    void Add() {
        {
            std::lock_guard lock(mutex_);
            ++count_;
        }
        changed_.notify_all();
    }
    bool WaitFor(int count, std::chrono::seconds limit = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return count_ >= count; });
    }
    int value() {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

class LocalServer {
public:
    LocalServer() : server_(std::make_unique<httplib::Server>()) {}
    // An HTTPS server with the given certificate and key (still owned by the caller).
    LocalServer(X509* certificate, EVP_PKEY* key)
        : server_(std::make_unique<httplib::SSLServer>(certificate, key)), tls_(true) {}
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer() { Stop(); }

    httplib::Server* operator->() { return server_.get(); }
    // Opened when the server stops; handlers may wait at it.
    Gate& gate() { return gate_; }
    // Bumped after each response has been written to its socket.
    Counter& responsesWritten() { return written_; }

    void Start() {
        server_->set_logger([this](const httplib::Request&, const httplib::Response&) { written_.Add(); });
        // One request per connection: a connection the client keeps open
        // would otherwise hold Stop up for the keep-alive time (5 s).
        server_->set_keep_alive_max_count(1);
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("test server: no port on 127.0.0.1 to bind");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() only takes effect once the loop runs.
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        gate_.Open();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string Url(std::string_view path) const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
               std::string(path);
    }

private:
    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    Gate gate_;
    Counter written_;
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 that refuses connections: bound, never listening, and
// held for the object's life so nothing else can take it meanwhile.
class ClosedPort {
public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (fd_ >= 0) ::close(fd_);
            throw std::runtime_error("test port: no port on 127.0.0.1 to bind");
        }
        port_ = ntohs(address.sin_port);
    }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    ~ClosedPort() { ::close(fd_); }
    [[nodiscard]] std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Steps frames until the condition holds; false after maxFrames. While a
// request is in flight each frame lasts its step of real time, so the default
// bound is about twenty seconds of waiting.
template <class F> bool StepUntil(World& world, F&& condition, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        world.Step();
    }
    return condition();
}

} // namespace bc::test
