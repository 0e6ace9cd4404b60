// The gameplay scene's start: the opening pop-up by mode, the game count,
// the championship's hidden order bubble.
#include "HudFixture.h"
#include "engine/core/Scene.h"
#include "state/PersistentKeys.h"

#include <gmock/gmock.h>

namespace bc::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// One row gives the mode and the level's unlock item, then what must be open after the delay. The
// message is written as title and text joined by " | ", the form in which messages() returns it.
struct OpeningCase {
    const char* name;
    int mode;
    int unlockedItem;
    const char* message; // "" when no message pop-up opens
    bool unlockShown;
    bool goalShown;
};

class OpeningPopUpTest : public HudTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningPopUpTest, OpensTheModesPopUpHalfASecondAfterTheStart) {
    const OpeningCase& c = GetParam();
    GlobalVariables::GameplayMode = c.mode;
    GlobalVariables::currentLevel = 3;
    // Levels count from 1 and the list from 0, so level 3 is element 2.
    LevelsParser::ListOfLevels()[2].levelUnlockedItem = c.unlockedItem;
    Build();
    // The checks at 0.4 s and 0.6 s bracket the half second delay: nothing may be open at the
    // first, and the mode's pop-up must be open at the second.
    world.RunSeconds(0.4);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(unlockPanel->activeSelf());
    EXPECT_FALSE(goalPanel->activeSelf());
    EXPECT_FALSE(ctrl->isShowed);

    world.RunSeconds(0.2);
    if (*c.message != '\0')
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    else
        EXPECT_TRUE(messages().empty());
    EXPECT_EQ(unlockPanel->activeSelf(), c.unlockShown);
    // The unlock sound is tied to the unlock panel: one sound when it opens and none when the goal
    // or a message opens instead.
    EXPECT_EQ(UnlockSounds(), c.unlockShown ? 1 : 0);
    EXPECT_EQ(goalPanel->activeSelf(), c.goalShown);
    EXPECT_TRUE(ctrl->isShowed);

    // Running on to 2.6 s would reveal a second opening. A career row expects one shown panel,
    // while time attack and the championship expect none because their message is recorded
    // separately.
    world.RunSeconds(2.0);
    EXPECT_EQ(shownPanels().size(), c.unlockShown || c.goalShown ? 1u : 0u) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OpeningPopUpTest,
    ::testing::Values(OpeningCase{"CareerGoal", 1, 0, "", false, true},
                      OpeningCase{"CareerUnlockFirst", 1, 2, "", true, false},
                      // The world has three unlock pictures: an item it lacks unlocks nothing.
                      OpeningCase{"CareerUnlockBeyondTheWorld", 1, 4, "", false, true},
                      OpeningCase{"CareerUnlockNegative", 1, -1, "", false, true},
                      OpeningCase{"TimeAttack", 2, 2, "Time Attack! | Be fast!", false, false},
                      OpeningCase{"Championship", 0, 2, "Chef Championship | Make a unique burger!", false,
                                  false}),
    [](const ::testing::TestParamInfo<OpeningCase>& p) { return std::string(p.param.name); });

TEST_F(HudTest, AnUnlockOutsideTheWorldsPicturesIsReportedWhereTheLevelIsWritten) {
    GlobalVariables::currentLevel = 3;
    // Item 7 lies beyond the three pictures. The source is filled in by hand because the report
    // must quote it, along with the item and the picture count, so that the faulty record can be
    // found.
    LevelsParser::ListOfLevels()[2].levelUnlockedItem = 7;
    LevelsParser::ListOfLevels()[2].source = "Levels/Levels.xml:21";
    Build();
    EXPECT_THAT(Log::TakeRecent(), Contains(AllOf(HasSubstr("Levels/Levels.xml:21"), HasSubstr("item 7"),
                                                  HasSubstr("3 unlock pictures"))));
}

// A career level the file has no valid record for: a goal refused at load,
// or a level beyond the file's last.
class DamagedLevelTest : public HudTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The home path loads this scene, so it needs a loader here. A bare root is enough,
        // because the test only compares the path of the active scene.
        world.sceneManager().RegisterScene("Scenes/MainScene", [](Scene& scene, std::string&) {
            scene.CreateRoot("Root");
            return true;
        });
        // With five levels, parameter 3 hits the record marked invalid at index 2, and parameter
        // 10 has no record at all. Both must behave alike.
        MakeLevels({100, 100, 100, 100, 100});
        LevelsParser::ListOfLevels()[2].valid = false;
        GlobalVariables::currentLevel = GetParam();
    }
};

