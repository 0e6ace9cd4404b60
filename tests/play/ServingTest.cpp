/*
 * Plays orders through the level's tap handlers and checks the tray, meal price, score, coin
 * balance, tips and clock. StartWithOrder starts a game, swaps in a known order and clears the
 * score; the test then taps layers or side foods. Correct taps build up the meal price, and the
 * tap that completes the order pays it. The next order and automatic tip collection need simulated
 * time, so tests run the world between steps. Powers and modes are static flags, set before the
 * game starts.
 */
#include "GameplayFixture.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace bc::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

class ServingTest : public GameplayTest {
protected:
    // A running career game whose first order is replaced by a chosen one.
    void StartWithOrder(const std::vector<int>& burger, const std::vector<int>& sideFoods) {
        // The game must be started and run for a moment before SetOrder, so that the chosen order
        // replaces the first one instead of being replaced by it. The score, booked earnings and
        // sounds are cleared last, which leaves nothing from the opening in the test's numbers.
        Build();
        level->StartGame();
        world.RunSeconds(0.6);
        SetOrder(burger, sideFoods);
        LevelGenerator::score = 0;
        LevelGenerator::mealEarningFinal = 0;
        ForgetSounds();
    }
    [[nodiscard]] int TipsOnCounter() const {
        // Counts the tip objects present, not LevelGenerator::numberOfTips. The two can differ: a
        // collected tip leaves that count at once, while its object stays until the clean-up
        // event.
        return static_cast<int>(std::count_if(
            tips->children().begin(), tips->children().end(),
            [](const std::unique_ptr<GameObject>& t) { return t->GetComponent<TipsCollect>() != nullptr; }));
    }
};

TEST_F(ServingTest, FourCorrectTapsPayFourCoinsAndLeaveAFiveCoinTip) {
    StartWithOrder({1, 4, 3, 2}, {});
    const int before = Balance();
    TapBurger({1, 4, 3});
    // Each correct tap adds one coin, so three layers make 3. The amount is held in mealPrice
    // until the fourth tap serves the order.
    EXPECT_EQ(level->mealPrice, 3);
    // Tray places count from 0, so place 2 holds the third layer, which is ingredient 3.
    EXPECT_EQ(TraySprite(2), "Sprites/W1/Ingredient3");
    EXPECT_EQ(LevelGenerator::score, 0) << "nothing is paid before the order is served";
    level->ClickedIngredient(2);
    EXPECT_EQ(LevelGenerator::score, 4);
    // Only the four coins of the order are credited. The five-coin tip lies on the counter until
    // it is collected.
    EXPECT_EQ(Balance(), before + 4);
    EXPECT_EQ(LevelGenerator::numberOfTips, 1);
    EXPECT_EQ(TipsOnCounter(), 1);
    EXPECT_EQ(tips->GetChild(0)->GetComponent<TipsCollect>()->tipsAmount, 5);
    EXPECT_EQ(goal->text, "4/100");
    EXPECT_THAT(Sounds(), Contains(StaticData::CustomerHappyDeparting));
    EXPECT_FALSE(LevelGenerator::customerActive) << "the bar stops for the served customer";
}

TEST_F(ServingTest, DoubleCoinsCreditTheBalanceTwiceButTheScoreOnce) {
    GlobalVariables::doubleCoins = true;
    StartWithOrder({1, 4, 3, 2}, {});
    const int before = Balance();
    TapBurger({1, 4, 3, 2});
    EXPECT_EQ(LevelGenerator::score, 4);
    // The four-coin order is credited as 8, while the score, which counts towards the goal, gets
    // 4.
    EXPECT_EQ(Balance(), before + 8);
}

