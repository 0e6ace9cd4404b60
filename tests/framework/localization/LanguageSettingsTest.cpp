// The player's choice of language while the game runs: the settings' language
// row steps through the languages the assets ship, every label of the scene
// changes at once, and the choice is stored so that the next start begins
// in it.

#include "framework/localization/LanguageSettings.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "framework/localization/LanguageChoice.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/StartupLanguage.h"
#include "framework/localization/TextHelper.h"
#include "tests/support/LocalizationTestSupport.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace bc::test {
namespace {

// Lines of the levels a fault is reported at.
std::vector<std::string> Complaints() {
    std::vector<std::string> lines;
    // Taking the recent lines also removes them from the log, so a later call sees just what was
    // logged in between.
    for (std::string& line : Log::TakeRecent())
        if (line.starts_with("WARNING ") || line.starts_with("ERROR ")) lines.push_back(std::move(line));
    return lines;
}

// Starts each test in English with tables for three languages, an open store and a device set to
// German. Device and game language differ on purpose, so a test can tell which of them decided the
// result.
class LanguageSettingsTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // The temporary assets begin empty, so the key file is copied in unchanged before any
        // choice is stored through PlayerPrefsAES.
        std::ifstream key(std::string(BC_TEST_ASSETS_DIR) + "/AESKey.json", std::ios::binary);
        assets_.Write("AESKey.json", std::string(std::istreambuf_iterator<char>(key), {}));
        // Three shipped languages, each table naming its own language.
        assets_.Write("en/UIPrefabText.json", R"({"Language_Name": "English", "Play": "Play"})");
        assets_.Write("en/ScriptText.json", R"({"Customer": "Customer"})");
        assets_.Write("fr/UIPrefabText.json", R"({"Language_Name": "Français", "Play": "Jouer"})");
        assets_.Write("fr/ScriptText.json", R"({"Customer": "Client"})");
        assets_.Write("de/UIPrefabText.json", R"({"Language_Name": "Deutsch", "Play": "Spielen"})");
        assets_.Write("de/ScriptText.json", R"({"Customer": "Kunde"})");
        ASSERT_TRUE(PlayerPrefs::Open(assets_.dataDir()));
        Device::SetLanguageOverride(std::string("de_DE.UTF-8"));
        Localization::Init(LanguageEnum::en);
        // Both tables must load, since the tests read labels from one and script texts from the
        // other. The log is then emptied, so lines from the set-up don't count as complaints.
        ASSERT_EQ(LoadTables({SCRIPT_TEXT, UI_PREFAB_TEXT}), 2);
        (void)Log::TakeRecent();
    }
    void TearDown() override {
        // The device override and the open store live outside the fixture and would carry over
        // into the next test.
        Device::SetLanguageOverride(std::nullopt);
        PlayerPrefs::Close();
        LocalizationTest::TearDown();
    }

    // A localised label under parent, awake when its place is active.
    Text* Label(GameObject* parent, const std::string& name, const std::string& key) {
        GameObject* o = world_.CreateObject(name, parent);
        // The object stays inactive while it is put together, so the helper wakes with its Key
        // already set. Activating it last wakes it at once if its parent is active.
        o->SetActive(false);
        Text* text = o->AddComponent<Text>();
        text->text = key;
        o->AddComponent<TextHelper>()->Key = key;
        o->SetActive(true);
        return text;
    }

    // The settings' language row: its name label between its two buttons.
    LanguageSettings* Row() {
        GameObject* row = world_.CreateObject("LanguageRow");
        // Inactive for the same reason as in Label: the text and both buttons have to be assigned
        // before the settings component wakes.
        row->SetActive(false);
        auto* settings = row->AddComponent<LanguageSettings>();
        settings->languageNameText = row->CreateChild("LanguageName")->AddComponent<Text>();
        settings->previousBtn = row->CreateChild("Previous")->AddComponent<Button>();
        settings->nextBtn = row->CreateChild("Next")->AddComponent<Button>();
        row->SetActive(true);
        return settings;
    }

    // Empty as long as no choice has been stored.
    static std::optional<std::string> Stored() { return PlayerPrefsAES::TryGetString(LANGUAGE_PREF_KEY); }

    // Must stay declared before world_, which is built from its directory. Members are destroyed
    // in reverse order, so the folder also outlives the world.
    TempAssets assets_;
    World world_{WorldOptions{assets_.dir(), 1.0 / 60.0}};
};

