/*
 * Answers questions about languages from one constant table, ROWS. Lookups go through it row by
 * row: by member for the name, folder and culture, by name for parsing. The returned views and the
 * span point into static data, so they stay valid for the whole program.
 */
#include "framework/localization/LanguageEnum.h"

#include <array>

namespace bc {

namespace {

struct LanguageRow {
    LanguageEnum member;
    std::string_view name;
    std::string_view folder;
    std::string_view culture; // "" for none
};

// A new language needs its row here and a larger array size; a size raised without a row leaves a
// zero-filled entry that reads as unkonwn with an empty name. Keep the rows in value order, since
// MEMBERS copies that order for AllLanguages.
constexpr std::array<LanguageRow, 15> ROWS{{
    {LanguageEnum::unkonwn, "unkonwn", "", ""},
    {LanguageEnum::zh, "zh", "zh/", "zh-CN"},
    {LanguageEnum::zht, "zht", "zht/", "zh-TW"},
    {LanguageEnum::en, "en", "en/", "en-US"},
    {LanguageEnum::fr, "fr", "fr/", "fr-FR"},
    {LanguageEnum::vi, "vi", "vi/", "fr-FR"}, // Vietnamese formats numbers and dates the French way
    {LanguageEnum::ja, "ja", "ja/", "ja-JP"},
    {LanguageEnum::ko, "ko", "ko/", "ko-KR"},
    {LanguageEnum::de, "de", "de/", "de-DE"},
    {LanguageEnum::ru, "ru", "ru/", "ru-RU"},
    {LanguageEnum::pt, "pt", "pt/", "pt-PT"},
    {LanguageEnum::es, "es", "es/", "es-ES"},
    {LanguageEnum::it, "it", "it/", "it-IT"},
    {LanguageEnum::nl, "nl", "nl/", "nl-NL"},
    {LanguageEnum::ar, "ar", "ar/", "ar-DZ"},
}};

constexpr std::array<LanguageEnum, ROWS.size()> MEMBERS = [] {
    std::array<LanguageEnum, ROWS.size()> m{};
    for (std::size_t i = 0; i < ROWS.size(); ++i)
        m[i] = ROWS[i].member;
    return m;
}();

const LanguageRow* RowOf(LanguageEnum language) {
    for (const LanguageRow& row : ROWS)
        if (row.member == language) return &row;
    return nullptr;
}

char Lower(char c) {
    // ASCII letters only, whatever the locale: 'D' gives 68 - 65 + 97 = 100, which is 'd'.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b, bool ignoreCase) {
    // Texts of unequal length differ at once, so "zh" is not taken for "zht".
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = ignoreCase ? Lower(a[i]) : a[i];
        const char y = ignoreCase ? Lower(b[i]) : b[i];
        if (x != y) return false;
    }
    return true;
}

} // namespace

std::span<const LanguageEnum> AllLanguages() {
    return MEMBERS;
}

std::string_view LanguageName(LanguageEnum language) {
    const LanguageRow* row = RowOf(language);
    return row != nullptr ? row->name : std::string_view{};
}

std::optional<LanguageEnum> ParseLanguage(std::string_view text, bool ignoreCase) {
    for (const LanguageRow& row : ROWS)
        if (SameText(row.name, text, ignoreCase)) return row.member;
    return std::nullopt;
}

std::string_view LanguageFolder(LanguageEnum language) {
    const LanguageRow* row = RowOf(language);
    return row != nullptr ? row->folder : std::string_view{};
}

std::optional<std::string_view> LanguageCulture(LanguageEnum language) {
    const LanguageRow* row = RowOf(language);
    // The empty culture of unkonwn becomes none, so a caller needs one test for it and for an
    // undeclared value.
    if (row == nullptr || row->culture.empty()) return std::nullopt;
    return row->culture;
}

} // namespace bc