TEST_F(ServingTest, TheNextOrderFollowsHalfASecondAfterABurgerAndOneSecondAfterASideFood) {
    StartWithOrder({1, 4, 3, 2}, {});
    TapBurger({1, 4, 3, 2});
    // The checks at 0.45 and 0.55 seconds sit on either side of the half second. After the
    // side-food order, 0.9 and 1.05 do the same for the full second.
    world.RunSeconds(0.45);
    EXPECT_EQ(level->ingredientsList, (std::vector<int>{1, 4, 3, 2})) << "still the served order";
    world.RunSeconds(0.1);
    // The score is paid when the order is served, but mealEarningFinal grows only once the next
    // order arrives.
    EXPECT_EQ(LevelGenerator::mealEarningFinal, 4)
        << "the served order's price is booked with the next order";
    EXPECT_EQ(level->mealPrice, 0);

    SetOrder({1, 3, 2}, {1});
    TapBurger({1, 3, 2});
    // The handler takes a position counted from 0 while orders list foods from 1, so position 0
    // serves side food 1. Three layers and one side food make 4, which brings the booked earnings
    // from 4 to 8.
    level->ClickedSideFood(0);
    world.RunSeconds(0.9);
    EXPECT_EQ(level->mealPrice, 4) << "still the served order";
    world.RunSeconds(0.15);
    EXPECT_EQ(level->mealPrice, 0);
    EXPECT_EQ(LevelGenerator::mealEarningFinal, 8);
}

TEST_F(ServingTest, AWrongTapEmptiesTheTrayAndRestartsTheOrderAtTheBottomBun) {
    StartWithOrder({1, 4, 3, 2}, {});
    TapBurger({1});
    level->ClickedIngredient(3); // 4 is awaited
    EXPECT_EQ(level->mealPrice, 0);
    EXPECT_EQ(level->currentIndexOfIngredient, 0);
    EXPECT_EQ(TraySprite(0), "") << "the tray is emptied";
    EXPECT_THAT(Sounds(), Contains(StaticData::WrongIngredient));
    // The coin for the first layer was lost with the wrong tap. Had it been kept, the replayed
    // order would pay 5.
    TapBurger({1, 4, 3, 2});
    EXPECT_EQ(LevelGenerator::score, 4) << "the restarted order pays its own taps only";
}

TEST_F(ServingTest, SideFoodsAreServedInAnyOrderButEachOnlyOnce) {
    StartWithOrder({}, {2, 4});
    // Position 3 is food 4, the second in the order, and it is accepted first. It is then struck
    // off the outstanding list.
    level->ClickedSideFood(3);
    EXPECT_EQ(level->sideFoodOrders, std::vector<int>{2});
    EXPECT_EQ(level->mealPrice, 1);
    // Food 4 is no longer outstanding, so the same tap now counts as wrong: the price returns to 0
    // and the struck-off food comes back.
    level->ClickedSideFood(3); // 4 again
    EXPECT_EQ(level->mealPrice, 0);
    EXPECT_EQ(level->currentSideOrder, 0);
    EXPECT_EQ(level->sideFoodOrders, (std::vector<int>{2, 4})) << "all side foods are outstanding again";
    level->ClickedSideFood(1);
    level->ClickedSideFood(3);
    EXPECT_TRUE(level->sideFoodChecked);
    EXPECT_EQ(LevelGenerator::score, 2);
}

TEST_F(ServingTest, AnIngredientAfterAFinishedBurgerIsWrongAndEmptiesTheBurgerToo) {
    StartWithOrder({1, 3, 2}, {1});
    TapBurger({1, 3, 2});
    EXPECT_TRUE(level->mainFoodFoodChecked);
    // The burger is complete but side food 1 is still owed, so the order is unserved. Any
    // ingredient is wrong now, and the three coins built up are dropped before they reach the
    // score.
    level->ClickedIngredient(1);
    EXPECT_FALSE(level->mainFoodFoodChecked);
    EXPECT_EQ(level->currentIndexOfIngredient, 0);
    EXPECT_EQ(TraySprite(0), "");
    EXPECT_EQ(level->mealPrice, 0);
    EXPECT_EQ(LevelGenerator::score, 0);
}

TEST_F(ServingTest, AnUnorderedSideFoodIsWrongEvenWithoutSideFoodsInTheOrder) {
    StartWithOrder({1, 3, 2}, {});
    TapBurger({1, 3});
    // A wrong side food resets the burger as well, so the two layers already placed are lost.
    level->ClickedSideFood(0);
    EXPECT_EQ(level->currentIndexOfIngredient, 0) << "the burger restarts";
    EXPECT_EQ(level->mealPrice, 0);
}

