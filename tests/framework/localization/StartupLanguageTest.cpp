/*
 * Checks how the start-up language is chosen and what setting it changes. UseSources replaces the
 * stored preference, the text of the language file and the device name; the resolving call then
 * reads these, and the test compares the language, the log lines, the asset folder or the culture.
 * The current language is shared state, so within a test the order of the SetLanguage and Init
 * calls matters. The later tests cover the mapping of device names, the change listeners and the
 * fallbacks for a language without a folder or culture.
 */
#include "framework/localization/StartupLanguage.h"

#include "framework/localization/CultureInfo.h"
#include "tests/support/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

using StartupLanguage = LocalizationTest;

// One row of inputs with the language they must lead to. An absent value and an empty string are
// different inputs: an empty preference exists but names no language, and the search goes on to
// the next source.
struct ResolutionCase {
    const char* what;
    std::optional<std::string> stored; // the preference "lang"
    std::optional<std::string> file;   // language.txt; none = cannot be read
    std::string device;                // the system language
    DeviceLanguagePolicy policy;
    LanguageEnum expected;
};

// A source that yields no language hands over to the next one, and English ends the chain.
// Swedish, for instance, has no member here, so a Swedish device gets en.
TEST_F(StartupLanguage, ResolvesFromPreferenceThenLanguageFileThenDeviceThenEnglish) {
    using enum DeviceLanguagePolicy;
    // Two asymmetries matter. The preference ignores case ("ZH" gives zh), while "ZH" in the file
    // is rejected and the German device decides. A preference of "unkonwn" is passed over, but the
    // same word in the file is a member and ends the search in English. ClientMenuLanguage turns
    // de from the file or the device into en, yet a stored de stands.
    const ResolutionCase cases[] = {
        {"German device", std::nullopt, std::nullopt, "German", AnyLanguage, LanguageEnum::de},
        {"Swedish device", std::nullopt, std::nullopt, "Swedish", AnyLanguage, LanguageEnum::en},
        {"unknown device", std::nullopt, std::nullopt, "Unknown", AnyLanguage, LanguageEnum::en},
        {"preference in upper case", std::string("ZH"), std::nullopt, "German", AnyLanguage,
         LanguageEnum::zh},
        {"preference in mixed case", std::string("De"), std::string("fr"), "English", AnyLanguage,
         LanguageEnum::de},
        {"preference wins over the file", std::string("ja"), std::string("ko"), "German", AnyLanguage,
         LanguageEnum::ja},
        {"unparsable preference", std::string("klingon"), std::nullopt, "French", AnyLanguage,
         LanguageEnum::fr},
        {"empty preference", std::string(""), std::nullopt, "Italian", AnyLanguage, LanguageEnum::it},
        {"preference unkonwn", std::string("unkonwn"), std::nullopt, "Dutch", AnyLanguage, LanguageEnum::nl},
        {"file wins over the device", std::nullopt, std::string("zh"), "German", AnyLanguage,
         LanguageEnum::zh},
        {"file with a line end", std::nullopt, std::string("zht\r\n"), "German", AnyLanguage,
         LanguageEnum::zht},
        {"file case is significant", std::nullopt, std::string("ZH"), "German", AnyLanguage,
         LanguageEnum::de},
        {"file names no member", std::nullopt, std::string("klingon"), "Spanish", AnyLanguage,
         LanguageEnum::es},
        {"file unkonwn falls to English", std::nullopt, std::string("unkonwn"), "German", AnyLanguage,
         LanguageEnum::en},
        {"simplified Chinese device", std::nullopt, std::nullopt, "ChineseSimplified", AnyLanguage,
         LanguageEnum::zh},
        {"Vietnamese device", std::nullopt, std::nullopt, "Vietnamese", AnyLanguage, LanguageEnum::vi},
        {"client menu: German device", std::nullopt, std::nullopt, "German", ClientMenuLanguage,
         LanguageEnum::en},
        {"client menu: traditional Chinese", std::nullopt, std::nullopt, "ChineseTraditional",
         ClientMenuLanguage, LanguageEnum::zht},
        {"client menu: Chinese", std::nullopt, std::nullopt, "Chinese", ClientMenuLanguage, LanguageEnum::zh},
        {"client menu: file de", std::nullopt, std::string("de"), "English", ClientMenuLanguage,
         LanguageEnum::en},
        {"client menu: stored de", std::string("de"), std::nullopt, "English", ClientMenuLanguage,
         LanguageEnum::de},
    };
    for (const ResolutionCase& c : cases) {
        // Each row sets all three sources, so nothing carries over from the row before.
        UseSources(c.stored, c.file, c.device);
        EXPECT_EQ(ResolveStartupLanguage(c.policy), c.expected) << c.what;
    }
}

TEST_F(StartupLanguage, GermanDeviceSetsGermanFolderAndCulture) {
    UseSources(std::nullopt, std::nullopt, "German");
    // Unlike ResolveStartupLanguage, which is only asked for its answer above, this call must also
    // make the result current: the folder, the path prefix and the culture all follow it.
    EXPECT_EQ(InitStartupLanguage(), LanguageEnum::de);
    EXPECT_EQ(Localization::Language(), LanguageEnum::de);
    EXPECT_EQ(Localization::CurrentPath(), "de/");
    EXPECT_EQ(Localization::ConvertAssetPath("UIPrefabText"), "de/UIPrefabText");
    EXPECT_EQ(CultureInfo::CurrentCulture().name(), "de-DE");
    // The lines are taken once and kept, because both messages are looked for in the same batch.
    const auto info = TakeLines("INFO ");
    EXPECT_TRUE(AnyLineContains(info, "没有找到StreamingAsset中的语言,使用系统语言:German => de"));
    EXPECT_TRUE(AnyLineContains(info, "设置语言:de"));
}

