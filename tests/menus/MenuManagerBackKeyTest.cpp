/*
 * Drives the back key through MenuManager in the main scene and in gameplay.
 * MenuManager::popupType, a static context number, decides what a tap does: close a panel, open
 * one or nothing. A tap that acts also moves the context on and clears canEscape for a while, so
 * that further taps are ignored until the rest is over. Showing a panel does not set the context,
 * so the tests open the panel first and then write the number themselves. In gameplay the outcome
 * depends on GameplayMode too, and pausing touches both the level clock and
 * LevelGenerator::gameActive.
 */
#include "MenuTestSupport.h"
#include "engine/ui/Text.h"
#include "play/clock/LevelTimer.h"
#include "play/level/LevelGenerator.h"

namespace bc::test {
namespace {

// ---- Main menu ----

class MainSceneBackKeyTest : public MenuTest {
protected:
    // Builds the home screen with MainMenu open as the current menu and the other panels added
    // beside it. The names matter, as the tests and the manager reach the panels by their place
    // under Menus or PopUps.
    void SetUp() override {
        MenuTest::SetUp();
        BuildGlobals();
        LoadScene("MainScene", [](GameObject& c, MenuManager& m) {
            GameObject* menus = c.Find("Menus");
            GameObject* popUps = c.Find("PopUps");
            m.currentMenu = AddPanel(menus, "MainMenu", true)->GetComponent<Menu>();
            for (const char* name : {"ShopHolder", "WorldChooserMenu", "LevelChooserMenu"})
                AddPanel(menus, name);
            for (const char* name : {"PopUpCrossPromotionOfferWall", "PopUpSettings", "PopUpInterstitial",
                                     "PopUpDoubleCoins", "PopUpRate", "PopUpMessage"})
                AddPanel(popUps, name);
        });
    }

    void Open(const std::string& path) { manager->ShowPopUpMenu(Find(path)); }
};

// One context of the main scene: the number before the tap, the panel that the tap must close, the
// number expected afterwards, and the seconds for which the key then rests.
struct MainSceneCase {
    int popupType;
    const char* panel;
    int next;
    double lockOut;
};

class MainSceneBackKeyRows : public MainSceneBackKeyTest,
                             public ::testing::WithParamInterface<MainSceneCase> {};

// The rest is bracketed from both sides. With a lockOut of 1.0 the checks fall at about 0.15 +
// 0.75 = 0.9 s, still resting, and at 1.1 s, free again. With 1.5 they fall at 1.4 s and 1.6 s.
TEST_P(MainSceneBackKeyRows, BackClosesThePanelOfTheContextAndRestsTheKey) {
    const MainSceneCase& c = GetParam();
    Open(c.panel);
    MenuManager::popupType = c.popupType;
    TapBack();
    // Closing has two stages: IsOpen turns false with the tap, while the object itself is switched
    // off a little later, within the 0.15 s run here.
    EXPECT_FALSE(MenuAt(c.panel)->IsOpen());
    world.RunSeconds(0.15);
    EXPECT_FALSE(Find(c.panel)->activeSelf());
    EXPECT_EQ(MenuManager::popupType, c.next);
    EXPECT_TRUE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen()) << "home stays";

