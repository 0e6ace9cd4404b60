// The settings pop-up as the main menu shows it: the prefab the scene places
// under "Canvas/PopUps", opened and closed through the scene's menu panels,
// its switches and its language row clicked as a player clicks them.

#include "engine/anim/AnimTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "framework/localization/LanguageSources.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizationTypes.h"
#include "framework/localization/LocalizedDict.h"
#include "framework/localization/StartupLanguage.h"
#include "menus/panels/Menu.h"
#include "menus/panels/MenuPanels.h"
#include "presentation/RegisterPresentationTypes.h"
#include "tests/presentation/PresentationTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::Contains;

// Builds a fresh world for each test, with the English table loaded and the pop-up instantiated
// but inactive. The tests then go through Open() and Click(), so that they act on the prefab's own
// buttons and read the results from its labels, the channels and the stored preferences.
class SettingsPopUpTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        Paths::SetAssetsDirectory(SHIPPED_ASSETS);
        RegisterUiTypes();
        RegisterAnimTypes();
        RegisterLocalizationTypes();
        RegisterPresentationTypes();
        TypeRegistry::Instance().Register<Menu>("Menu"); // the menus register it with the menu manager
        InstallSceneLoader(world_);
        ResetLocalization();
        Localization::Init(LanguageEnum::en);
        // Both tables have to load. A fatal failure here ends SetUp, and gtest then skips the test
        // body but still runs TearDown.
        ASSERT_EQ(LoadTables({SCRIPT_TEXT, UI_PREFAB_TEXT}), 2);
        BuildAudio();
        BuildFacade();
        GameObject* canvas = world_.CreateObject("Canvas");
        panels = canvas->AddComponent<MenuPanels>(); // the menu manager's panel operations
        popUp = Instantiate("Prefabs/Menus/PopUpSettings", canvas->CreateChild("PopUps"));
        ASSERT_NE(popUp, nullptr) << ::testing::PrintToString(Log::TakeRecent());
        MenuPanels::popupType = 4; // as the settings button leaves it
        (void)Log::TakeRecent();
    }
    void TearDown() override {
        ResetLocalization();
        // popupType is static and outlives this world, so the 4 from SetUp would otherwise carry
        // over into later tests of the same binary.
        MenuPanels::popupType = 1;
        SoundTest::TearDown();
    }

    // Runs at both ends of a test because the language, the loaded dictionary and the language
    // sources are statics. Without it a test that ends in German would leave that to the next one.
    static void ResetLocalization() {
        Localization::Reset();
        LocalizedDict::Ins().UnLoad();
        LanguageSources::Set(LanguageSources::Defaults());
    }

    // Lets 0.4 seconds of world time pass, then drops the audio recorded so far, so that a later
    // Plays(sfx) shows what the test itself caused.
    void Open() {
        panels->ShowPopUpMenu(popUp);
        world_.RunSeconds(0.4);
        (void)audio().TakeRecent();
    }

    // The assertion returns from this helper and not from the test, so after a wrong path the test
    // goes on with a recorded failure. The step after the click gives the world one frame before
    // the caller checks anything.
    void Click(const std::string& path) {
        GameObject* control = popUp->Find(path);
        ASSERT_NE(control, nullptr) << path;
        world_.Service<InputSystem>().ClickButton(control->GetComponent<Button>());
        world_.Step();
    }

    // Returns a text that names the path when the object or its label is missing, so a failed
    // comparison says which lookup went wrong instead of crashing.
    std::string TextAt(const std::string& path) const {
        GameObject* o = popUp->Find(path);
        const Text* label = o != nullptr ? o->GetComponent<Text>() : nullptr;
        return label != nullptr ? label->text : "(no label at " + path + ")";
    }

    // Takes the parents into account, so nothing inside the pop-up counts as shown while the
    // pop-up is inactive. A missing path also gives false; the switch test therefore checks both
    // Off objects in both states.
    bool Shown(const std::string& path) const {
        GameObject* o = popUp->Find(path);
        return o != nullptr && o->activeInHierarchy();
    }

    MenuPanels* panels = nullptr;
    GameObject* popUp = nullptr;
};

