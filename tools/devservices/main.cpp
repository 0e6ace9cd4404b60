// bc-devservices: the local game-center service for developers, on
// 127.0.0.1 only, until interrupted (Ctrl-C) or terminated.
//
//   bc-devservices --state DIR [--port N]
//
// The first line of output is "port N" (the port it listens on, which --port
// 0, the default, picks); then one line per request. Exit codes: 0 stopped by
// a signal, 1 the state or the port cannot be used, 2 a usage error.
#include "tools/devservices/DevServices.h"

#include <charconv>
#include <csignal>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

constexpr const char* USAGE =
    "Usage: bc-devservices --state DIR [--port N]\n"
    "\n"
    "The local game-center service on 127.0.0.1 (see tools/devservices/README.md).\n"
    "  --state DIR   where its SQLite state lives (made when missing)\n"
    "  --port N      the port, 1 to 65535, or 0 for a free one (default 0)\n"
    "  -h, --help    show this text\n";

struct Options {
    std::optional<std::string> state;
    int port = 0;
    bool help = false;
};

// The options, or the reason they cannot be used.
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "-h" || name == "--help") {
            if (value) return "--help takes no value";
            o.help = true;
            continue;
        }
        if (name != "--state" && name != "--port") return "unknown option '" + args[i] + "'";
        if (!value) {
            if (i + 1 >= args.size()) return name + " needs a value";
            value = args[++i];
        }
        if (name == "--state") {
            if (value->empty()) return "--state needs a folder";
            o.state = *value;
        } else {
            int port = -1;
            const char* end = value->data() + value->size();
            const auto [ptr, ec] = std::from_chars(value->data(), end, port);
            if (ec != std::errc() || ptr != end || value->empty() || port < 0 || port > 65535)
                return "--port needs a number from 0 to 65535, found '" + *value + "'";
            o.port = port;
        }
    }
    if (!o.help && !o.state) return "--state DIR is needed";
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<std::string> error = Parse({argv + 1, argv + argc}, options)) {
        std::cerr << "bc-devservices: " << *error << "\n\n" << USAGE;
        return 2;
    }
    if (options.help) {
        std::cout << USAGE;
        return 0;
    }
    // The server's threads inherit this mask, so the signals reach sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        bc::DevServices services(*options.state);
        services.SetLogger(
            [](const std::string& line) { std::cout << "bc-devservices: " << line << std::endl; });
        const int port = services.Start(options.port);
        std::cout << "port " << port << "\n"
                  << "bc-devservices: game-center base address " << services.BaseUrl() << ", state in "
                  << *options.state << "; Ctrl-C stops" << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        std::cout << "bc-devservices: stopping" << std::endl;
        services.Stop();
    } catch (const bc::DevServicesError& e) {
        std::cerr << "bc-devservices: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
