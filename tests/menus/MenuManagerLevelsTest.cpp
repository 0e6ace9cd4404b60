/*
 * Covers how MenuManager starts levels, switches game modes and handles the shop's test buttons,
 * and how headers and pop-up prefabs close their panels. The level calls write SceneToLoad and
 * currentLevel in GlobalVariables and bring up a loading panel; the tests check these values and
 * the panel, not a scene change. The prefab tests need their component types registered and the
 * scene loader installed before Instantiate. Panels close in two stages, so the tests let a short
 * time pass before expecting an inactive object.
 */
#include "MenuTestSupport.h"
#include "engine/anim/AnimTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/localization/LocalizationTypes.h"
#include "menus/HeaderHolderMenu.h"
#include "menus/panels/PopUpMessage.h"
#include "presentation/RegisterPresentationTypes.h"
#include "state/PersistentKeys.h"

namespace bc::test {
namespace {

// The curtain's animation is the gameplay scene's content; two states stand in for it.
std::shared_ptr<const AnimatorController> CurtainController() {
    // The state names are the contract here: the manager starts LoadingGameplayDeparting by name,
    // and the next-level test reads that name back. Idle gives the animator a different state to
    // begin in, so the change can be seen.
    auto controller = std::make_shared<AnimatorController>();
    for (const char* name : {"Idle", "LoadingGameplayDeparting"}) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 0.5f;
        controller->states.push_back(AnimatorState{name, clip, 1.0f});
    }
    return controller;
}

class MenuManagerLevelsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        globals = BuildGlobals();
        LoadScene("MainScene", [](GameObject& c, MenuManager& m) {
            GameObject* popUps = c.Find("PopUps");
            m.currentMenu = AddPanel(c.Find("Menus"), "MainMenu", true)->GetComponent<Menu>();
            AddPanel(popUps, "LoadingMenu");
            GameObject* curtain = AddPanel(popUps, "LoadingHolder");
            // The curtain panel holds a child of its own name, so the animator sits at
            // LoadingHolder/LoadingHolder/AnimationHolder below PopUps. Dropping one of the levels
            // would hide it from the path used in the tests.
            GameObject* holder = curtain->CreateChild("LoadingHolder")->CreateChild("AnimationHolder");
            holder->AddComponent<Animator>()->SetController(CurtainController());
        });
    }

    // The instance made by BuildGlobals in SetUp, for the values that are not static, such as the
    // coin balance and isNeedShowWorldChoose.
    GlobalVariables* globals = nullptr;
};

TEST_F(MenuManagerLevelsTest, LoadLevelPicksTheLevelAndShowsTheLoadingMenu) {
    manager->LoadLevel(17);
    EXPECT_EQ(GlobalVariables::SceneToLoad, 1);
    EXPECT_EQ(GlobalVariables::currentLevel, 17);
    EXPECT_EQ(manager->currentMenu, MenuAt("/Canvas/PopUps/LoadingMenu"));
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/LoadingMenu")->IsOpen());
    EXPECT_FALSE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen());
    EXPECT_TRUE(manager->isShowLevelFinger->Value()) << "only the first level clears the hint";
}

TEST_F(MenuManagerLevelsTest, TheFirstLevelClearsTheLevelHandForGood) {
    manager->LoadLevel(1);
    EXPECT_FALSE(manager->isShowLevelFinger->Value());
    // A second ESBool on the same key reads the value anew, so false here shows that the change
    // outlives the manager's own object.
    EXPECT_FALSE(ESBool(PersistentKeys::IS_SHOW_LEVEL_FINGER, true, false).Value()) << "stored";
}

TEST_F(MenuManagerLevelsTest, LoadNextLevelRaisesTheCurtainOnTheFollowingLevel) {
    GlobalVariables::currentLevel = 4;
    // Starts at 0 so that the 1 below can only come from the call. The level moves from 4 to 5.
    GlobalVariables::SceneToLoad = 0;
    manager->LoadNextLevel();
    EXPECT_EQ(GlobalVariables::SceneToLoad, 1);
    EXPECT_EQ(GlobalVariables::currentLevel, 5);
    EXPECT_TRUE(Find("/Canvas/PopUps/LoadingHolder")->activeSelf());
    EXPECT_EQ(manager->currentMenu, MenuAt("/Canvas/PopUps/LoadingHolder"));
    EXPECT_EQ(StateOf("/Canvas/PopUps/LoadingHolder/LoadingHolder/AnimationHolder"),
              "LoadingGameplayDeparting");
}

