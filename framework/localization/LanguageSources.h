#pragma once
// Where the start-up language comes from, as three replaceable readers, so the
// choice can be made (and tested) without a real device or store:
//
//   storedLanguage  the preference "lang" of the encrypted store (none when absent)
//   languageFile    the streamed file "language.txt" (none when it cannot be read)
//   systemLanguage  the device language by name ("German", "ChineseTraditional", "Unknown")
//
// The defaults read the engine's streamed files for the language file and
// answer "none" and "Unknown" for the other two; the app installs readers of
// the encrypted store and of the device at start-up (see InstallLanguageSources).

#include <functional>
#include <optional>
#include <string>

namespace bc {

struct LanguageSources {
    std::function<std::optional<std::string>()> storedLanguage;
    std::function<std::optional<std::string>()> languageFile;
    std::function<std::string()> systemLanguage;

    // The readers described above; a reader left empty here counts as "none".
    [[nodiscard]] static LanguageSources Defaults();
    // The readers in use (Defaults until Set).
    [[nodiscard]] static const LanguageSources& Current();
    static void Set(LanguageSources sources);
};

} // namespace bc
