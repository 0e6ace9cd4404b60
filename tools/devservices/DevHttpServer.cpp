/*
 * Serves each accepted socket with a single request through DroppableStream, then closes it. A
 * thread-local pointer leads from the handler back to the stream of its own thread, so
 * DropCurrentConnection can mark it. After that every write fails, and the reply httplib tries to
 * send never reaches the client.
 */
#include "tools/devservices/DevHttpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bc {
namespace {

// A connected socket as httplib's stream, reading through a small buffer
// (httplib reads the request line and headers a byte at a time).
class DroppableStream final : public httplib::Stream {
public:
    DroppableStream(int fd, int readTimeoutMs, int writeTimeoutMs)
        : fd_(fd), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {}

    // Buffered bytes count as readable: poll would not report them, as they have already left the
    // socket.
    bool is_readable() const override { return begin_ < end_ || Wait(POLLIN, readTimeoutMs_); }
    bool is_writable() const override { return !dropped_ && Wait(POLLOUT, writeTimeoutMs_); }

    // Hands out what is buffered and calls recv only when the buffer is empty, so it may return
    // less than `size`. With 10 bytes buffered and a size of 1 it returns 1 and leaves 9. It
    // returns 0 when the peer has closed and -1 on a timeout or an error.
    ssize_t read(char* ptr, size_t size) override {
        if (begin_ == end_) {
            if (!Wait(POLLIN, readTimeoutMs_)) return -1;
            ssize_t n = 0;
            do {
                n = ::recv(fd_, buffer_, sizeof buffer_, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            begin_ = 0;
            end_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, end_ - begin_);
        std::copy(buffer_ + begin_, buffer_ + begin_ + n, ptr);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (dropped_ || !Wait(POLLOUT, writeTimeoutMs_)) return -1;
        ssize_t n = 0;
        do {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
            // could end the process.
            n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(::getsockname, ip, port);
    }
    socket_t socket() const override { return fd_; }

    void Drop() { dropped_ = true; }

private:
    bool Wait(short events, int timeoutMs) const {
        pollfd p{fd_, events, 0};
        int rc = 0;
        do {
            rc = ::poll(&p, 1, timeoutMs);
        } while (rc < 0 && errno == EINTR);
        // A hang-up or an error counts as ready too, so that the following recv or send reports it
        // at once.
        return rc > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
    }

    // `query` is getpeername or getsockname. When it fails, or for another address family, the ip
    // stays empty and the port -1.
    template <class F> void Address(F query, std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ip.clear();
        port = -1;
        if (query(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
            ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
            port = ntohs(in->sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address);
            ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
            port = ntohs(in6->sin6_port);
        }
        ip = text;
    }

    int fd_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    bool dropped_ = false;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
};

thread_local DroppableStream* currentStream = nullptr;

int Milliseconds(time_t sec, time_t usec) {
    return static_cast<int>(sec * 1000 + usec / 1000);
}

} // namespace

void DevHttpServer::DropCurrentConnection() {
    if (currentStream != nullptr) currentStream->Drop();
}

bool DevHttpServer::process_and_close_socket(socket_t sock) {
    bool ok = false;
    {
        DroppableStream stream(sock, Milliseconds(read_timeout_sec_, read_timeout_usec_),
                               Milliseconds(write_timeout_sec_, write_timeout_usec_));
        // Points at a local object, so it must be cleared before the stream goes out of scope.
        currentStream = &stream;
        bool closed = false;
        // The `true` asks httplib to close the connection after this request.
        ok = process_request(stream, true, closed, nullptr);
        currentStream = nullptr;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

} // namespace bc