TEST_F(MenuManagerLevelsTest, NextFromAWorldsLastLevelGoesBackToTheWorldChooser) {
    // Level 60 ends a world, so the step to the next level is not taken: currentLevel stays at 60,
    // and the main scene is asked to open the world chooser.
    GlobalVariables::currentLevel = 60;
    manager->LoadNextLevel();
    EXPECT_EQ(GlobalVariables::currentLevel, 60) << "there is no level 61";
    EXPECT_EQ(GlobalVariables::SceneToLoad, 0);
    EXPECT_TRUE(globals->isNeedShowWorldChoose);
    EXPECT_TRUE(Find("/Canvas/PopUps/LoadingHolder")->activeSelf())
        << "the curtain still takes the player out";
}

TEST_F(MenuManagerLevelsTest, SelectGameModeMovesTheSelectionBetweenTheModeButtons) {
    GameObject* deselected = world.CreateObject("DeselectedHolder", canvas);
    GameObject* selected = world.CreateObject("SelectedHolder", canvas);
    // Each mode has one child in either holder, at the index equal to its number. All start
    // active, so what SelectGameMode hides or shows is visible on its own.
    for (int i = 0; i < 3; ++i) {
        deselected->CreateChild("Mode" + std::to_string(i));
        selected->CreateChild("Mode" + std::to_string(i));
    }
    // The old selection is taken from GameplayMode, so it has to be set first. Going from 1 to 2
    // shows deselected 1 and selected 2, and hides selected 1 and deselected 2.
    GlobalVariables::GameplayMode = 1;
    manager->SelectGameMode(2);
    EXPECT_EQ(GlobalVariables::GameplayMode, 2);
    EXPECT_TRUE(deselected->GetChild(1)->activeSelf());
    EXPECT_FALSE(selected->GetChild(1)->activeSelf());
    EXPECT_FALSE(deselected->GetChild(2)->activeSelf());
    EXPECT_TRUE(selected->GetChild(2)->activeSelf());
    manager->SelectGameMode(0);
    EXPECT_EQ(GlobalVariables::GameplayMode, 0);
    EXPECT_TRUE(deselected->GetChild(2)->activeSelf());
    EXPECT_FALSE(selected->GetChild(2)->activeSelf());
    EXPECT_TRUE(selected->GetChild(0)->activeSelf());
    EXPECT_FALSE(deselected->GetChild(0)->activeSelf());
}

TEST_F(MenuManagerLevelsTest, AddCoinsTestCountsAThousandCoinsOntoTheShopLabel) {
    Text* label = world.CreateObject("CoinShopText", canvas)->AddComponent<Text>();
    const int before = globals->coinsNumNum();
    // The label starts at the old balance because the count runs on the text itself. The balance
    // jumps by 1000 at once, while the label is given a second to arrive at the same number.
    label->text = std::to_string(before);
    manager->AddCoinsTest();
    EXPECT_EQ(globals->coinsNumNum(), before + 1000);
    world.RunSeconds(1.0);
    EXPECT_EQ(label->text, std::to_string(before + 1000));
}

TEST_F(MenuManagerLevelsTest, TestRemoveAdsGreysTheButtonAndStoresTheFlag) {
    GameObject* content = world.CreateObject("ShopPartHolder", canvas)->CreateChild("BGShopContent");
    // The button and its inner holder share one name: the outer object carries the Button that is
    // disabled, the inner one the Body and Icon images that turn grey.
    GameObject* outer = content->CreateChild("RemoveAdsButton");
    auto* button = outer->AddComponent<Button>();
    GameObject* inner = outer->CreateChild("RemoveAdsButton");
    Image* body = inner->CreateChild("Body")->AddComponent<Image>();
    Image* icon = inner->CreateChild("Icon")->AddComponent<Image>();
    manager->TestRemoveAds();
    EXPECT_EQ(body->color, MenuManager::Siva);
    EXPECT_EQ(icon->color, MenuManager::Siva);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::REMOVE_ADS), 357);
    // No write may be left pending, or the flag could be lost if the game ended right after the
    // purchase.
    EXPECT_EQ(PlayerPrefs::pendingCount(), 0u) << "flushed";
}

// ---- Headers and the message pop-up prefab ----

