#pragma once
// The settings of this build of the game, from assets/BuildSettings.json: a
// flat object of text values that any layer may read by key.
//
//   const std::string scene = BuildSettings::Get("firstScene");
//   const std::string url = BuildSettings::Get("storePagePrefix") + BuildSettings::Get("applicationId");
//
// The file is read once, on the first lookup, from the assets directory
// (Paths::assetsDirectory()) as it is then; later lookups answer from what
// was read. A missing or unreadable file, and a key it does not have or that
// holds no text, are logged once each and read as "". Set the assets
// directory before the first lookup; a different directory is read once
// itself (tests with settings of their own).
//
// An override (burger-counter --setting KEY=VALUE, or --dev-services, which
// points "gameCenterUrl" at the services it starts) wins over every file
// from then on; "" is a value like any other.
//
// Main thread only.

#include <string>
#include <string_view>

namespace bc {

class BuildSettings {
public:
    static constexpr const char* FILE_NAME = "BuildSettings.json";

    // The text under the key; "" (logged once) when there is none.
    [[nodiscard]] static std::string Get(std::string_view key);
    // From now on Get(key) answers `value`, whatever the file holds.
    static void Override(std::string_view key, std::string value);
};

} // namespace bc
