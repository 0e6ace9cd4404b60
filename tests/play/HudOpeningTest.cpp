// The gameplay scene's start: the opening pop-up by mode, the game count,
// the championship's hidden order bubble.
#include "HudFixture.h"
#include "state/PersistentKeys.h"

namespace bc::test {
namespace {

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
    LevelsParser::ListOfLevels()[2].levelUnlockedItem = c.unlockedItem;
    Build();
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
    EXPECT_EQ(UnlockSounds(), c.unlockShown ? 1 : 0);
    EXPECT_EQ(goalPanel->activeSelf(), c.goalShown);
    EXPECT_TRUE(ctrl->isShowed);

    world.RunSeconds(2.0);
    EXPECT_EQ(shownPanels().size(), c.unlockShown || c.goalShown ? 1u : 0u) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OpeningPopUpTest,
    ::testing::Values(OpeningCase{"CareerGoal", 1, 0, "", false, true},
                      OpeningCase{"CareerUnlockFirst", 1, 2, "", true, false},
                      OpeningCase{"TimeAttack", 2, 2, "Time Attack! | Be fast!", false, false},
                      OpeningCase{"Championship", 0, 2, "Chef Championship | Make a unique burger!", false,
                                  false}),
    [](const ::testing::TestParamInfo<OpeningCase>& p) { return std::string(p.param.name); });

TEST_F(HudTest, AShownOpeningPopUpIsNotShownAgain) {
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
    globals->openGameNum->SetValue(4);
    Build();
    EXPECT_EQ(globals->openGameNum->Value(), 5);
    ESInt stored(PersistentKeys::OPEN_GAME_NUM, 0, true);
    EXPECT_EQ(stored.Value(), 5);
}

TEST_F(HudTest, TheChampionshipHidesTheOrderBubbleOnly) {
    GlobalVariables::GameplayMode = 0;
    Build();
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