TEST_P(DamagedLevelTest, SaysSoInsteadOfTheGoalAndItsOkLeadsHome) {
    Build();
    world.RunSeconds(0.6);
    EXPECT_EQ(messages(), std::vector<std::string>{"Damaged | Cannot be played"});
    EXPECT_FALSE(goalPanel->activeSelf());
    EXPECT_FALSE(unlockPanel->activeSelf());

    // On a playable level this same call opens the goal. Here it selects scene 0, and the scene
    // itself changes only in the next step.
    ctrl->OnMessageOk();
    EXPECT_FALSE(goalPanel->activeSelf());
    EXPECT_EQ(GlobalVariables::SceneToLoad, 0);
    world.Step();
    EXPECT_EQ(world.activeScene()->path(), "Scenes/MainScene");
}

TEST_P(DamagedLevelTest, CannotBeStartedSoNothingIsRecordedOrPaid) {
    // Both values are taken before Build, so anything written while the scene starts or runs would
    // show up as a difference.
    const std::string levels = PlayerPrefs::GetString(PersistentKeys::ALL_LEVELS);
    const int coins = globals->coinsNumNum();
    Build();
    level->StartGame();
    // Running 5 s past the level time gives a clock that had wrongly started the chance to run out
    // and open an end panel.
    world.RunSeconds(levelTime + 5.0);
    EXPECT_FALSE(LevelGenerator::gameActive);
    EXPECT_FALSE(winMenu->activeSelf());
    EXPECT_FALSE(loseMenu->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString(PersistentKeys::ALL_LEVELS), levels);
    EXPECT_EQ(globals->coinsNumNum(), coins);
}

INSTANTIATE_TEST_SUITE_P(Levels, DamagedLevelTest, ::testing::Values(3, 10),
                         [](const ::testing::TestParamInfo<int>& p) {
                             // The names are chosen by hand because the suite's parameter is a
                             // bare number: 3 is the invalid record and 10 lies past the fifth and
                             // last level.
                             return p.param == 3 ? std::string("RefusedAtLoad")
                                                 : std::string("BeyondTheFile");
                         });

// This is the counterpart of the damaged level: the same OK handler leads on to the goal when the
// level can be played.
TEST_F(HudTest, AMessageOkOnAPlayableLevelOpensTheGoal) {
    GlobalVariables::GameplayMode = 2;
    Build();
    world.RunSeconds(0.6);
    ctrl->OnMessageOk();
    EXPECT_TRUE(goalPanel->activeSelf());
}

TEST_F(HudTest, AShownOpeningPopUpIsNotShownAgain) {
    // The flag is set after AddHud, which supplies ctrl, and before the scene starts, so the
    // delayed opening finds it already true.
    preBuild = [this](LevelGenerator& lg) {
        AddHud(lg);
        ctrl->isShowed = true;
    };
    Build();
    world.RunSeconds(1.0);
    EXPECT_TRUE(shownPanels().empty());
    EXPECT_FALSE(goalPanel->activeSelf());
}

TEST_F(HudTest, EverySceneStartCountsOneGameAndTheCountIsKept) {
    // Starting from 4 shows that the count is raised by one, not set to a fixed value. The second
    // ESInt reads the same key afresh, so its 5 must have been stored and not just held in memory.
    globals->openGameNum->SetValue(4);
    Build();
    EXPECT_EQ(globals->openGameNum->Value(), 5);
    ESInt stored(PersistentKeys::OPEN_GAME_NUM, 0, true);
    EXPECT_EQ(stored.Value(), 5);
}

TEST_F(HudTest, TheChampionshipHidesTheOrderBubbleOnly) {
    GlobalVariables::GameplayMode = 0;
    Build();
    // The bubble and the tray are both looked up under the generator's parent. Checking the tray
    // as well shows that the holder alone is hidden and not the whole group.
    GameObject* main = level->gameObject()->parent();
    EXPECT_FALSE(main->Find("CustomerOrderHolder")->activeSelf());
    EXPECT_TRUE(main->Find("Tray")->activeSelf());
}

TEST_F(HudTest, ACareerLevelKeepsTheOrderBubble) {
    Build();
    EXPECT_TRUE(level->gameObject()->parent()->Find("CustomerOrderHolder")->activeSelf());
}

} // namespace
} // namespace bc::test
