/*
 * Gives game code static access to paths, language, pause and quit, and the opening of web
 * addresses. Pause and quit calls are forwarded to the current world, while the headless flag, the
 * launcher and the list of opened addresses live in one process-wide state that outlasts a world.
 * OpenURL checks the address first, then picks a custom launcher, a log line or xdg-open, and
 * records the address only if that step succeeded.
 */
#include "engine/device/Application.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/io/Paths.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace bc {
namespace {

struct ApplicationState {
    bool headless = true;
    std::vector<std::string> opened;
    // Empty means the default: a log line when headless, xdg-open otherwise.
    Application::UrlLauncher launcher;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Only text is lowered, so prefix must be given in lower case. The cast matters because
    // tolower is undefined for negative values.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The address without its query and fragment: those may carry tokens, which
// have no place in a log file.
std::string Loggable(std::string_view url) {
    const std::size_t cut = url.find_first_of("?#");
    // Whichever mark comes first cuts the text, and the ending shows that something was left out:
    // "host/p#x" becomes "host/p?…".
    if (cut == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, cut)) + "?…";
}

// xdg-open with the address as its only argument, started without a shell.
// The child forks again and exits at once, so the browser launcher belongs to
// init and leaves no zombie behind; we wait only for that short-lived child.
bool LaunchXdgOpen(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        Log::Error(std::string("Application.OpenURL: cannot start xdg-open: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv[0], const_cast<char* const*>(argv)); // NOLINT: execvp's signature
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is repeated for EINTR.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The child exits with 1 when its own fork failed and 0 otherwise; what xdg-open itself
    // returns is not part of this status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("Application.OpenURL: cannot start xdg-open for " + Loggable(url));
        return false;
    }
    return true;
}

} // namespace

std::string Application::persistentDataPath() {
    return Paths::dataDirectory().string();
}
std::string Application::streamingAssetsPath() {
    return Paths::streamingAssetsDirectory().string();
}
SystemLanguage Application::systemLanguage() {
    return Device::systemLanguage();
}

void Application::SetHeadless(bool headless) {
    State().headless = headless;
}
bool Application::isHeadless() {
    return State().headless;
}

void Application::Pause() {
    if (World* world = World::CurrentOrNull()) world->SetApplicationPaused(true);
}

void Application::Resume() {
    if (World* world = World::CurrentOrNull()) world->SetApplicationPaused(false);
}

bool Application::isPaused() {
    const World* world = World::CurrentOrNull();
    return world != nullptr && world->isPaused();
}

void Application::Quit() {
    if (World* world = World::CurrentOrNull()) world->Quit();
}

bool Application::quitRequested() {
    const World* world = World::CurrentOrNull();
    return world != nullptr && world->quitRequested();
}

bool Application::IsOpenableUrl(std::string_view url) {
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    for (const char c : url) {
        // Unsigned, so bytes of 0x80 and above pass. As negative chars they would count as below
        // 0x20 and be refused.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    // Without a path, query or fragment hostEnd is npos, and substr clamps the huge count to the
    // end of the text.
    const std::string_view host = url.substr(hostStart, hostEnd - hostStart);
    // "user@" is not a host; what follows it must still be one.
    const std::string_view afterUser =
        host.substr(host.rfind('@') == std::string_view::npos ? 0 : host.rfind('@') + 1);
    // A port alone is no host: "me@:80" leaves ":80" and is refused, as is "me@", which leaves
    // nothing.
    return !afterUser.empty() && afterUser.front() != ':';
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Application.OpenURL: refused '" + Loggable(url) +
                   "': only http and https addresses are opened");
        return false;
    }
    ApplicationState& s = State();
    // Owned text, because a string_view need not end in a null and the launcher takes a
    // std::string.
    const std::string address(url);
    bool launched = true;
    // A custom launcher wins even in a headless run.
    if (s.launcher) {
        launched = s.launcher(address);
    } else if (s.headless) {
        Log::Info("Application.OpenURL: " + Loggable(url) + " (headless: not opened in a browser)");
    } else {
        launched = LaunchXdgOpen(address);
        if (launched) Log::Info("Application.OpenURL: opened " + Loggable(url));
    }
    // Kept in full, query included, unlike the log. A headless run counts as launched, so its
    // addresses are listed too.
    if (launched) s.opened.push_back(address);
    return launched;
}

std::vector<std::string> Application::TakeOpenedUrls() {
    // Hands the list over and leaves an empty one, so an address is returned once.
    return std::exchange(State().opened, {});
}

void Application::SetUrlLauncher(UrlLauncher launcher) {
    State().launcher = std::move(launcher);
}

} // namespace bc