TEST_F(LanguageSettingsTest, ChoosingALanguageRelabelsTheWholeSceneAtOnceAndStoresTheChoice) {
    GameObject* canvas = world_.CreateObject("Canvas");
    Text* shown = Label(canvas, "PlayButton", "Play");
    GameObject* closedPopUp = world_.CreateObject("PopUp", canvas);
    // This label wakes while the pop-up is open and is then hidden with it, so the change of
    // language has to reach inactive objects too.
    Text* hidden = Label(closedPopUp, "Title", "Play");
    closedPopUp->SetActive(false); // shown once, closed again
    LanguageSettings* row = Row();
    ASSERT_EQ(shown->text, "Play");
    ASSERT_EQ(row->languageNameText->text, "English");

    // The code is given in capitals: case doesn't matter on input, while the stored form is the
    // member's own name "de".
    row->ChooseLanguage("DE");

    EXPECT_EQ(Localization::Language(), LanguageEnum::de);
    EXPECT_EQ(shown->text, "Spielen");
    EXPECT_EQ(hidden->text, "Spielen");
    EXPECT_EQ(row->languageNameText->text, "Deutsch");
    EXPECT_EQ(LocalizedDict::Ins().Localized("Customer"),
              "Kunde"); // every loaded table, not only the labels'
    EXPECT_EQ(Stored(), "de");
    EXPECT_TRUE(Complaints().empty());
}

TEST_F(LanguageSettingsTest, TheStoredChoiceWinsOverTheDeviceAtTheNextStart) {
    Row()->ChooseLanguage("fr");
    // The next start: the store read back from its file, nothing in memory.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(assets_.dataDir()));
    // Clears the language and the tables from memory, so French can come from nowhere but the
    // reopened store.
    Localization::Reset();
    LocalizedDict::Ins().UnLoad();

    EXPECT_EQ(InitStartupLanguage(), LanguageEnum::fr); // the device says German
    LoadTables({UI_PREFAB_TEXT});
    EXPECT_EQ(LocalizedDict::Ins().Localized("Play"), "Jouer");
}

TEST_F(LanguageSettingsTest, AStoredChoiceThatIsNoLanguageOrDamagedFallsBackToTheDeviceWithOneLine) {
    // The choice is kept under a derived key. The last two cases need that key to plant raw values
    // past the encryption.
    const std::string hashed = PlayerPrefsAES::StoredKey(LANGUAGE_PREF_KEY);
    // The cases fail at different stages: two decrypt to a word that can't be used, one can't be
    // decrypted, and one has the wrong type of value.
    const struct {
        const char* what;
        std::function<void()> store;
        const char* line; // what the one line says
    } cases[] = {
        {"a word", [] { PlayerPrefsAES::SetString(LANGUAGE_PREF_KEY, "klingon"); },
         "\"klingon\" names no language"},
        {"the unknown member", [] { PlayerPrefsAES::SetString(LANGUAGE_PREF_KEY, "unkonwn"); },
         "\"unkonwn\" names no language"},
        {"not decryptable", [&] { PlayerPrefs::SetString(hashed, "%%% not base64 %%%"); },
         "cannot be decrypted"},
        {"a plain number", [&] { PlayerPrefs::SetInt(hashed, 7000); }, "is a plain int"},
    };
    for (const auto& c : cases) {
        // Removes what the previous case stored, so its value can't decide this one.
        PlayerPrefs::DeleteKey(hashed);
        // The log is emptied after storing, so the lines counted below come from resolving the
        // language alone.
        c.store();
        (void)Log::TakeRecent();
        // German comes from the device override de_DE.UTF-8, not from the game's current language,
        // which is still English.
        EXPECT_EQ(ResolveStartupLanguage(), LanguageEnum::de) << c.what;
        const std::vector<std::string> lines = Complaints();
        // Stops the test here if the count is wrong, since the next check reads lines[0].
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << c.what << ": " << lines[0];
    }
}

TEST_F(LanguageSettingsTest, SteppingWrapsRoundTheShippedLanguagesInBothDirections) {
    LanguageSettings* row = Row();
    // The order is English, French, German, and the steps build on one another from English. The
    // third press of next wraps from German to English, and the first press of previous wraps back
    // to German.
    const struct {
        Button* press;
        const char* name;
    } steps[] = {
        {row->nextBtn, "Français"},    {row->nextBtn, "Deutsch"},      {row->nextBtn, "English"},
        {row->previousBtn, "Deutsch"}, {row->previousBtn, "Français"},
    };
    for (const auto& step : steps) {
        step.press->Press();
        EXPECT_EQ(row->languageNameText->text, step.name);
        EXPECT_EQ(LanguageSettings::CurrentLanguageLabel(), step.name);
    }
    // Button presses store the choice as well, so the store holds the language of the last step.
    EXPECT_EQ(Stored(), "fr");
}