TEST_F(ServingTest, TheGoalCounterTurnsGreenWhenTheScoreReachesTheGoal) {
    // Set before the build, so that the level starts with a goal of 6, which two orders of three
    // coins reach exactly.
    MakeLevels({6});
    StartWithOrder({1, 3, 2}, {});
    TapBurger({1, 3, 2});
    EXPECT_EQ(goal->text, "3/6");
    // Lets the next order arrive, half a second after the first is served, before SetOrder
    // replaces it; otherwise it would overwrite the chosen one.
    world.RunSeconds(0.6);
    SetOrder({1, 4, 2}, {});
    TapBurger({1, 4, 2});
    EXPECT_EQ(goal->text, "<color=green>6</color>/6");
}

TEST_F(ServingTest, HintsFollowTheAwaitedLayer) {
    LevelGenerator::hintsPowerActive = true;
    StartWithOrder({1, 4, 3, 2}, {});
    // The order was swapped in after the start, so the main food is reset to show the arrow for
    // its first layer.
    level->ResetMainFood();
    EXPECT_TRUE(HintShown(1));
    TapBurger({1});
    EXPECT_FALSE(HintShown(1));
    EXPECT_TRUE(HintShown(4));
    // Layer 4 is awaited, so 5 is wrong. The order restarts, and the arrow moves back to layer 1.
    level->ClickedIngredient(5);
    EXPECT_FALSE(HintShown(4)) << "the awaited layer's arrow goes with a wrong tap";
    EXPECT_TRUE(HintShown(1));
}

TEST_F(ServingTest, TheFreeFirstBurgerHelpOfLevelOneEndsWithTheFirstBurger) {
    // Starts the game by hand instead of through StartWithOrder, to check the flag between the
    // start and the first burger.
    Build();
    level->StartGame();
    EXPECT_TRUE(LevelGenerator::hintsPowerActive) << "level 1 helps until the first burger is done";
    world.RunSeconds(0.6);
    SetOrder({1, 3, 2}, {});
    TapBurger({1, 3, 2});
    EXPECT_FALSE(LevelGenerator::hintsPowerActive);
    EXPECT_TRUE(level->showedLevel1Tutorial->Value());
    EXPECT_TRUE(PlayerPrefsAES::GetBool("isShowLevel1Tutorial", false)) << "saved";
}

// ---- Tips ----

TEST_F(ServingTest, ATipIsCreditedByItsCollectAnimationOnce) {
    StartWithOrder({1, 3, 2}, {});
    TapBurger({1, 3, 2});
    TipsCollect* tip = tips->GetChild(0)->GetComponent<TipsCollect>();
    const int scoreBefore = LevelGenerator::score;
    tip->Collect();
    EXPECT_EQ(LevelGenerator::numberOfTips, 0);
    EXPECT_EQ(LevelGenerator::score, scoreBefore) << "the tap itself pays nothing";
    // The crediting methods sit on the tip's first child, and the test calls them itself in place
    // of the animation.
    AnimEvents* events = tip->gameObject()->GetChild(0)->GetComponent<AnimEvents>();
    events->AddTips();
    // The second event must add nothing: the score rises by 5, not 10.
    events->AddTips();
    EXPECT_EQ(LevelGenerator::score, scoreBefore + 5);
    EXPECT_EQ(LevelGenerator::tipsEarningsFinal, 5);
    // The tip has already been counted out, so neither this tap nor the clean-up event may lower
    // the count again.
    tip->Collect();
    events->CleanTipsAnimEvent();
    EXPECT_EQ(LevelGenerator::numberOfTips, 0) << "never below zero, counted out once";
    // The clean-up event's removal of the object is checked after one more frame.
    world.Step();
    EXPECT_EQ(TipsOnCounter(), 0);
}

TEST_F(ServingTest, TipMasterCollectsEachTipOneSecondAfterItIsPlaced) {
    LevelGenerator::tipsMasterPowerActive = true;
    StartWithOrder({1, 3, 2}, {});
    TapBurger({1, 3, 2});
    GameObject* tip = tips->GetChild(0);
    // The button is off because the tip collects itself; a tap by the player is not needed.
    EXPECT_FALSE(tip->GetComponent<Button>()->interactable);
    // At 0.9 seconds the tip still counts and at 1.1 it is gone, which brackets the one-second
    // delay.
    world.RunSeconds(0.9);
    EXPECT_EQ(LevelGenerator::numberOfTips, 1);
    world.RunSeconds(0.2);
    EXPECT_EQ(LevelGenerator::numberOfTips, 0);
    EXPECT_THAT(Sounds(), Contains(StaticData::TipsCollect));
}

