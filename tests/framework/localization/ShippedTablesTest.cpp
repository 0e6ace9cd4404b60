// The text tables that ship in assets/: each parses as a table of texts, the
// two languages hold the same keys table by table, every key code names and
// every level unlock text resolves in both.

#include "engine/io/Resources.h"
#include "framework/json/Json.h"
#include "framework/json/JsonReader.h"
#include "framework/localization/LString.h"
#include "framework/localization/LocalizationTables.h"
#include "tests/support/LocalizationTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>

namespace bc::test {
namespace {

// Every language with a folder in assets/.
const std::vector<LanguageEnum> SHIPPED = [] {
    // Runs once during static initialisation, so the loops below share one fixed list. A language
    // without a folder is left out silently, and "unkonwn" is dropped before a path is built from
    // its name.
    std::vector<LanguageEnum> languages;
    for (const LanguageEnum language : AllLanguages())
        if (language != LanguageEnum::unkonwn &&
            std::filesystem::is_directory(std::filesystem::path(BC_TEST_ASSETS_DIR) /
                                          std::string(LanguageName(language))))
            languages.push_back(language);
    return languages;
}();
constexpr std::string_view TABLES[] = {UI_PREFAB_TEXT, SCRIPT_TEXT, ORVO_TEXT};

// Runs against the real assets directory. The dictionary is a singleton that outlives a single
// load, so both loading helpers choose the language and empty the dictionary before they load
// anything.
class ShippedTables : public LocalizationTest {
protected:
    // The shipped directory is set after the base set-up, so it is the one in force when the test
    // body starts.
    void SetUp() override {
        LocalizationTest::SetUp();
        Paths::SetAssetsDirectory(BC_TEST_ASSETS_DIR);
    }

    // The keys of one table in one language; fails the test when it does not load cleanly.
    static std::set<std::string> KeysOf(LanguageEnum language, std::string_view table) {
        // Load is given only a table name, so the language has to be current before the call. This
        // also leaves the language changed for whatever the test does next.
        Localization::SetLanguage(language);
        // Without this, keys of the table loaded before would be counted as keys of this one.
        LocalizedDict::Ins().UnLoad();
        (void)Log::TakeRecent();
        EXPECT_NO_THROW(EXPECT_TRUE(LocalizedDict::Ins().Load(table))) << LanguageName(language) << table;
        // Older log lines were dropped just before the load, so an ERROR line found here belongs
        // to this table.
        EXPECT_EQ(TakeLines("ERROR "), std::vector<std::string>{}) << LanguageName(language) << table;
        std::set<std::string> keys;
        for (const auto& [key, text] : LocalizedDict::Ins().Dict) {
            keys.insert(key);
            EXPECT_FALSE(text.empty()) << key;
            // A break inside a text has to be spelled with the marker: "a$$$b" passes, while a
            // real CR or LF fails. The next check also refuses the marker at either end, so "$$$a"
            // fails.
            EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos)
                << key << ": line breaks are written $$$";
            EXPECT_FALSE(text.starts_with("$$$") || text.ends_with("$$$")) << key;
        }
        return keys;
    }