TEST_F(MenuManagerLevelsTest, AHeaderShowsTheStarsAndItsBackButtonClosesItsPanel) {
    BuildAudio();
    (void)Plays("Sfx");
    GlobalVariables::currentStars = 87;
    GameObject* shop = AddPanel(Find("/Canvas/Menus"), "ShopHolder");
    GameObject* header = shop->CreateChild("HeaderHolder");
    // Kept inactive until both labels are assigned, so that the header does not come to life with
    // empty references when it fills them in.
    header->SetActive(false);
    auto* helper = header->AddComponent<HeaderHolderMenu>();
    helper->currentStarsText = header->CreateChild("Current")->AddComponent<Text>();
    helper->allStarsText = header->CreateChild("All")->AddComponent<Text>();
    header->SetActive(true);
    manager->ShowPopUpMenu(shop);
    EXPECT_EQ(helper->currentStarsText->text, "87");
    // The second label shows the total that can be earned, not the player's own 87.
    EXPECT_EQ(helper->allStarsText->text, "540");

    // The path is relative to the canvas and names the panel to close.
    helper->OnBackBtnClick("Menus/ShopHolder");
    world.RunSeconds(0.15);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(Plays("Sfx"), (std::vector<std::string>{"Audio/ButtonClick"}));
}

TEST_F(MenuManagerLevelsTest, TheMessagePrefabShowsTheMessageAndItsOkButtonClosesIt) {
    // Instantiate creates the prefab's components by their registered types, so the registrations
    // have to come before it.
    RegisterUiTypes();
    RegisterAnimTypes();
    RegisterLocalizationTypes();
    RegisterPresentationTypes(); // the button prefab clicks
    InstallSceneLoader(world);
    GameObject* message = Instantiate("Prefabs/Menus/PopUpMessage", Find("/Canvas/PopUps"));
    ASSERT_NE(message, nullptr);
    // The manager gets the prefab instance by hand, since the scene built in SetUp has no message
    // pop-up. ShowPopUpMessage fills in the texts and opens the panel through these two
    // references.
    manager->popUpMessageObj = message;
    manager->popUpMessage = message->GetComponent<PopUpMessage>();
    manager->ShowPopUpMessage("Chef Championship", "Make a unique burger");
    EXPECT_EQ(message->Find("Frame/Title")->GetComponent<Text>()->text, "Chef Championship");
    EXPECT_EQ(message->Find("Frame/Message")->GetComponent<Text>()->text, "Make a unique burger");
    // Gives the opening animation time to end in its Open state before the button is used.
    world.RunSeconds(0.4);
    EXPECT_EQ(StateOf("/Canvas/PopUps/PopUpMessage"), "Open");

    // The click goes through the input system and not straight to a handler, so the button's
    // wiring inside the prefab is tested as well.
    world.Service<InputSystem>().ClickButton(
        message->Find("Frame/ButtonsHolder/OkButton")->GetComponent<Button>());
    world.RunSeconds(0.2);
    EXPECT_FALSE(message->activeSelf());
}

TEST_F(MenuManagerLevelsTest, ThePopUpPrefabsBackButtonClosesThePopUpItIsIn) {
    BuildAudio();
    RegisterUiTypes();
    RegisterAnimTypes();
    InstallSceneLoader(world);
    GameObject* settings = Instantiate("Prefabs/Menus/PopUp", Find("/Canvas/PopUps"));
    ASSERT_NE(settings, nullptr);
    // The instance gets a name other than the prefab's, so the back button has to close the pop-up
    // it actually sits in.
    settings->name = "PopUpSettings";
    manager->ShowPopUpMenu(settings);
    world.RunSeconds(0.4);
    (void)Plays("Sfx");
    world.Service<InputSystem>().ClickButton(
        settings->Find("Frame/HeaderHolder/BackButton")->GetComponent<Button>());
    world.Step();
    // One step after the click the menu already counts as closed, though its object is switched
    // off only later.
    EXPECT_FALSE(settings->GetComponent<Menu>()->IsOpen());
    EXPECT_EQ(Plays("Sfx"), (std::vector<std::string>{"Audio/ButtonClick"}));
    world.RunSeconds(0.15);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen());
}

TEST_F(MenuManagerLevelsTest, AHeaderOutsideAnyPanelClosesNothing) {
    // This header hangs directly below the canvas, with no Menu above it. The click must end in a
    // log line that gives the header's path, and must not close the home menu instead.
    auto* helper = world.CreateObject("LooseHeader", canvas)->AddComponent<HeaderHolderMenu>();
    helper->OnBackBtnClick("");
    EXPECT_TRUE(Logged("/Canvas/LooseHeader is in no menu panel to close"));
    EXPECT_TRUE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen());
}

} // namespace
} // namespace bc::test
