/*
 * Checks how a level is set up from the mode, world and level number, and how play is left again.
 * The set-up tests choose those globals first and then call Build(), which fills the limits, the
 * shelves and the stored power-up flags that they read back. The leaving tests start from a
 * running game with altered state, call one of the two loading methods with a text, and check the
 * reset globals before a further frame brings in the new scene.
 */
#include "GameplayFixture.h"
#include "engine/core/Scene.h"
#include "state/PersistentKeys.h"

#include <gmock/gmock.h>

namespace bc::test {
namespace {

class LevelSetUpTest : public GameplayTest {
protected:
    // Counts the slots that show their button. Child 0 of a slot is the button and child 1 the
    // lock, and exactly one of them must be active, so a slot showing both or neither fails with
    // its path.
    [[nodiscard]] int ShownButtons(GameObject* shelf) const {
        int shown = 0;
        for (const auto& slot : shelf->children()) {
            const bool button = slot->GetChild(0)->activeSelf();
            const bool lock = slot->GetChild(1)->activeSelf();
            EXPECT_NE(button, lock) << slot->GetPath() << ": a slot shows its button or its lock";
            shown += button ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(LevelSetUpTest, CareerLevelFiveHasFiveIngredientsNoSideFoodsAndThreeCharacters) {
    GlobalVariables::currentLevel = 5;
    Build();
    EXPECT_EQ(level->maxNumberOfIngredientsPerOrder, 5);
    EXPECT_EQ(LevelGenerator::maxNumberOfCharachters, 3);
    EXPECT_EQ(GlobalVariables::numberOfUnlockedIngredients, 5);
    EXPECT_EQ(level->maxNumberOfSideFoodOrders, 0);
    EXPECT_EQ(ShownButtons(ingredients), 5);
    EXPECT_EQ(ShownButtons(sides), 0);
    // Level 5 stores the stop-time power-up. The other two keys must be absent altogether, not
    // just zero, which is why HasKey is used for them.
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::POWER_UP_FREEZE_TIME), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(PersistentKeys::POWER_UP_ADD_TIME));
    EXPECT_FALSE(PlayerPrefs::HasKey(PersistentKeys::BOOST_HINTS));
}

TEST_F(LevelSetUpTest, CareerLevelFortySixOpensEverythingButTheLastTwoSideFoods) {
    GlobalVariables::currentLevel = 46;
    Build();
    EXPECT_EQ(level->maxNumberOfIngredientsPerOrder, 9);
    EXPECT_EQ(LevelGenerator::maxNumberOfCharachters, 7);
    EXPECT_EQ(ShownButtons(ingredients), 14);
    // Two of the four side foods are open at level 46; the other two slots still show their lock.
    EXPECT_EQ(ShownButtons(sides), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::BOOST_HINTS), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::BOOST_MAGNET), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(PersistentKeys::BOOST_HAPPINES));
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::POWER_UP_ADD_TIME), 1);
}

TEST_F(LevelSetUpTest, LevelOneNeverOffersTheStopTimeButton) {
    Build();
    EXPECT_FALSE(PlayerPrefs::HasKey(PersistentKeys::POWER_UP_FREEZE_TIME));
}

TEST_F(LevelSetUpTest, TimeAttackOpensEveryItemAndBurgersOfUpToTenLayers) {
    GlobalVariables::GameplayMode = 2;
    // A career game at level 3 would allow 5 ingredients and no side foods. Time attack ignores
    // the level and gives 10 layers, 14 ingredients and 4 side foods.
    GlobalVariables::currentLevel = 3;
    Build();
    // In this mode Build alone marks the game as started; StartGame is not called.
    EXPECT_TRUE(LevelGenerator::gameStarted);
    EXPECT_EQ(level->maxNumberOfIngredientsPerOrder, 10);
    EXPECT_EQ(ShownButtons(ingredients), 14);
    EXPECT_EQ(ShownButtons(sides), 4);
}

TEST_F(LevelSetUpTest, TheFirstLevelOfTheFirstWorldRunsTheTutorialUntilItIsPassed) {
    // The flag must be cleared before Build, which decides whether the tutorial runs.
    GlobalVariables::tutorialPassed = false;
    Build();
    EXPECT_TRUE(LevelGenerator::tutorial);
    level->StartGame();
    EXPECT_TRUE(HintShown(1)) << "the first order shows its hint arrow";
}

TEST_F(LevelSetUpTest, APassedTutorialLeavesHintsToThePowerUp) {
    Build();
    EXPECT_FALSE(LevelGenerator::tutorial);
}