TEST_F(LanguageSettingsTest, FromALanguageWithoutTablesNextGoesToTheFirstAndPreviousToTheLast) {
    LanguageSettings* row = Row();
    const std::pair<Button*, LanguageEnum> steps[] = {{row->nextBtn, LanguageEnum::en},
                                                      {row->previousBtn, LanguageEnum::de}};
    for (const auto& [press, expected] : steps) {
        // Japanese has no tables here and so no place in the list to step from. It is set again
        // before each press, because the press before has moved to a shipped language.
        Localization::SetLanguage(LanguageEnum::ja);
        press->Press();
        EXPECT_EQ(Localization::Language(), expected);
    }
}

TEST_F(LanguageSettingsTest, ALanguageThatIsNotShippedIsReportedAndChangesNothing) {
    Text* label = Label(world_.CreateObject("Canvas"), "PlayButton", "Play");
    LanguageSettings* row = Row();
    // Four kinds of refusal: a member without tables, a code that is no member, the member with an
    // empty folder, and an empty text.
    for (const char* code : {"ja", "xx", "unkonwn", ""}) {
        row->ChooseLanguage(code);
        EXPECT_EQ(Localization::Language(), LanguageEnum::en) << code;
        EXPECT_EQ(label->text, "Play") << code;
        EXPECT_EQ(row->languageNameText->text, "English") << code;
        EXPECT_FALSE(Stored().has_value()) << code;
        // Reading the complaints empties the log, so the count of one holds for each code by
        // itself.
        const std::vector<std::string> lines = Complaints();
        ASSERT_EQ(lines.size(), 1u) << code;
        EXPECT_NE(lines[0].find("\"" + std::string(code) + "\""), std::string::npos) << lines[0];
        // The message lists the shipped languages in the order of their enum values: 2000, 3000,
        // 7000.
        EXPECT_NE(lines[0].find("shipped: en, fr, de"), std::string::npos) << lines[0];
    }
}

TEST_F(LanguageSettingsTest, TheShippedLanguagesAreTheFoldersHoldingTheSceneLabels) {
    assets_.Write("ja/ScriptText.json", R"({"Customer": "客"})"); // no scene labels: not shipped
    // An empty language folder doesn't make a language shipped either.
    std::filesystem::create_directories(assets_.dir() / "zht");
    EXPECT_EQ(ShippedLanguages(), (std::vector{LanguageEnum::en, LanguageEnum::fr, LanguageEnum::de}));
    // The French script table stays in place, so losing the scene labels alone takes French off
    // the list. The second call sees this at once, so the answer must follow the files on disk.
    std::filesystem::remove(assets_.dir() / "fr" / "UIPrefabText.json");
    EXPECT_EQ(ShippedLanguages(), (std::vector{LanguageEnum::en, LanguageEnum::de}));
}

// The game's own tables: English and German ship, and each names its own language.
TEST_F(LanguageSettingsTest, EveryShippedTableNamesItsOwnLanguage) {
    // Switches from the temporary folder to the test assets directory, so the tables written in
    // SetUp play no part here.
    Paths::SetAssetsDirectory(BC_TEST_ASSETS_DIR);
    const std::vector<LanguageEnum> shipped = ShippedLanguages();
    EXPECT_NE(std::find(shipped.begin(), shipped.end(), LanguageEnum::en), shipped.end());
    EXPECT_NE(std::find(shipped.begin(), shipped.end(), LanguageEnum::de), shipped.end());
    // A set keeps equal names once, so its size matches the number of languages only if all the
    // names differ.
    std::set<std::string> names;
    for (const LanguageEnum language : shipped) {
        // The language has to be set before the reload, because the tables are read from the
        // current language's folder.
        Localization::SetLanguage(language);
        ReloadTables();
        // Checked before the label is read, so a table without the name entry is reported with its
        // language.
        ASSERT_TRUE(LocalizedDict::Ins().Contains(LANGUAGE_NAME_KEY)) << LanguageName(language);
        names.insert(LanguageSettings::CurrentLanguageLabel());
    }
    EXPECT_EQ(names.size(), shipped.size()) << "two tables give the same name";
}

} // namespace
} // namespace bc::test