    EXPECT_FALSE(manager->canEscape);
    world.RunSeconds(c.lockOut - 0.25);
    EXPECT_FALSE(manager->canEscape) << "still resting";
    world.RunSeconds(0.2);
    EXPECT_TRUE(manager->canEscape);
}

// Most contexts fall back to 1, home. The level chooser (7) returns to the world chooser's 6, and
// the message (10) to the shop's 2, because those panels can lie beneath them. The world chooser
// rests half a second longer than the others.
INSTANTIATE_TEST_SUITE_P(Contexts, MainSceneBackKeyRows,
                         ::testing::Values(MainSceneCase{2, "/Canvas/Menus/ShopHolder", 1, 1.0},
                                           MainSceneCase{3, "/Canvas/PopUps/PopUpCrossPromotionOfferWall", 1,
                                                         1.0},
                                           MainSceneCase{4, "/Canvas/PopUps/PopUpSettings", 1, 1.0},
                                           MainSceneCase{5, "/Canvas/PopUps/PopUpInterstitial", 1, 1.0},
                                           MainSceneCase{6, "/Canvas/Menus/WorldChooserMenu", 1, 1.5},
                                           MainSceneCase{7, "/Canvas/Menus/LevelChooserMenu", 6, 1.0},
                                           MainSceneCase{8, "/Canvas/PopUps/PopUpDoubleCoins", 1, 1.0},
                                           MainSceneCase{9, "/Canvas/PopUps/PopUpRate", 1, 1.0},
                                           MainSceneCase{10, "/Canvas/PopUps/PopUpMessage", 2, 1.0}),
                         [](const ::testing::TestParamInfo<MainSceneCase>& row) {
                             // Names each row after its context, which is unique in the table, as
                             // gtest requires of parameter names.
                             return "PopupType" + std::to_string(row.param.popupType);
                         });

TEST_F(MainSceneBackKeyTest, AtHomeBackDoesNothing) {
    // 1 is home itself; 0, 11 and -3 lie outside the contexts that close a panel here. An ignored
    // tap must not start a rest either, or the next real one would be lost.
    for (int type : {1, 0, 11, -3}) {
        MenuManager::popupType = type;
        TapBack();
        EXPECT_EQ(MenuManager::popupType, type);
        EXPECT_TRUE(manager->canEscape) << "no action, no rest";
        EXPECT_TRUE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen());
    }
}

TEST_F(MainSceneBackKeyTest, TheKeyIsIgnoredWhileCanEscapeIsFalse) {
    Open("/Canvas/PopUps/PopUpSettings");
    MenuManager::popupType = 4;
    manager->canEscape = false;
    TapBack();
    // Long enough for a close to have finished, so a delayed reaction to the ignored tap would
    // show up as well.
    world.RunSeconds(0.5);
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/PopUpSettings")->IsOpen());
    EXPECT_EQ(MenuManager::popupType, 4);
}

