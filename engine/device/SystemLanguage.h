#pragma once
// The language the device is set to, as game code asks for it
// (Application::systemLanguage), and how a POSIX locale name maps to it.
//
//   SystemLanguageFromLocale("de_DE.UTF-8")  → German
//   SystemLanguageFromLocale("zh_TW")        → ChineseTraditional
//   SystemLanguageFromLocale("zh_CN.UTF-8")  → ChineseSimplified
//   SystemLanguageFromLocale("C")            → Unknown

#include <optional>
#include <string_view>

namespace bc {

// clang-format off
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hindi, Unknown,
};
// clang-format on

// "German", "ChineseTraditional", "Unknown".
[[nodiscard]] std::string_view SystemLanguageName(SystemLanguage language);
// The member of that name, ignoring case; none for another text.
[[nodiscard]] std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

// A locale name "ll[_CC][.codeset][@modifier]" (also "ll-CC", "zh-Hant") or a
// language name ("German"). Chinese is Simplified unless the region or script
// says Traditional (TW, HK, MO, Hant); a bare "zh" is Chinese. "C", "POSIX",
// empty text and unknown languages give Unknown.
[[nodiscard]] SystemLanguage SystemLanguageFromLocale(std::string_view locale);

} // namespace bc