TEST_F(StartupLanguage, LanguageFileIsLoggedWithItsText) {
    UseSources(std::nullopt, std::string("zh"), "German");
    // The message holds the text as read and, after the arrow, the language it became.
    EXPECT_EQ(Localization::SystemLang(), LanguageEnum::zh);
    EXPECT_TRUE(AnyLineContains(TakeLines("INFO "), "使用StreamingAsset中的语言:zh => zh"));
}

TEST_F(StartupLanguage, LanguageFileThatNamesNoMemberIsReportedAndTheDeviceDecides) {
    // Upper case does not match in the file, so the Korean device decides. The report about the
    // file and the message about the device are both searched in one unfiltered batch.
    UseSources(std::nullopt, std::string("ZH"), "Korean");
    EXPECT_EQ(Localization::SystemLang(), LanguageEnum::ko);
    const auto lines = Log::TakeRecent();
    EXPECT_TRUE(AnyLineContains(lines, "language.txt names no language: \"ZH\""));
    EXPECT_TRUE(AnyLineContains(lines, "使用系统语言:Korean => ko"));
}

TEST_F(StartupLanguage, DefaultSourcesReadTheShippedStreamedFile) {
    TempAssets assets;
    // Fixes the preference and the device first; only the file source is then put back to the
    // default, which reads from the assets directory.
    UseSources(std::nullopt, std::nullopt, "German");
    LanguageSources s = LanguageSources::Current();
    s.languageFile = LanguageSources::Defaults().languageFile;
    // s is a separate object, so the change takes effect only once it is set.
    LanguageSources::Set(s);
    EXPECT_EQ(Localization::SystemLang(), LanguageEnum::de); // no language.txt
    // The byte order mark and the line end must both be stripped for "ja" to match. No source is
    // set again between the two calls, so the file is looked up anew each time.
    assets.Write("StreamingAssets/language.txt", "\xEF\xBB\xBFja\n");
    EXPECT_EQ(Localization::SystemLang(), LanguageEnum::ja);
}

TEST_F(StartupLanguage, DeviceNamesMapToMembers) {
    // Names match exactly, so "german" maps to nothing. An unmapped name gives unkonwn and not en,
    // which lets the caller tell "no match" from English.
    const struct {
        const char* device;
        LanguageEnum member;
    } rows[] = {
        {"Arabic", LanguageEnum::ar},
        {"Chinese", LanguageEnum::zh},
        {"ChineseSimplified", LanguageEnum::zh},
        {"ChineseTraditional", LanguageEnum::zht},
        {"Dutch", LanguageEnum::nl},
        {"English", LanguageEnum::en},
        {"French", LanguageEnum::fr},
        {"German", LanguageEnum::de},
        {"Italian", LanguageEnum::it},
        {"Japanese", LanguageEnum::ja},
        {"Korean", LanguageEnum::ko},
        {"Portuguese", LanguageEnum::pt},
        {"Russian", LanguageEnum::ru},
        {"Spanish", LanguageEnum::es},
        {"Vietnamese", LanguageEnum::vi},
        {"Swedish", LanguageEnum::unkonwn},
        {"Hindi", LanguageEnum::unkonwn},
        {"german", LanguageEnum::unkonwn},
        {"", LanguageEnum::unkonwn},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Localization::FromSystemLanguage(r.device), r.member) << r.device;
}

TEST_F(StartupLanguage, SettingTheLanguageTellsListenersOldAndNew) {
    std::vector<std::pair<LanguageEnum, LanguageEnum>> seen;
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // ends.
    const auto id = Localization::OnLanguageChanged().Add(
        [&](LanguageEnum old, LanguageEnum newer) { seen.emplace_back(old, newer); });
    // The first pair expects unkonwn as the old value, so this relies on no language being set
    // when the test starts.
    Localization::Init(LanguageEnum::fr);
    Localization::SetLanguage(LanguageEnum::unkonwn);
    // The change to de comes after the removal and must not be recorded, which leaves exactly two
    // pairs.
    Localization::OnLanguageChanged().Remove(id);
    Localization::SetLanguage(LanguageEnum::de);
    const std::vector<std::pair<LanguageEnum, LanguageEnum>> expected{
        {LanguageEnum::unkonwn, LanguageEnum::fr}, {LanguageEnum::fr, LanguageEnum::unkonwn}};
    EXPECT_EQ(seen, expected);
}

TEST_F(StartupLanguage, LanguageWithoutCultureFallsBackToUnitedStates) {
    // Starting from German makes the en-US below the result of a change and not a leftover
    // default.
    Localization::SetLanguage(LanguageEnum::de);
    Localization::SetLanguage(LanguageEnum::unkonwn);
    EXPECT_EQ(CultureInfo::CurrentCulture().name(), "en-US");
    // Without a language the prefix is empty, so an asset path comes back as it went in.
    EXPECT_EQ(Localization::CurrentPath(), "");
    EXPECT_EQ(Localization::ConvertAssetPath("ScriptText"), "ScriptText");
    // Folder and culture are separate results: vi has its own folder prefix but is expected to use
    // the culture fr-FR.
    Localization::SetLanguage(LanguageEnum::vi);
    EXPECT_EQ(CultureInfo::CurrentCulture().name(), "fr-FR");
    EXPECT_EQ(Localization::ConvertAssetPath("Atlas/Play"), "vi/Atlas/Play");
}

} // namespace
} // namespace bc::test
