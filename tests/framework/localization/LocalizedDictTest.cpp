/*
 * Tests how language tables are read into the shared dictionary and how keys become shown text,
 * with arguments, line breaks and the errors logged on the way. The fixture writes small German
 * and English JSON tables into a temporary assets folder and makes German current; a test then
 * loads tables by bare name, and lookups go through the one LocalizedDict instance. That instance,
 * the current language and the log outlive a test, so the base fixture resets them before and
 * after. Taking log lines also removes them, so the order of the log checks within a test matters.
 */
#include "framework/localization/LocalizedDict.h"

#include "framework/json/JsonException.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizedUtil.h"
#include "tests/support/LocalizationTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

class LocalizedDictTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // One member per lookup case: plain text, a $$$ line break, numbered placeholders, and an
        // empty text.
        assets_.Write("de/UIPrefabText.json", R"({"Play": "Spielen", "Two": "Erste Zeile.$$$Zweite Zeile.",
                                                 "Coins": "{0} Münzen in {1} s", "Empty": ""})");
        assets_.Write("en/UIPrefabText.json", R"({"Play": "Play"})");
        assets_.Write("de/ScriptText.json", R"({"Play": "Los", "Time_Attack": "Zeitrennen"})");
        // Has to follow the base SetUp, whose reset would undo the language. The log is emptied
        // afterwards so that a test sees only its own errors.
        Localization::Init(LanguageEnum::de);
        (void)Log::TakeRecent();
    }
    // Built with the fixture, before SetUp, so the folder is already the assets directory when the
    // tables are written.
    TempAssets assets_;
};

TEST_F(LocalizedDictTest, LoadsTheTableOfTheCurrentLanguage) {
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    EXPECT_EQ(LocalizedUtil::ToLocalized("Play"), "Spielen");
    EXPECT_EQ(LocalizedUtil::T("Play"), "Spielen");
    // The empty text is counted too: it is stored like the others and treated as missing only when
    // looked up.
    EXPECT_EQ(LocalizedDict::Ins().Dict.size(), 4u);
    EXPECT_TRUE(TakeLines("ERROR ").empty());
}

// A damaged table says which language's copy it is and where that file lies,
// so a translator knows which of the copies to mend.
TEST_F(LocalizedDictTest, ADamagedTableNamesItsLanguageAndFile) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a syntax error", R"({"Play": "Los",)"},
        {"a value that is no text", R"({"Play": 3})"},
        {"no object", R"(["Play"])"},
    };
    for (const auto& c : cases) {
        assets_.Write("de/ScriptText.json", c.text);
        // Drops entries from the round before, so that each damaged file meets an empty
        // dictionary.
        LocalizedDict::Ins().UnLoad();
        // LoadTables turns the damage into a return of 0 and one log line, whereas Load, called
        // directly, throws for the same kinds of damage.
        EXPECT_EQ(LoadTables({"ScriptText"}), 0) << c.what;
        const std::vector<std::string> errors = TakeLines("ERROR ");
        // Fatal, because errors[0] is read next and does not exist in an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("ScriptText"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("language de"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("de/ScriptText.json"), std::string::npos) << errors[0];
    }
}

TEST_F(LocalizedDictTest, LineBreakPlaceholderShowsTwoLines) {
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    EXPECT_EQ(LocalizedUtil::ToLocalized("Two"), "Erste Zeile.\r\nZweite Zeile.");
    EXPECT_EQ(LocalizedDict::Ins().Dict.at("Two"), "Erste Zeile.$$$Zweite Zeile."); // stored as written
}

TEST_F(LocalizedDictTest, ArgumentsFillPlaceholdersAndNoArgumentsLeaveThem) {
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    // Without arguments the text is not formatted at all, so the braces stay and no error is
    // logged.
    EXPECT_EQ(LocalizedUtil::ToLocalized("Coins"), "{0} Münzen in {1} s");
    EXPECT_EQ(LocalizedUtil::ToLocalized("Coins", {12, 1.5}), "12 Münzen in 1,5 s"); // de-DE decimal comma
    EXPECT_EQ(LocalizedUtil::T("Coins", {"viele", "wenigen"}), "viele Münzen in wenigen s");
    EXPECT_TRUE(TakeLines("ERROR ").empty());
}

