#pragma once
// Facts of the device the game runs on: a unique identifier and the system
// language.
//
// The identifier is made once per data directory (a random 128-bit value in
// hex, stored in "<data dir>/device-id") and read back on every later run, so
// it stays the same across runs of one installation and differs between two.
// A file that cannot be read or written is logged; the run then uses an
// identifier of its own for the rest of the process.
//
// The language comes from the override (--lang) when set, else from the first
// of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty
// (LANGUAGE may list several, "de:en"; the first counts).

#include "engine/device/SystemLanguage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class Device {
public:
    static constexpr const char* ID_FILE_NAME = "device-id";

    // Reads or makes the identifier in the data directory (Paths::dataDirectory).
    [[nodiscard]] static std::string deviceUniqueIdentifier();
    // The same for a given directory; tests and tools.
    [[nodiscard]] static std::string LoadOrCreateIdentifier(const std::filesystem::path& dataDir);

    [[nodiscard]] static SystemLanguage systemLanguage();
    // The locale text the language was taken from ("de_DE.UTF-8"); empty when none.
    [[nodiscard]] static std::string systemLocale();
    // A locale or language name that wins over the environment ("de",
    // "zh_TW", "German"); none returns to the environment.
    static void SetLanguageOverride(std::optional<std::string> locale);

    // Forgets the cached identifier (the data directory changed; tests).
    static void Reset();
};

} // namespace bc