    // The start-up merge of every table in the language.
    static void LoadAll(LanguageEnum language) {
        // The old language is unloaded first. Otherwise a key missing in this language could still
        // be found through the text of the previous one. The count of 3 shows that no table was
        // skipped.
        Localization::SetLanguage(language);
        LocalizedDict::Ins().UnLoad();
        EXPECT_EQ(LoadTables({SCRIPT_TEXT, UI_PREFAB_TEXT, ORVO_TEXT}), 3);
    }
};

// Guards the other tests: with an empty SHIPPED their loops would have nothing to check and would
// pass.
TEST_F(ShippedTables, EnglishAndGermanAreShipped) {
    EXPECT_NE(std::find(SHIPPED.begin(), SHIPPED.end(), LanguageEnum::en), SHIPPED.end());
    EXPECT_NE(std::find(SHIPPED.begin(), SHIPPED.end(), LanguageEnum::de), SHIPPED.end());
}

TEST_F(ShippedTables, EveryTableParsesAndEveryLanguageHoldsTheSameKeys) {
    // Maps each key to the first table it was seen in. LoadAll merges the tables into one
    // dictionary, so a key present in two of them would be ambiguous.
    std::map<std::string, std::string_view> tableOfKey;
    for (const std::string_view table : TABLES) {
        // English is the reference. It must not be empty, or two empty tables would compare as
        // equal.
        const std::set<std::string> en = KeysOf(LanguageEnum::en, table);
        EXPECT_FALSE(en.empty()) << table;
        for (const LanguageEnum language : SHIPPED) {
            if (language == LanguageEnum::en) continue;
            // Comparing whole sets fails on a missing key and on an extra one alike.
            EXPECT_EQ(KeysOf(language, table), en) << LanguageName(language) << table;
        }
        for (const std::string& key : en) {
            // emplace leaves an existing entry alone, so on a clash "at" still names the first
            // table. Looking at English alone is enough, because the other languages were just
            // compared with it.
            const auto [at, added] = tableOfKey.emplace(key, table);
            EXPECT_TRUE(added) << key << " is in " << at->second << " and " << table;
        }
    }
}

// A name written twice in one file would be merged away silently by the parser.
TEST_F(ShippedTables, NoTableFileRepeatsAKey) {
    for (const LanguageEnum language : SHIPPED)
        for (const std::string_view table : TABLES) {
            // The two parts are joined directly, so the folder has to bring its own trailing
            // separator, as in "de/".
            const std::string path = std::string(LanguageFolder(language)) + std::string(table);
            const std::optional<std::string> text = Resources::LoadText(path);
            ASSERT_TRUE(text.has_value()) << path;
            // Walks the raw tokens instead of a parsed object, because there each occurrence of a
            // name is still visible.
            JsonReader reader(*text);
            std::set<std::string> seen;
            // One set serves the whole file, so a name repeated at another depth would be reported
            // as well.
            while (reader.Read()) {
                if (reader.Token() != JsonToken::PropertyName) continue;
                const std::string key(reader.StringValue());
                EXPECT_TRUE(seen.insert(key).second) << path << " repeats " << key;
            }
            // A file without a single property name would otherwise pass.
            EXPECT_FALSE(seen.empty()) << path;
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
        // U+2019 takes three bytes in UTF-8. They give one underscore: the index moves on by two
        // here and by one in the loop header. Near the end of the text compare works on the
        // shorter rest, which simply does not match.
        if (text.compare(i, 3, "\xE2\x80\x99") == 0) {
            key += '_';
            i += 2;
        } else if (std::string_view("'!%-,: ").find(text[i]) != std::string_view::npos) {
            // Neighbouring characters are not collapsed: ": " gives two underscores, so "unlocked:
            // Ketchup" becomes "unlocked__Ketchup".
            key += '_';
        } else {
            key += text[i];
        }
    }
    return key;
}

// Pins the helper itself, since a wrong transform would make the level test below look for the
// wrong keys.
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
    // An absent field yields an empty value and is skipped, so a level may fill any subset of the
    // six. Texts shared by several levels collapse in the set.
    for (const pugi::xml_node level : levels.child("xml").children("level"))
        for (const char* field : {"unlockedTitleWorld1", "unlockedMessageWorld1", "unlockedTitleWorld2",
                                  "unlockedMessageWorld2", "unlockedTitleWorld3", "unlockedMessageWorld3"})
            if (const std::string text = level.child_value(field); !text.empty())
                keys.insert(UnlockKey(text));
    // Also catches a file with another root or level name, for which the loop above would find
    // nothing.
    ASSERT_FALSE(keys.empty());
    for (const LanguageEnum language : SHIPPED) {
        LoadAll(language);
        (void)Log::TakeRecent();
        for (const std::string& key : keys) {
            EXPECT_TRUE(LocalizedDict::Ins().Contains(key))
                << key << " missing in " << LanguageName(language);
            // A text equal to its own key counts as unresolved, even if the dictionary holds an
            // entry for it.
            EXPECT_NE(LocalizedDict::Ins().Localized(key), key) << key;
        }
    }
}

// Every "Key" of a TextHelper anywhere in a scene or prefab file (components,
// prefab overrides), with the file it is in.
void CollectLabelKeys(const JToken& node, const std::string& file, std::map<std::string, std::string>& keys) {
    // Walks the tree recursively, through object members and array items; plain values end the
    // descent.
    if (const JObjectPtr object = node.GetObject()) {
        const JTokenPtr type = object->Find("type");
        const JTokenPtr key = object->Find("Key");
        // Only a non-empty key counts, so a label without one is no error. emplace keeps the first
        // file in which a key is met, and that is the file a failure message names.
        if (type && type->OptString("") == "TextHelper" && key && !key->OptString("").empty())
            keys.emplace(key->OptString(""), file);
        // The descent goes on below a matching object too, so labels nested inside it are found.
        for (const JObject::Member& member : object->Members())
            CollectLabelKeys(*member.value, file, keys);
    } else if (const JArrayPtr array = node.GetArray()) {
        for (const JTokenPtr& item : *array)
            CollectLabelKeys(*item, file, keys);
    }
}

TEST_F(ShippedTables, EveryLabelKeyOfTheScenesAndPrefabsIsInEveryLanguage) {
    std::map<std::string, std::string> keys;
    for (const char* folder : {"Scenes", "Prefabs"}) {
        const std::filesystem::path dir = std::filesystem::path(BC_TEST_ASSETS_DIR) / folder;
        // A folder that does not exist is passed over, because iterating it would throw.
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const std::optional<std::string> text = Resources::ReadFile(entry.path());
            ASSERT_TRUE(text.has_value()) << entry.path();
            // The null fallback marks text that does not parse, and the assertion below then names
            // the file.
            const JTokenPtr document = JToken::OptParse(*text, nullptr);
            ASSERT_NE(document, nullptr) << entry.path();
            CollectLabelKeys(*document, entry.path().string(), keys);
        }
    }
    // Keys are gathered once, before this loop, as the scene files do not depend on the language.
    for (const LanguageEnum language : SHIPPED) {
        LoadAll(language);
        for (const auto& [key, file] : keys)
            EXPECT_TRUE(LocalizedDict::Ins().Contains(key))
                << key << " (" << file << ") missing in " << LanguageName(language);
    }
}

// Looks up the same key in both languages, so it also shows that a reload replaces the German text
// with the English one.
TEST_F(ShippedTables, GermanTextsAreGerman) {
    LoadAll(LanguageEnum::de);
    EXPECT_EQ(LocalizedDict::Ins().Localized("New_food_unlocked__Ketchup"),
              "Neue Zutat freigeschaltet: Ketchup");
    LoadAll(LanguageEnum::en);
    EXPECT_EQ(LocalizedDict::Ins().Localized("New_food_unlocked__Ketchup"), "New food unlocked: Ketchup");
}

} // namespace
} // namespace bc::test