TEST_F(LocalizedDictTest, TooFewArgumentsShowTheTextUnfilledAndLog) {
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    // {0} has a value but {1} has none. The result is the whole text unfilled, not a half-filled
    // "12 Münzen in {1} s".
    EXPECT_EQ(LocalizedUtil::ToLocalized("Coins", {12}), "{0} Münzen in {1} s");
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "Localized text of Coins"));
}

TEST_F(LocalizedDictTest, MissingKeyShowsTheKeyAndLogs) {
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    EXPECT_EQ(LocalizedUtil::ToLocalized("No_such_key"), "No_such_key");
    EXPECT_EQ(LocalizedUtil::ToLocalized("No_such_key", {1}), "No_such_key");
    // Taking the lines here empties the log, so the check for "Empty" below cannot be met by an
    // older line.
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "没有找到相应的本地化字符串:No_such_key"));
    EXPECT_EQ(LocalizedUtil::ToLocalized("Empty"), "Empty"); // an empty text counts as missing
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "没有找到相应的本地化字符串:Empty"));
}

TEST_F(LocalizedDictTest, MissingTableIsLoggedAndLeavesTheTableAsItWas) {
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    // A table that does not exist gives false and a log line, not an exception, and the entries
    // loaded before stay usable.
    EXPECT_FALSE(LocalizedDict::Ins().Load("OrvoText"));
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "没有找到当前语言对应的资源OrvoText"));
    EXPECT_EQ(LocalizedUtil::ToLocalized("Play"), "Spielen");
}

TEST_F(LocalizedDictTest, TablesMergeAndTheLaterTextOfARepeatedKeyWins) {
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    // The order of the loads decides: "Los" replaces "Spielen" because ScriptText comes second.
    // The replacement is logged as an error, yet Load still returns true.
    ASSERT_TRUE(LocalizedDict::Ins().Load("ScriptText"));
    EXPECT_EQ(LocalizedUtil::ToLocalized("Play"), "Los");
    EXPECT_EQ(LocalizedUtil::ToLocalized("Time_Attack"), "Zeitrennen");
    EXPECT_EQ(LocalizedUtil::ToLocalized("Two"), "Erste Zeile.\r\nZweite Zeile.");
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "发现重复的keyPlay,将替换该key对应的值"));
}

TEST_F(LocalizedDictTest, UnLoadEmptiesTheTable) {
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    LocalizedDict::Ins().UnLoad();
    EXPECT_TRUE(LocalizedDict::Ins().Dict.empty());
    // "Play" is here the key itself, shown for want of an entry; the German table would give
    // "Spielen".
    EXPECT_EQ(LocalizedUtil::ToLocalized("Play"), "Play");
}

TEST_F(LocalizedDictTest, MemberThatIsNoTextEndsTheLoadAfterTheMembersBeforeIt) {
    assets_.Write("de/OrvoText.json", R"({"First": "Erstes", "Number": 5, "After": "Danach"})");
    // Members are stored one by one in file order and nothing is rolled back: "First" stays,
    // "Number" throws, "After" is never reached. Whoever catches the exception holds a partly
    // loaded table.
    EXPECT_THROW((void)LocalizedDict::Ins().Load("OrvoText"), JInvalidTypeException);
    EXPECT_EQ(LocalizedUtil::ToLocalized("First"), "Erstes");
    EXPECT_FALSE(LocalizedDict::Ins().Contains("Number"));
    EXPECT_FALSE(LocalizedDict::Ins().Contains("After"));
}

TEST_F(LocalizedDictTest, TableThatIsNoObjectRaises) {
    assets_.Write("de/OrvoText.json", R"(["Spielen"])");
    EXPECT_THROW((void)LocalizedDict::Ins().Load("OrvoText"), JsonException);
    assets_.Write("de/OrvoText.json", R"({"Play": "Spielen")");
    EXPECT_THROW((void)LocalizedDict::Ins().Load("OrvoText"), JsonException);
    // The second text holds a complete "Play" member and lacks only the closing brace, yet nothing
    // was stored: the syntax of the whole text is checked before the first member goes in.
    EXPECT_TRUE(LocalizedDict::Ins().Dict.empty());
}

} // namespace
} // namespace bc::test
