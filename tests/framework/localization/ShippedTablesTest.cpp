// The text tables that ship in assets/: each parses as a table of texts, the
// two languages hold the same keys table by table, every key code names and
// every level unlock text resolves in both.

#include "LocalizationTestSupport.h"
#include "framework/localization/LString.h"
#include "framework/localization/LocalizationTables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>

namespace bc::test {
namespace {

constexpr LanguageEnum SHIPPED[] = {LanguageEnum::en, LanguageEnum::de};
constexpr std::string_view TABLES[] = {UI_PREFAB_TEXT, SCRIPT_TEXT, ORVO_TEXT};

class ShippedTables : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Paths::SetAssetsDirectory(BC_TEST_ASSETS_DIR);
    }

    // The keys of one table in one language; fails the test when it does not load cleanly.
    static std::set<std::string> KeysOf(LanguageEnum language, std::string_view table) {
        Localization::SetLanguage(language);
        LocalizedDict::Ins().UnLoad();
        (void)Log::TakeRecent();
        EXPECT_NO_THROW(EXPECT_TRUE(LocalizedDict::Ins().Load(table))) << LanguageName(language) << table;
        EXPECT_EQ(TakeLines("ERROR "), std::vector<std::string>{}) << LanguageName(language) << table;
        std::set<std::string> keys;
        for (const auto& [key, text] : LocalizedDict::Ins().Dict) {
            keys.insert(key);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos)
                << key << ": line breaks are written $$$";
            EXPECT_FALSE(text.starts_with("$$$") || text.ends_with("$$$")) << key;
        }
        return keys;
    }

    // The start-up merge of every table in the language.
    static void LoadAll(LanguageEnum language) {
        Localization::SetLanguage(language);
        LocalizedDict::Ins().UnLoad();
        EXPECT_EQ(LoadTables({SCRIPT_TEXT, UI_PREFAB_TEXT, ORVO_TEXT}), 3);
    }
};

TEST_F(ShippedTables, EveryTableParsesAndBothLanguagesHoldTheSameKeys) {
    std::map<std::string, std::string_view> tableOfKey;
    for (const std::string_view table : TABLES) {
        const std::set<std::string> en = KeysOf(LanguageEnum::en, table);
        const std::set<std::string> de = KeysOf(LanguageEnum::de, table);
        EXPECT_FALSE(en.empty()) << table;
        EXPECT_EQ(en, de) << table;
        for (const std::string& key : en) {
            const auto [at, added] = tableOfKey.emplace(key, table);
            EXPECT_TRUE(added) << key << " is in " << at->second << " and " << table;
        }
    }
}

TEST_F(ShippedTables, EveryKeyCodeNamesIsInEveryLanguage) {
    for (const LanguageEnum language : SHIPPED) {
        LoadAll(language);
        for (const std::string_view key : LString::ALL)
            EXPECT_TRUE(LocalizedDict::Ins().Contains(key))
                << key << " missing in " << LanguageName(language);
    }
}

// The level file's unlock texts become keys: ' ! % - , : and U+2019 become "_", then blanks do.
std::string UnlockKey(std::string text) {
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\xE2\x80\x99") == 0) {
            key += '_';
            i += 2;
        } else if (std::string_view("'!%-,: ").find(text[i]) != std::string_view::npos) {
            key += '_';
        } else {
            key += text[i];
        }
    }
    return key;
}

TEST_F(ShippedTables, TheKeyTransformMatchesTheUnlockTexts) {
    EXPECT_EQ(UnlockKey("Hot Dog!"), "Hot_Dog_");
    EXPECT_EQ(UnlockKey("New food unlocked: Ketchup"), "New_food_unlocked__Ketchup");
    EXPECT_EQ(UnlockKey("Customer\xE2\x80\x99s mood, 10%-ish"), "Customer_s_mood__10__ish");
}

TEST_F(ShippedTables, EveryLevelUnlockTextResolvesInEveryLanguage) {
    pugi::xml_document levels;
    const std::string file = std::string(BC_TEST_ASSETS_DIR) + "/Levels/Levels.xml";
    ASSERT_TRUE(levels.load_file(file.c_str())) << file;
    std::set<std::string> keys;
    for (const pugi::xml_node level : levels.child("xml").children("level"))
        for (const char* field : {"unlockedTitleWorld1", "unlockedMessageWorld1", "unlockedTitleWorld2",
                                  "unlockedMessageWorld2", "unlockedTitleWorld3", "unlockedMessageWorld3"})
            if (const std::string text = level.child_value(field); !text.empty())
                keys.insert(UnlockKey(text));
    ASSERT_FALSE(keys.empty());
    for (const LanguageEnum language : SHIPPED) {
        LoadAll(language);
        (void)Log::TakeRecent();
        for (const std::string& key : keys) {
            EXPECT_TRUE(LocalizedDict::Ins().Contains(key))
                << key << " missing in " << LanguageName(language);
            EXPECT_NE(LocalizedDict::Ins().Localized(key), key) << key;
        }
    }
}

TEST_F(ShippedTables, GermanTextsAreGerman) {
    LoadAll(LanguageEnum::de);
    EXPECT_EQ(LocalizedDict::Ins().Localized("New_food_unlocked__Ketchup"),
              "Neue Zutat freigeschaltet: Ketchup");
    LoadAll(LanguageEnum::en);
    EXPECT_EQ(LocalizedDict::Ins().Localized("New_food_unlocked__Ketchup"), "New food unlocked: Ketchup");
}

} // namespace
} // namespace bc::test
