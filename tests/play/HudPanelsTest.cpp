// The header, the pause panel, the goal pop-up and the panels' animation events.
#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "play/hud/HudAnimEvents.h"
#include "state/PersistentKeys.h"

#include <tuple>

namespace bc::test {
namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

struct HeaderCase {
    const char* name;
    int mode;
    const char* goalText;
};

class HeaderStartTest : public HudTest, public ::testing::WithParamInterface<HeaderCase> {};

// In career mode the goal comes from the current level: level 2 of 100, 140 and 180 gives "0/140".
// Time attack has no target and shows the bare score.
TEST_P(HeaderStartTest, TheGoalCounterStartsByMode) {
    GlobalVariables::GameplayMode = GetParam().mode;
    GlobalVariables::currentLevel = 2;
    MakeLevels({100, 140, 180});
    Build();
    EXPECT_EQ(header->MainGoalText->text, GetParam().goalText);
}

INSTANTIATE_TEST_SUITE_P(Modes, HeaderStartTest,
                         ::testing::Values(HeaderCase{"Career", 1, "0/140"}, HeaderCase{"TimeAttack", 2, "0"},
                                           HeaderCase{"Championship", 0, ""}),
                         [](const ::testing::TestParamInfo<HeaderCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(HudTest, ThePauseButtonOpensThePausePanelAndPausesTheClock) {
    Build();
    level->StartGame();
    world.RunSeconds(1.0);
    ASSERT_TRUE(LevelGenerator::gameActive);
    // Sounds from the start of the game are dropped, so the click found below belongs to the
    // button.
    ForgetSounds();
    header->PauseBtn->GetComponent<Button>()->Press();
    EXPECT_TRUE(Shown(pausePanel));
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_TRUE(timer->isPause);
    EXPECT_FALSE(LevelGenerator::gameActive);
    // This must be an ASSERT, because calling back() on an empty list is undefined.
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds().back(), StaticData::ButtonClick);
    // The comparison after the wait is exact on purpose: a paused clock must not change at all,
    // not even by one frame's time.
    const float left = timer->counterTime;
    world.RunSeconds(3.0);
    EXPECT_EQ(timer->counterTime, left) << "the clock stands while paused";
}

TEST_F(HudTest, ResumeClosesThePausePanelAndTheClockRunsOn) {
    Build();
    level->StartGame();
    world.RunSeconds(1.0);
    header->OnPauseBtnClick();
    const float left = timer->counterTime;
    // Resume has to do three things: close the panel, set the back key's type to 1 and release the
    // clock. The step lets the frame finish before they are checked.
    pause->OnResumeBtnClick();
    world.Step();
    EXPECT_EQ(closedPanels(), std::vector<GameObject*>{pausePanel});
    EXPECT_EQ(popupTypes(), std::vector<int>{1});
    EXPECT_FALSE(timer->isPause);
    EXPECT_TRUE(LevelGenerator::gameActive);
    world.RunSeconds(2.5);
    EXPECT_LT(timer->counterTime, left);
}

TEST_F(HudTest, HomeAndRestartFromThePausePanelLeaveTheGame) {
    Build();
    // The unary plus turns each lambda into a plain function pointer. Without it the two tuples
    // would have different types and could not share one initializer list.
    for (const auto& [button, sceneToLoad] : {std::tuple{+[](PopUpPause& p) { p.OnHomeBtnClick(); }, 0},
                                              std::tuple{+[](PopUpPause& p) { p.OnRestartBtnClick(); }, 1}}) {
        SCOPED_TRACE(sceneToLoad);
        // The state is set again in each round because the handlers change it: Home leaves scene 0
        // and world 1, which would spoil the Restart round that follows.
        GlobalVariables::SceneToLoad = 1;
        GlobalVariables::GameplayMode = 1;
        GlobalVariables::numberOfWorldSelected = 2;
        GlobalVariables::currentLevel = 5;
        LevelGenerator::gameActive = true;
        LevelGenerator::score = 40;
        button(*pause);
        EXPECT_EQ(GlobalVariables::SceneToLoad, sceneToLoad);
        // Home falls back to world 1, while Restart keeps world 2 so that the same level is played
        // again. The level number survives both.
        EXPECT_EQ(GlobalVariables::numberOfWorldSelected, sceneToLoad == 0 ? 1 : 2);
        EXPECT_EQ(GlobalVariables::currentLevel, 5);
        EXPECT_EQ(LevelGenerator::score, 0);
        EXPECT_FALSE(LevelGenerator::gameActive);
    }
}

TEST_F(HudTest, TheHeaderUnwiresThePauseButtonWhenItGoes) {
    Build();
    level->StartGame();
    world.RunSeconds(1.0);
    // The object is really gone only after the step, so the fixture's pointer is cleared after it
    // and must not be used again.
    world.Destroy(header);
    world.Step();
    header = nullptr; // gone with the frame
    GameObject* button = world.Find("PauseBtn");
    ASSERT_NE(button, nullptr);
    // The button outlives the header. A listener left on it would call into a destroyed component,
    // so the press must do nothing.
    button->GetComponent<Button>()->Press();
    EXPECT_FALSE(timer->isPause);
    EXPECT_TRUE(LevelGenerator::gameActive);
    // Other panels may have been shown during the run; only the pause panel must be missing from
    // the list.
    EXPECT_TRUE(shownPanels().empty() || !Shown(pausePanel));
}

TEST_F(HudTest, HeaderHelpersHideTheSmokeAndTheChampionshipCounters) {
    Build();
    // Stopping the smoke must leave the goal holder alone, which is why that holder is checked
    // before the championship helper hides it.
    header->StopParticleSystem();
    EXPECT_FALSE(header->clockSmokeParticleSystem->activeSelf());
    EXPECT_TRUE(header->headerGoalHolder->activeSelf());
    header->HideGoalHolderAndCoinHolderForChef();
    EXPECT_FALSE(header->headerGoalHolder->activeSelf());
    EXPECT_FALSE(header->coinHolder->activeSelf());
    header->SetTimerText("00:42");
    header->SetMainGoalText("12/30");
    EXPECT_EQ(header->TimerText->text, "00:42");
    EXPECT_EQ(header->MainGoalText->text, "12/30");
}

TEST_F(HudTest, TheFingerShowsUntilTheFirstPlayInThisAndEveryLaterGame) {
    Build();
    // The goal pop-up has to be open first, since the finger belongs to it.
    world.RunSeconds(0.6);
    ASSERT_TRUE(goalPanel->activeSelf());
    EXPECT_TRUE(goal->fingerImg->activeSelf());
    goal->OnButtonPlayClick();
    EXPECT_FALSE(goal->fingerImg->activeSelf());

    // A later game: a new scene, a new pop-up, the stored answer.
    ESBool stored(PersistentKeys::IS_SHOW_FINGER, true, true);
    // The value is read back through a new ESBool on the same key, which shows that the play click
    // saved the answer.
    EXPECT_FALSE(stored.Value());
    GameObject* later = world.CreateObject("LaterGoal");
    // The object is inactive while it is put together, so that fingerImg is already assigned when
    // activation applies the stored answer.
    later->SetActive(false);
    PopUpGoal* laterGoal = later->AddComponent<PopUpGoal>();
    laterGoal->fingerImg = later->CreateChild("Finger");
    later->SetActive(true);
    EXPECT_FALSE(laterGoal->fingerImg->activeSelf());
}

TEST_F(HudTest, TheGoalPopUpShowsTheTitleBalanceAndGoalByMode) {
    GlobalVariables::currentLevel = 7;
    // All 60 levels share the goal 250, so the goal text does not depend on which one is picked,
    // while the title still proves that level 7 is used.
    MakeLevels(std::vector<int>(60, 250));
    Build();
    goal->SetStartGoalAndStartCoin();
    goal->SetGoalPopUpContent();
    EXPECT_EQ(goal->NumberOfCoinsGoalText->text, std::to_string(Balance()));
    EXPECT_EQ(goal->TextHeaderGoalLevel->text, "LEVEL 7");
    EXPECT_EQ(goal->StartGoalText->text, "250");

    GlobalVariables::GameplayMode = 2;
    goal->SetGoalPopUpContent();
    EXPECT_EQ(goal->TextHeaderGoalLevel->text, "Time Attack");
    // Switching the panel off and on runs its activation code again, which must not bring back the
    // career title.
    goalPanel->SetActive(false);
    goalPanel->SetActive(true);
    EXPECT_EQ(goal->TextHeaderGoalLevel->text, "Time Attack") << "showing it keeps the mode's title";

    GlobalVariables::GameplayMode = 0;
    // The marker text shows that championship mode leaves the goal text untouched, not that it
    // writes the same value again.
    goal->StartGoalText->text = "kept";
    goal->SetGoalPopUpContent();
    EXPECT_EQ(goal->StartGoalText->text, "kept");
}

// A row names the call that unlocks one offer and where that offer sits. When hints is true the
// HintArrowsHolder is used and powersChild is ignored.
struct OfferCase {
    const char* name;
    void (*unlock)(PopUpGoal&);
    bool hints; // the Hints holder, else a child of PowersHolder
    std::size_t powersChild;
    const char* storedKey; // "" when the offer stores nothing itself
};

class OfferUnlockTest : public HudTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferUnlockTest, UnlockingAnOfferWhitensItDropsItsLockAndMakesItTappable) {
    const OfferCase& c = GetParam();
    Build();
    // The keys are deleted after Build because setting up a level can store boosts itself. What is
    // found later then comes from the unlock call alone.
    for (const char* key : {PersistentKeys::BOOST_MAGNET, PersistentKeys::BOOST_HAPPINES})
        PlayerPrefs::DeleteKey(key);
    GameObject* offer = c.hints ? goal->HintArrowsHolder : goal->PowersHolder->GetChild(c.powersChild);
    c.unlock(*goal);
    // The checks rely on the order of an offer's children: 0 is the button with its image, 2 the
    // text and 3 the lock.
    GameObject* button = offer->GetChild(0);
    EXPECT_EQ(button->GetComponent<Image>()->color, White);
    EXPECT_EQ(offer->GetChild(2)->GetComponent<Text>()->color, White);
    EXPECT_FALSE(offer->GetChild(3)->activeSelf());
    EXPECT_TRUE(button->GetComponent<Button>()->interactable);
    for (const char* key : {PersistentKeys::BOOST_MAGNET, PersistentKeys::BOOST_HAPPINES})
        EXPECT_EQ(PlayerPrefs::GetInt(key, 0), std::string_view(key) == c.storedKey ? 1 : 0) << key;
    // The other offers stay locked.
    for (std::size_t i = 1; i <= 2; ++i) {
        GameObject* other = goal->PowersHolder->GetChild(i);
        // The offer just unlocked is skipped. For the hints row nothing matches, so both power
        // offers are checked as still locked.
        if (other == offer) continue;
        EXPECT_TRUE(other->GetChild(3)->activeSelf());
        EXPECT_FALSE(other->GetChild(0)->GetComponent<Button>()->interactable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, OfferUnlockTest,
    ::testing::Values(OfferCase{"Hints", [](PopUpGoal& g) { g.SetHintArrowsHolderContent(); }, true, 0, ""},
                      OfferCase{"TipMaster", [](PopUpGoal& g) { g.SetPowersHolder31(); }, false, 1,
                                PersistentKeys::BOOST_MAGNET},
                      OfferCase{"HappyTime", [](PopUpGoal& g) { g.SetPowersHolder47(); }, false, 2,
                                PersistentKeys::BOOST_HAPPINES}),
    [](const ::testing::TestParamInfo<OfferCase>& p) { return std::string(p.param.name); });

TEST_F(HudTest, TheVideoOfferHides) {
    Build();
    goal->HideWatchVideoHolder();
    EXPECT_FALSE(goal->WatchVideoHolder->activeSelf());
}

class HudEventsTest : public HudTest {
protected:
    // Call this after Build, because it hangs the objects under winMenu. The component goes on
    // AnimationHolder with the sparkles as its child, and the sparkles start hidden so that
    // showing them can be seen.
    void BuildWinPanel() {
        GameObject* holder = winMenu->CreateChild("WinHolder");
        GameObject* animated = holder->CreateChild("AnimationHolder");
        sparkles = animated->CreateChild("SparklesMain");
        sparkles->SetActive(false);
        events = animated->AddComponent<HudAnimEvents>();
    }
    GameObject* sparkles = nullptr;
    HudAnimEvents* events = nullptr;
};

TEST_F(HudEventsTest, WinSparklesShowInACareerLevelOnly) {
    Build();
    BuildWinPanel();
    // Time attack is tried first because nothing here hides the sparkles again: once the career
    // call has shown them, the opposite check could no longer fail properly.
    GlobalVariables::GameplayMode = 2;
    events->WinSparkles();
    EXPECT_FALSE(sparkles->activeSelf());
    GlobalVariables::GameplayMode = 1;
    events->WinSparkles();
    EXPECT_TRUE(sparkles->activeSelf());
}

TEST_F(HudEventsTest, TheLeaderboardArrivesAndTheBackKeyThenLeaves) {
    GlobalVariables::GameplayMode = 0;
    Build();
    GameObject* popUps = world.Find("/Canvas/PopUps");
    GameObject* board = popUps->CreateChild("ChefChampionshipMenu")
                            ->CreateChild("AnimationHolder")
                            ->CreateChild("ChampionshipLeaderBoard");
    board->AddComponent<Animator>()->SetControllerPath("Animations/Gameplay/ChampionshipLeaderBoard");
    // One step lets the animator enter its first state. Checking for the idle state then proves
    // that the arriving state below comes from the event.
    world.Step();
    EXPECT_EQ(board->GetComponent<Animator>()->currentStateName(), "ChampionshipLeaderBoardIdle");
    HudAnimEvents* e = board->AddComponent<HudAnimEvents>();
    e->ChampionshipLeaderboard();
    // The event also reports pop-up type 4, which changes what the back key does once the board is
    // there.
    EXPECT_EQ(popupTypes(), std::vector<int>{4});
    EXPECT_EQ(board->GetComponent<Animator>()->currentStateName(), "ChampionshipLeaderBoardArriving");
}

TEST_F(HudEventsTest, TheCurtainsEndHidesTheObjectTwoLevelsUp) {
    Build();
    GameObject* curtain = world.Find("/Canvas/PopUps")->CreateChild("LoadingHolder");
    // The component sits on AnimationHolder, so two levels up is LoadingHolder. The Holder between
    // them keeps its own active flag, which the last check confirms.
    GameObject* animated = curtain->CreateChild("Holder")->CreateChild("AnimationHolder");
    animated->AddComponent<HudAnimEvents>()->TurnOfLoading();
    EXPECT_FALSE(curtain->activeSelf());
    EXPECT_TRUE(curtain->GetChild(0)->activeSelf());
}

} // namespace
} // namespace bc::test
