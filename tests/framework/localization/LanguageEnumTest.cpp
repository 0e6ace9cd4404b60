/*
 * Pins the numeric value, name, folder and culture of the language members, and the parsing of
 * names back into members. The values and spellings are fixed here, so renumbering or respelling a
 * member fails the table. Values outside the enum give empty texts, and names that don't match
 * give no member.
 */
#include "framework/localization/LanguageEnum.h"

#include "framework/localization/Localization.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

TEST(LanguageEnum, MembersHaveTheirValuesFoldersAndCultures) {
    // Two rows break the pattern: vi uses the culture fr-FR, and unkonwn has an empty folder but
    // still gets en-US.
    const struct {
        LanguageEnum member;
        int value;
        const char* name;
        const char* folder;
        const char* culture;
    } rows[] = {
        {LanguageEnum::unkonwn, 0, "unkonwn", "", "en-US"}, {LanguageEnum::zh, 1000, "zh", "zh/", "zh-CN"},
        {LanguageEnum::zht, 1001, "zht", "zht/", "zh-TW"},  {LanguageEnum::en, 2000, "en", "en/", "en-US"},
        {LanguageEnum::fr, 3000, "fr", "fr/", "fr-FR"},     {LanguageEnum::vi, 4000, "vi", "vi/", "fr-FR"},
        {LanguageEnum::ja, 5000, "ja", "ja/", "ja-JP"},     {LanguageEnum::ko, 6000, "ko", "ko/", "ko-KR"},
        {LanguageEnum::de, 7000, "de", "de/", "de-DE"},     {LanguageEnum::ru, 8000, "ru", "ru/", "ru-RU"},
        {LanguageEnum::pt, 9000, "pt", "pt/", "pt-PT"},     {LanguageEnum::es, 10000, "es", "es/", "es-ES"},
        {LanguageEnum::it, 20000, "it", "it/", "it-IT"},    {LanguageEnum::nl, 30000, "nl", "nl/", "nl-NL"},
        {LanguageEnum::ar, 40000, "ar", "ar/", "ar-DZ"},
    };
    // Ties the table to the full list, so a new member without a row here fails.
    ASSERT_EQ(AllLanguages().size(), std::size(rows));
    for (const auto& r : rows) {
        EXPECT_EQ(static_cast<int>(r.member), r.value) << r.name;
        EXPECT_EQ(LanguageName(r.member), r.name);
        EXPECT_EQ(Localization::LanguagePath(r.member), r.folder) << r.name;
        EXPECT_EQ(Localization::CultureInfos(r.member), r.culture) << r.name;
        EXPECT_EQ(ParseLanguage(r.name, false), r.member);
    }
    // The member has no culture of its own; the en-US in its row is a default supplied by
    // Localization::CultureInfos.
    EXPECT_FALSE(LanguageCulture(LanguageEnum::unkonwn).has_value());
}

TEST(LanguageEnum, ValuesThatAreNoMemberHaveNoNameNorFolder) {
    // An enum class can hold any value of its underlying type, so a cast number such as 7 must be
    // handled too.
    EXPECT_EQ(LanguageName(static_cast<LanguageEnum>(7)), "");
    EXPECT_EQ(LanguageFolder(static_cast<LanguageEnum>(7)), "");
}

TEST(LanguageEnum, ParsingComparesCaseOnlyWhenAsked) {
    // The whole text has to match a name: a trailing space, a number, a shortened "d" or a longer
    // "deu" gives nothing. "unknown" fails as well, because the member is spelled "unkonwn".
    const struct {
        const char* text;
        bool ignoreCase;
        std::optional<LanguageEnum> result;
    } cases[] = {
        {"zh", false, LanguageEnum::zh},
        {"ZH", false, std::nullopt},
        {"ZH", true, LanguageEnum::zh},
        {"Zht", true, LanguageEnum::zht},
        {"UNKONWN", true, LanguageEnum::unkonwn},
        {"unknown", true, std::nullopt},
        {"", true, std::nullopt},
        {"de ", true, std::nullopt},
        {"7000", true, std::nullopt},
        {"d", true, std::nullopt},
        {"deu", true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLanguage(c.text, c.ignoreCase), c.result) << '"' << c.text << "\" " << c.ignoreCase;
}

} // namespace
} // namespace bc::test
