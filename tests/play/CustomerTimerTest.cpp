/*
 * Plays games in simulated time and checks that a customer's patience counter, the bar drawn from
 * it and the static LevelGenerator flags change together. The counter falls from 12 in
 * whole-second steps, so the tests stop a little past a step, at 8.1 s or 4.05 s for instance, and
 * do not read on the edge of one. Build sets up the objects and StartGame begins play; a test that
 * needs a special setting makes it before Build or between the two calls.
 */
#include "GameplayFixture.h"

#include <gmock/gmock.h>

namespace bc::test {
namespace {

using ::testing::Contains;

// The game starts at 0; the customer's bar starts 0.5 s later, so the first
// customer is due to leave at 12.5 s.
class CustomerTimerTest : public GameplayTest {
protected:
    // Joins the two calls for tests with no setting to make in between; the happy-time and Time
    // Attack tests call them separately.
    void StartCareerGame() {
        Build();
        level->StartGame();
    }
    [[nodiscard]] Image* Bar() const { return patience->gameObject()->GetComponent<Image>(); }
};

// In bar time the departure falls at 12, the next order at 12.3 and its bar at 12.7, so the looks
// at 12.15, 12.4 and 12.8 each land between two of these events.
TEST_F(CustomerTimerTest, AnUnservedCustomerLeavesAfterTwelveSecondsAndTheNextOrderFollows) {
    StartCareerGame();
    const int firstCustomer = LevelGenerator::currentCharacter;
    world.RunSeconds(0.5); // the bar starts: bar time 0
    world.RunSeconds(8.1);
    EXPECT_FALSE(LevelGenerator::isMadCustomer);
    EXPECT_NEAR(patience->counterTime, 4.0f, 0.01f);
    world.RunSeconds(1.0);
    EXPECT_TRUE(LevelGenerator::isMadCustomer) << "angry below 4 s";
    EXPECT_EQ(patience->counterTimeStart, 12.0f);
    world.RunSeconds(2.75); // bar time 11.85
    EXPECT_TRUE(LevelGenerator::customerActive);
    EXPECT_EQ(LevelGenerator::currentCharacter, firstCustomer);
    ForgetSounds();
    world.RunSeconds(0.3); // 12.15: gone
    EXPECT_THAT(Sounds(), Contains(StaticData::CustomerHappyDeparting));
    EXPECT_FALSE(LevelGenerator::isMadCustomer);
    EXPECT_FALSE(LevelGenerator::customerActive) << "the bar waits for the next customer";
    EXPECT_FLOAT_EQ(Bar()->fillAmount(), 1.0f);
    EXPECT_EQ(Bar()->color, CustomerTimer::MyGreen);
    EXPECT_EQ(LevelGenerator::currentCharacter, firstCustomer)
        << "the order follows 0.3 s after the departure";
    world.RunSeconds(0.25); // 12.4
    EXPECT_NE(LevelGenerator::currentCharacter, firstCustomer) << "a new customer with a new order";
    EXPECT_FALSE(LevelGenerator::customerActive);
    world.RunSeconds(0.4); // 12.8
    EXPECT_TRUE(LevelGenerator::customerActive) << "the new bar starts 0.7 s after the departure";
    EXPECT_FLOAT_EQ(patience->counterTime, 12.0f);
    EXPECT_EQ(LevelGenerator::score, 0) << "an order not served earns nothing";
}

TEST_F(CustomerTimerTest, TheBarEmptiesAndChangesColourSecondBySecond) {
    StartCareerGame();
    // Four steps are done: 12 - 4 = 8 s left, hence a fill of 8/12.
    world.RunSeconds(0.5 + 4.05);
    EXPECT_NEAR(Bar()->fillAmount(), 8.0f / 12.0f, 1e-4);
    EXPECT_EQ(Bar()->color, CustomerTimer::MyGreen);
    // The fifth step leaves 7 s and turns the bar yellow; four more leave 3 s, which is red.
    world.RunSeconds(1.0);
    EXPECT_EQ(Bar()->color, CustomerTimer::Yellow);
    world.RunSeconds(4.0);
    EXPECT_EQ(Bar()->color, CustomerTimer::Red);
}

TEST_F(CustomerTimerTest, AServeAtTwoSecondsLeftCalmsTheNextCustomer) {
    StartCareerGame();
    world.RunSeconds(0.5 + 10.05);
    ASSERT_NEAR(patience->counterTime, 2.0f, 0.01f);
    ASSERT_TRUE(LevelGenerator::isMadCustomer);
    ServeCurrentOrder();
    EXPECT_FALSE(LevelGenerator::isMadCustomer);
    EXPECT_FLOAT_EQ(patience->counterTime, 12.0f);
    EXPECT_FLOAT_EQ(Bar()->fillAmount(), 1.0f);
    EXPECT_EQ(Bar()->color, CustomerTimer::MyGreen);
    world.RunSeconds(3.0);
    EXPECT_FALSE(LevelGenerator::isMadCustomer);
    EXPECT_GT(patience->counterTime, 9.0f);
}

TEST_F(CustomerTimerTest, PausingStopsTheBarAndResumingContinuesWhereItStopped) {
    StartCareerGame();
    world.RunSeconds(0.5 + 5.2);
    timer->PauseGame();
    const float left = patience->counterTime;
    world.RunSeconds(4.0);
    EXPECT_FLOAT_EQ(patience->counterTime, left);
    timer->SetGameActive();
    // Five steps and 0.2 s passed before the pause. One further step fits into 1.05 s whether or
    // not that 0.2 s still counts.
    world.RunSeconds(1.05);
    EXPECT_FLOAT_EQ(patience->counterTime, left - 1.0f);
}

TEST_F(CustomerTimerTest, HappyTimeBoughtBeforePlayLetsEveryLaterCustomerWaitThirteenSeconds) {
    Build();
    LevelGenerator::happyTimePowerActive = true; // bought on the goal pop-up, after the bar was created
    level->StartGame();
    EXPECT_FLOAT_EQ(patience->counterTime, 12.0f) << "the first customer keeps 12 s";
    world.RunSeconds(0.5 + 12.05);
    EXPECT_FLOAT_EQ(patience->counterTime, 13.0f) << "the next customer waits 13 s";
    // Twelve steps of the thirteen are done, which leaves 1 s.
    world.RunSeconds(0.7 + 12.5);
    EXPECT_GT(patience->counterTime, 0.5f) << "still waiting after 12 s";
}

TEST_F(CustomerTimerTest, TimeAttackHasNoPatienceBar) {
    // Has to come before Build, because the bar is already expected to be hidden when Build
    // returns.
    GlobalVariables::GameplayMode = 2;
    Build();
    EXPECT_FALSE(patience->gameObject()->activeSelf());
    level->StartGame();
    world.RunSeconds(14.0);
    EXPECT_FALSE(LevelGenerator::customerActive);
    EXPECT_EQ(LevelGenerator::currentCharacter, -1);
}

} // namespace
} // namespace bc::test