TEST_F(LevelSetUpTest, TheThirdWorldIsDressedWithTheThirdPictureSet) {
    // World code 0 selects the third picture set. Level 2 is list element 1, and its item 2 counts
    // from 1, so it picks "Unlock2", the second entry.
    GlobalVariables::numberOfWorldSelected = 0;
    MakeLevels({100, 100});
    LevelsParser::ListOfLevels()[1].levelUnlockedItem = 2;
    GlobalVariables::currentLevel = 2;
    // The fixture gives the first world's pictures; the third world's are set here.
    GameObject* unlock = world.CreateObject("UnlockImage");
    unlock->AddComponent<Image>();
    // The pictures must be in place before the set-up reads them, hence the hook and not an
    // assignment after Build.
    preBuild = [unlock](LevelGenerator& l) {
        for (int i = 1; i <= 14; ++i)
            l.orderPictures3.push_back("Sprites/W3/Ingredient" + std::to_string(i));
        l.unlockPictures3 = {"Sprites/W3/Unlock1", "Sprites/W3/Unlock2"};
        l.unlockImage = unlock->GetComponent<Image>();
    };
    Build();
    EXPECT_EQ(level->IngredientsSprites.front(), "Sprites/W3/Ingredient1");
    EXPECT_EQ(unlock->GetComponent<Image>()->sprite, "Sprites/W3/Unlock2");
}

// ---- Leaving ----

class LeavingTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Both destinations need a loader, because leaving really changes the scene: one path
        // reloads the play and the other goes home.
        for (const char* path : {"Scenes/LoadingGamePlayScene", "Scenes/MainScene"})
            world.sceneManager().RegisterScene(path, [](Scene& scene, std::string&) {
                scene.CreateRoot("Root");
                return true;
            });
        GlobalVariables::currentLevel = 7;
        GlobalVariables::SceneToLoad = 1;
        Build();
        level->StartGame();
        world.RunSeconds(0.6);
        // Score, win flag and hints power get values that differ from a fresh game, so each test
        // can see that leaving clears them.
        LevelGenerator::score = 42;
        LevelGenerator::winGame = true;
        LevelGenerator::hintsPowerActive = true;
    }
    // The loading methods only request a scene. It becomes active during the next step, so the
    // globals are checked before this is called.
    [[nodiscard]] std::string SceneAfterOneFrame() {
        world.Step();
        return world.activeScene()->path();
    }
};

TEST_F(LeavingTest, NextInAnyCaseAdvancesTheLevelAndReloadsThePlay) {
    // The text is compared without regard to case: "NEXT" moves level 7 to 8, just as "Home" and
    // "home" both lead to the menu below.
    level->StartLoadingSceneFromGameplayForEndPanel("NEXT");
    EXPECT_EQ(GlobalVariables::currentLevel, 8);
    EXPECT_EQ(LevelGenerator::score, 0);
    EXPECT_FALSE(LevelGenerator::winGame);
    EXPECT_FALSE(LevelGenerator::hintsPowerActive);
    EXPECT_FALSE(LevelGenerator::gameActive);
    EXPECT_EQ(SceneAfterOneFrame(), "Scenes/LoadingGamePlayScene");
}

TEST_F(LeavingTest, AnyOtherTextOnlyReloads) {
    // A text that is neither next nor home keeps level 7 and scene 1, so the same level is loaded
    // again.
    level->StartLoadingSceneFromGameplay("again");
    EXPECT_EQ(GlobalVariables::currentLevel, 7);
    EXPECT_EQ(GlobalVariables::SceneToLoad, 1);
    EXPECT_EQ(SceneAfterOneFrame(), "Scenes/LoadingGamePlayScene");
}

TEST_F(LeavingTest, HomeGoesToTheMainMenuOfTheFirstWorldInCareerMode) {
    // World and mode both start at 2, so the 1 expected for each must have been set by going home.
    GlobalVariables::numberOfWorldSelected = 2;
    GlobalVariables::GameplayMode = 2;
    level->StartLoadingSceneFromGameplay("Home");
    EXPECT_EQ(GlobalVariables::numberOfWorldSelected, 1);
    EXPECT_EQ(GlobalVariables::SceneToLoad, 0);
    EXPECT_EQ(GlobalVariables::GameplayMode, 1);
    EXPECT_TRUE(globals->isNeedShowWorldChoose);
    EXPECT_EQ(SceneAfterOneFrame(), "Scenes/MainScene");
}

TEST_F(LeavingTest, HomeFromAnEndPanelDoesNotReopenTheWorldChooser) {
    level->StartLoadingSceneFromGameplayForEndPanel("home");
    // This flag is the difference between the two methods: going home through the plain one sets
    // it, while the end panel's variant leaves it false.
    EXPECT_FALSE(globals->isNeedShowWorldChoose);
    EXPECT_EQ(GlobalVariables::SceneToLoad, 0);
}

} // namespace
} // namespace bc::test