TEST_F(SettingsPopUpTest, ItsSwitchesShowAndToggleTheChannelsVolumes) {
    // The volumes are set before opening, so the switches have to pick them up from the channels:
    // 0 shows the Off mark, while 0.5 counts as on.
    music->SetVol(0.0f);
    sfx->SetVol(0.5f);
    ASSERT_FALSE(popUp->activeSelf());
    Open();
    EXPECT_TRUE(Shown("Frame/Content/MusicRow/Switch/Off"));
    EXPECT_FALSE(Shown("Frame/Content/SoundRow/Switch/Off"));

    Click("Frame/Content/MusicRow/Switch");
    EXPECT_EQ(music->Vol(), 1.0f);
    // The -1 is what a missing key would return, so reading 1 proves that the click stored the
    // volume.
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1.0f), 1.0f);
    EXPECT_FALSE(Shown("Frame/Content/MusicRow/Switch/Off"));

    Click("Frame/Content/SoundRow/Switch");
    EXPECT_EQ(sfx->Vol(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("SfxVol", -1.0f), 0.0f);
    EXPECT_TRUE(Shown("Frame/Content/SoundRow/Switch/Off"));
    // The second click goes to full volume: 0.5 became 0 and now becomes 1, so the switch does not
    // bring back the earlier half volume.
    Click("Frame/Content/SoundRow/Switch");
    EXPECT_EQ(sfx->Vol(), 1.0f);
    EXPECT_FALSE(Shown("Frame/Content/SoundRow/Switch/Off"));
    EXPECT_EQ(music->Vol(), 1.0f);
}

TEST_F(SettingsPopUpTest, ItsLanguageRowRelabelsThePopUpAtOnceAndStoresTheChoice) {
    Open();
    EXPECT_EQ(TextAt("Frame/HeaderHolder/TextHeader"), "Settings");
    EXPECT_EQ(TextAt("Frame/Content/LanguageRow/Chooser/LanguageName"), "English");

    // Next moves from English to German, and the labels must have changed within the single step
    // that Click() runs, without reopening the pop-up.
    Click("Frame/Content/LanguageRow/Chooser/Next");
    EXPECT_EQ(Localization::Language(), LanguageEnum::de);
    EXPECT_EQ(TextAt("Frame/HeaderHolder/TextHeader"), "Einstellungen");
    EXPECT_EQ(TextAt("Frame/Content/MusicRow/Label"), "Musik");
    EXPECT_EQ(TextAt("Frame/Content/LanguageRow/Chooser/LanguageName"), "Deutsch");
    EXPECT_EQ(PlayerPrefsAES::TryGetString(LANGUAGE_PREF_KEY), "de");

    Click("Frame/Content/LanguageRow/Chooser/Previous");
    EXPECT_EQ(TextAt("Frame/Content/SoundRow/Label"), "Sound effects");
    EXPECT_EQ(TextAt("Frame/Content/LanguageRow/Chooser/LanguageName"), "English");
    EXPECT_EQ(PlayerPrefsAES::TryGetString(LANGUAGE_PREF_KEY), "en");
    // SetUp emptied the log as its last act, so this covers opening the pop-up and both language
    // changes.
    for (const std::string& line : Log::TakeRecent())
        EXPECT_FALSE(line.starts_with("ERROR") || line.starts_with("WARNING")) << line;
}

TEST_F(SettingsPopUpTest, ItsCloseButtonClosesItThroughTheMenusAndGivesTheBackKeyBackToTheHomeScreen) {
    Open();
    Click("Frame/CloseButton");
    // The menu already counts as closed after one step, whereas the object is checked for being
    // inactive after another 0.15 seconds.
    EXPECT_FALSE(popUp->GetComponent<Menu>()->IsOpen());
    // SetUp left 4 here, so the 1 has to come from the closing itself.
    EXPECT_EQ(MenuPanels::popupType, 1);
    EXPECT_THAT(Plays(sfx), Contains("+Audio/ButtonClick@1.00"));
    world_.RunSeconds(0.15);
    EXPECT_FALSE(popUp->activeSelf());
}

} // namespace
} // namespace bc::test
