#pragma once
// The languages the game can be shown in, with the folder that holds each
// one's resources and the formatting culture it sets.
//
//   member   value  folder  culture        member  value  folder  culture
//   unkonwn      0  ""      (en-US)        de       7000  de/     de-DE
//   zh        1000  zh/     zh-CN          ru       8000  ru/     ru-RU
//   zht       1001  zht/    zh-TW          pt       9000  pt/     pt-PT
//   en        2000  en/     en-US          es      10000  es/     es-ES
//   fr        3000  fr/     fr-FR          it      20000  it/     it-IT
//   vi        4000  vi/     fr-FR          nl      30000  nl/     nl-NL
//   ja        5000  ja/     ja-JP          ar      40000  ar/     ar-DZ
//   ko        6000  ko/     ko-KR
//
// Member names are what the stored preference "lang" and the streamed file
// "language.txt" hold; `unkonwn` is spelled so on purpose (stored values use it).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace bc {

enum class LanguageEnum : std::int32_t {
    unkonwn = 0,
    zh = 1000,
    zht = 1001,
    en = 2000,
    fr = 3000,
    vi = 4000,
    ja = 5000,
    ko = 6000,
    de = 7000,
    ru = 8000,
    pt = 9000,
    es = 10000,
    it = 20000,
    nl = 30000,
    ar = 40000,
};

// Every member, in value order.
[[nodiscard]] std::span<const LanguageEnum> AllLanguages();
// "en", "zht", "unkonwn"; "" for a value that is no member.
[[nodiscard]] std::string_view LanguageName(LanguageEnum language);
// The member whose name is the text ("de"). With ignoreCase "DE" and "De"
// name it too. Blanks are not trimmed; numbers are not names.
[[nodiscard]] std::optional<LanguageEnum> ParseLanguage(std::string_view text, bool ignoreCase);
// "de/" for de, "" for unkonwn or an undeclared value.
[[nodiscard]] std::string_view LanguageFolder(LanguageEnum language);
// "de-DE"; none for unkonwn (callers fall back to "en-US").
[[nodiscard]] std::optional<std::string_view> LanguageCulture(LanguageEnum language);

} // namespace bc