// The context steps from 7 to 6 to 1, one panel per accepted tap. Of the three taps the middle one
// falls into the 1.0 s rest of the first and must change nothing.
TEST_F(MainSceneBackKeyTest, BackInTheLevelChooserReturnsToTheWorldChooserAndASecondBackClosesIt) {
    Open("/Canvas/Menus/WorldChooserMenu");
    Open("/Canvas/Menus/LevelChooserMenu");
    MenuManager::popupType = 7;
    TapBack();
    EXPECT_EQ(MenuManager::popupType, 6);
    EXPECT_TRUE(MenuAt("/Canvas/Menus/WorldChooserMenu")->IsOpen());
    TapBack(); // within the rest: ignored
    EXPECT_EQ(MenuManager::popupType, 6);
    world.RunSeconds(1.0);
    TapBack();
    EXPECT_EQ(MenuManager::popupType, 1);
    world.RunSeconds(0.15);
    EXPECT_FALSE(Find("/Canvas/Menus/WorldChooserMenu")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/Menus/LevelChooserMenu")->activeSelf());
}

TEST_F(MainSceneBackKeyTest, AHeldKeyActsOnItsRelease) {
    Open("/Canvas/PopUps/PopUpSettings");
    MenuManager::popupType = 4;
    // Pressed and released by hand instead of through TapBack, to part the two edges: three frames
    // with the key down leave the panel open, and the step after the release closes it.
    world.Service<InputSystem>().PressKey(KeyCode::Escape);
    world.RunFrames(3);
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/PopUpSettings")->IsOpen());
    world.Service<InputSystem>().ReleaseKey(KeyCode::Escape);
    world.Step();
    EXPECT_FALSE(MenuAt("/Canvas/PopUps/PopUpSettings")->IsOpen());
}

// ---- Gameplay ----

class GameplayBackKeyTest : public MenuTest {
protected:
    // Sets a running level in the given mode. The mode and the level flags are in place before the
    // scene is loaded, while the context is written afterwards, so nothing done during loading can
    // change the starting value of 1. A test may call this repeatedly; each call builds a new
    // scene.
    void LoadGameplay(int mode) {
        GlobalVariables::GameplayMode = mode;
        LevelGenerator::gameStarted = true;
        LevelGenerator::gameActive = true;
        BuildGlobals();
        LoadScene("GamePlay", [this](GameObject& c, MenuManager&) {
            GameObject* popUps = c.Find("PopUps");
            for (const char* name : {"PopUpPause", "ShopHolder", "PopUpMessage"})
                AddPanel(popUps, name);
            clock = c.CreateChild("LevelTimer")->AddComponent<LevelTimer>();
        });
        MenuManager::popupType = 1;
    }

    // The timer of the scene loaded last, owned by its object in that scene. LoadGameplay replaces
    // it, so it must not be kept across a second load.
    LevelTimer* clock = nullptr;
};

TEST_F(GameplayBackKeyTest, DuringALevelBackPausesAndASecondBackResumes) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        LoadGameplay(mode);
        TapBack();
        EXPECT_TRUE(MenuAt("/Canvas/PopUps/PopUpPause")->IsOpen());
        EXPECT_TRUE(clock->isPause);
        EXPECT_FALSE(LevelGenerator::gameActive);
        EXPECT_EQ(MenuManager::popupType, 2);

        // The pause rests the key for 1.5 s: the tap at 1.3 s is ignored, and the one at 1.6 s
        // resumes the level.
        world.RunSeconds(1.3);
        TapBack();
        EXPECT_TRUE(MenuAt("/Canvas/PopUps/PopUpPause")->IsOpen()) << "resting 1.5 s";
        world.RunSeconds(0.3);
        TapBack();
        EXPECT_FALSE(MenuAt("/Canvas/PopUps/PopUpPause")->IsOpen());
        EXPECT_FALSE(clock->isPause);
        EXPECT_TRUE(LevelGenerator::gameActive);
        EXPECT_EQ(MenuManager::popupType, 1);
        world.RunSeconds(0.15);
        EXPECT_FALSE(Find("/Canvas/PopUps/PopUpPause")->activeSelf());
    }
}

TEST_F(GameplayBackKeyTest, ClosingThePauseLeavesTheLevelPausedWhileTheShopIsStillOpen) {
    LoadGameplay(1);
    TapBack(); // pause
    ASSERT_TRUE(clock->isPause);
    // Opening the shop leaves the context at 2, so the next tap still goes to the pause. With the
    // shop open on top, closing the pause must not restart the clock or the level.
    manager->ShowPopUpMenu(Find("/Canvas/PopUps/ShopHolder")); // the pause's shop button
    world.RunSeconds(1.6);
    TapBack(); // closes the pause only
    EXPECT_FALSE(MenuAt("/Canvas/PopUps/PopUpPause")->IsOpen());
    EXPECT_TRUE(clock->isPause);
    EXPECT_FALSE(LevelGenerator::gameActive);
    EXPECT_EQ(MenuManager::popupType, 1);
}

TEST_F(GameplayBackKeyTest, DuringALevelTheShopContextOpensTheShopAndPauses) {
    LoadGameplay(2);
    // In gameplay context 3 opens a panel, whereas in the main scene the same number closes one.
    // Afterwards the context is 1, not a context of the shop.
    MenuManager::popupType = 3;
    TapBack();
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/ShopHolder")->IsOpen());
    EXPECT_TRUE(clock->isPause);
    EXPECT_EQ(MenuManager::popupType, 1);
}