TEST_F(ServingTest, TipsTakeTheCounterPlacesInTurnAndReuseThemBeyondThirty) {
    StartWithOrder({1, 3, 2}, {});
    // No layer is tapped, so these calls make all the tips. With 30 places, tip index 30 wraps
    // round to place 0.
    for (int n = 0; n < 31; ++n)
        level->CreateTip();
    ASSERT_EQ(TipsOnCounter(), 31);
    EXPECT_EQ(tips->GetChild(0)->rectTransform.localPosition, (Vector3{-39.0f, 38.0f, 0.0f}));
    EXPECT_EQ(tips->GetChild(29)->rectTransform.localPosition, (Vector3{-39.0f, 96.0f, 0.0f}));
    EXPECT_EQ(tips->GetChild(30)->rectTransform.localPosition, (Vector3{-39.0f, 38.0f, 0.0f}))
        << "the 31st tip goes to the first place again";
    EXPECT_EQ(LevelGenerator::numberOfTips, 31);
}

TEST_F(ServingTest, TipsLeftFromAnEarlierSceneDoNotCountOnANewCounter) {
    // Plays the part of a count left over in the static; starting the new scene must bring it back
    // to 0.
    LevelGenerator::numberOfTips = 7;
    StartWithOrder({1, 3, 2}, {});
    EXPECT_EQ(LevelGenerator::numberOfTips, 0);
}

// ---- Time Attack ----

class TimeAttackTest : public ServingTest {
protected:
    void SetUp() override {
        ServingTest::SetUp();
        // Set after the base set-up and before any test calls Build(), so the level is built in
        // Time Attack mode.
        GlobalVariables::GameplayMode = 2;
    }
};

TEST_F(TimeAttackTest, AServedOrderAddsTwoSecondsAndAWrongTapTakesTwo) {
    StartWithOrder({1, 3, 2}, {});
    const float afterStart = timer->counterTime;
    // Five seconds are used up first, because the clock cannot rise above its start and a full one
    // would hide the bonus.
    world.RunSeconds(5.0);
    const float running = timer->counterTime;
    EXPECT_FLOAT_EQ(running, afterStart - 5.0f);
    TapBurger({1, 3, 2});
    EXPECT_FLOAT_EQ(timer->counterTime, running + 2.0f);
    EXPECT_EQ(TipsOnCounter(), 0) << "Time Attack leaves no tips";
    world.RunSeconds(0.6);
    // Ingredient 2 closes the orders used here and a new order awaits its first layer, so this tap
    // is wrong. The bonus and the penalty cancel out: running + 2 - 2. The expected value allows
    // for no clock loss during the 0.6 seconds before the tap.
    level->ClickedIngredient(2);
    EXPECT_FLOAT_EQ(timer->counterTime, running);
    level->ClickedIngredient(2);
    EXPECT_FLOAT_EQ(timer->counterTime, running - 2.0f) << "every wrong tap costs";
}

TEST_F(TimeAttackTest, ABonusNeverRaisesTheClockAboveItsStart) {
    StartWithOrder({1, 3, 2}, {});
    TapBurger({1, 3, 2});
    // Little time has passed, so adding the full two seconds would overshoot; the clock is held at
    // counterTimeStart.
    EXPECT_FLOAT_EQ(timer->counterTime, timer->counterTimeStart);
}

TEST_F(TimeAttackTest, APenaltyBelowZeroEndsTheGameAtOnce) {
    StartWithOrder({1, 3, 2}, {});
    TapBurger({1, 3, 2});
    world.RunSeconds(0.6);
    SetOrder({1, 3, 2}, {});
    TapBurger({1, 3});
    // One second minus the two-second penalty would be -1, yet the display must read 00:00. The
    // text is refreshed by hand because the time is set directly.
    timer->counterTime = 1.0f;
    timer->SetTimerText();
    level->ClickedIngredient(4);
    EXPECT_FALSE(LevelGenerator::gameActive);
    EXPECT_EQ(timer->timerText->text, "00:00");
    EXPECT_TRUE(timeAttackEnd->activeSelf());
    // The first order paid 3 coins. The two layers of the unfinished second order are not counted.
    EXPECT_EQ(timeAttackText->text, "3") << "the coins of the orders served";
    const float frozen = timer->counterTime;
    world.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(timer->counterTime, frozen) << "the clock has stopped";
}

} // namespace
} // namespace bc::test
