#pragma once
// The application as game code sees it: where its files live, whether it
// runs headless, pausing, resuming and quitting, and opening an address in
// the system browser.
//
// Pause, resume and quit go to the current world, which tells every
// component (OnApplicationPause, OnApplicationQuit) and runs its phase
// hooks; the preference store commits there.
//
// OpenURL takes http and https addresses only; anything else (file:, a
// command, javascript:, text with spaces or control characters) is refused
// and logged. Headless runs log the address instead of launching a browser;
// in a window it goes to `xdg-open` as a single argument, started directly
// (no shell), so no character of the address can become a command.

#include "engine/device/SystemLanguage.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class Application {
public:
    // The data directory (Paths::dataDirectory), as a path text.
    [[nodiscard]] static std::string persistentDataPath();
    [[nodiscard]] static std::string streamingAssetsPath();
    [[nodiscard]] static SystemLanguage systemLanguage();

    // Set by the app before the first frame; headless unless a window opens.
    static void SetHeadless(bool headless);
    [[nodiscard]] static bool isHeadless();

    // ---- Focus and quit (on the current world; nothing without one) ----
    static void Pause();
    static void Resume();
    [[nodiscard]] static bool isPaused();
    static void Quit();
    [[nodiscard]] static bool quitRequested();

    // ---- Addresses ----
    // Whether OpenURL would take the address: http:// or https:// (any case)
    // with a host, and no blanks or control characters.
    [[nodiscard]] static bool IsOpenableUrl(std::string_view url);
    // True when the address was taken (launched, or logged headless).
    static bool OpenURL(std::string_view url);
    // Every address taken since the last call, oldest first (the driver, tests).
    [[nodiscard]] static std::vector<std::string> TakeOpenedUrls();
    // Replaces the launcher used in a window (tests); none restores xdg-open.
    using UrlLauncher = std::function<bool(const std::string& url)>;
    static void SetUrlLauncher(UrlLauncher launcher);
};

} // namespace bc