// Mode 0 is the championship, where the clock keeps running behind the pause panel. The rest lasts
// 2 s here, against 1.5 s in a level: still resting at 1.9 s, free at 2.1 s.
TEST_F(GameplayBackKeyTest, DuringTheChampionshipBackOpensThePauseWithoutPausing) {
    LoadGameplay(0);
    TapBack();
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/PopUpPause")->IsOpen());
    EXPECT_FALSE(clock->isPause);
    EXPECT_TRUE(LevelGenerator::gameActive);
    EXPECT_EQ(MenuManager::popupType, 2);
    world.RunSeconds(1.9);
    EXPECT_FALSE(manager->canEscape) << "the championship's pause rests 2 s";
    world.RunSeconds(0.2);
    EXPECT_TRUE(manager->canEscape);
    TapBack();
    EXPECT_FALSE(MenuAt("/Canvas/PopUps/PopUpPause")->IsOpen());
    EXPECT_EQ(MenuManager::popupType, 1);
}

TEST_F(GameplayBackKeyTest, DuringTheChampionshipTheOtherContexts) {
    LoadGameplay(0);
    MenuManager::popupType = 3;
    TapBack();
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/ShopHolder")->IsOpen());
    EXPECT_FALSE(clock->isPause);
    EXPECT_EQ(MenuManager::popupType, 1);

    // Lets the rest left by the shop's tap run out; otherwise the tap on the message would be
    // ignored.
    world.RunSeconds(2.0);
    manager->ShowPopUpMenu(Find("/Canvas/PopUps/PopUpMessage"));
    MenuManager::popupType = 5;
    TapBack();
    EXPECT_FALSE(MenuAt("/Canvas/PopUps/PopUpMessage")->IsOpen());
    EXPECT_EQ(MenuManager::popupType, 3);
    world.RunSeconds(1.9);
    EXPECT_FALSE(manager->canEscape);
}

TEST_F(GameplayBackKeyTest, ResultPanelsAndUnknownContextsIgnoreBack) {
    // These contexts do nothing both in a level and in the championship, and the key stays ready
    // because no action was taken.
    for (int mode : {1, 0}) {
        LoadGameplay(mode);
        for (int type : {0, 6, 9}) {
            MenuManager::popupType = type;
            TapBack();
            EXPECT_EQ(MenuManager::popupType, type);
            EXPECT_TRUE(manager->canEscape);
            EXPECT_FALSE(Find("/Canvas/PopUps/PopUpPause")->activeSelf());
        }
    }
    // Context 1 opens the pause in modes 0, 1 and 2, so staying at 1 with the panel hidden shows
    // that an unknown mode is refused.
    LoadGameplay(7); // not a mode
    TapBack();
    EXPECT_EQ(MenuManager::popupType, 1);
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpPause")->activeSelf());
}

TEST_F(GameplayBackKeyTest, LeavingTheLeaderboardWithoutALevelControllerIsReported) {
    // LoadGameplay sets only the static flags of LevelGenerator and adds no such component, so
    // leaving finds no controller. The failure is logged and the context stays at 4.
    LoadGameplay(0);
    MenuManager::popupType = 4;
    TapBack();
    EXPECT_TRUE(Logged("no level controller"));
    EXPECT_EQ(MenuManager::popupType, 4);
}

TEST_F(GameplayBackKeyTest, BackOnTheChampionshipLeaderboardLeavesForTheMainMenu) {
    // A value other than the expected 0, so that the check below proves the tap wrote it.
    GlobalVariables::SceneToLoad = 3;
    LoadGameplay(0);
    GameObject* level = world.CreateObject("LevelGenerator", canvas);
    // The component is added while its object is inactive and switched on as a separate step. The
    // world step after that has it running before the key is tapped.
    level->SetActive(false);
    level->AddComponent<LevelGenerator>();
    level->SetActive(true);
    world.Step();
    MenuManager::popupType = 4;
    TapBack();
    EXPECT_EQ(GlobalVariables::SceneToLoad, 0);
    EXPECT_EQ(GlobalVariables::GameplayMode, 1);
    EXPECT_EQ(MenuManager::popupType, 4) << "the context stays";
    EXPECT_FALSE(manager->canEscape);
}

} // namespace
} // namespace bc::test
