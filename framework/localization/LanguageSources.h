#pragma once
// Where the start-up language comes from, as three replaceable readers, so the
// choice can be made (and tested) without a real device or store:
//
//   storedLanguage  the preference "lang" of the encrypted store (none when absent)
//   languageFile    the streamed file "language.txt" (none when it cannot be read)
//   systemLanguage  the device language by name ("German", "ChineseTraditional", "Unknown")
//
// The defaults read the encrypted preference store (PlayerPrefsAES), the
// streamed file through the patch-aware resource manager (an updated copy
// wins; packaged files only while no world runs) and the device's language.

#include <functional>
#include <optional>
#include <string>

namespace bc {

struct LanguageSources {
    std::function<std::optional<std::string>()> storedLanguage;
    std::function<std::optional<std::string>()> languageFile;
    std::function<std::string()> systemLanguage;

    // The readers described above. A reader left empty counts as "none".
    [[nodiscard]] static LanguageSources Defaults();
    // The readers in use (Defaults until Set).
    [[nodiscard]] static const LanguageSources& Current();
    static void Set(LanguageSources sources);
};

} // namespace bc
