/*
 * Runs a level's clock inside a simulated world and checks what follows from it: the text shown,
 * the stars earned, the result menus, the time power-ups and the advert at the end of a game. The
 * tests build a scene, start the level and advance time with RunSeconds, often writing the score
 * and the seconds left straight into the game so that a chosen ending is a tick or two away. What
 * happened is then read back from the menus, the star list, the stored preferences, the coin
 * balance and the log. Many of the waits are picked to land just before or after a clock tick, so
 * their sizes matter.
 */
#include "GameplayFixture.h"
#include "engine/anim/Animator.h"
#include "engine/device/WallClock.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "state/PersistentKeys.h"

#include <gmock/gmock.h>

namespace bc::test {
namespace {

using ::testing::Contains;

TEST(LevelTimerText, ShowsMinutesAndSecondsUntilTheTimeIsUp) {
    // Fractions are cut off, not rounded: 10.7 s reads "00:10". Both parts are padded to two
    // digits, so 605 s, which is 10 * 60 + 5, reads "10:05".
    const std::pair<float, const char*> cases[] = {{59.0f, "00:59"},  {60.0f, "01:00"}, {75.0f, "01:15"},
                                                   {605.0f, "10:05"}, {9.0f, "00:09"},  {1.0f, "00:01"},
                                                   {10.7f, "00:10"},  {600.0f, "10:00"}};
    for (const auto& [time, text] : cases)
        EXPECT_EQ(LevelTimer::ClockText(time), std::string(text)) << time;
    // Below one whole second there is no text at all; 0.9 is treated like 0 and like a negative
    // time.
    EXPECT_EQ(LevelTimer::ClockText(0.0f), std::nullopt);
    EXPECT_EQ(LevelTimer::ClockText(0.9f), std::nullopt);
    EXPECT_EQ(LevelTimer::ClockText(-1.0f), std::nullopt);
}

TEST(LevelTimerStars, ThresholdsOfGoalsOneHundredAndTwentyFive) {
    struct Case {
        int score, goal, stars;
    };
    // The cases sit on both sides of each boundary. They fit limits at 110 % and 130 % of the goal
    // that must be exceeded: 110 of 100 is still one star and 111 is two. For a goal of 25 the
    // limits are 27.5 and 32.5, so 27 gives one star, 28 and 32 give two, and 33 gives three.
    const Case cases[] = {{100, 100, 1}, {110, 100, 1}, {111, 100, 2}, {130, 100, 2},
                          {131, 100, 3}, {400, 100, 3}, {25, 25, 1},   {27, 25, 1},
                          {28, 25, 2},   {32, 25, 2},   {33, 25, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelTimer::StarsFor(c.score, c.goal), c.stars) << c.score << " of " << c.goal;
}

// Plays a level to its end with a chosen score, so that each test can look at the menus, the stars
// and the stored progress that result.
class LevelResultTest : public GameplayTest {
protected:
    // Level 1 of the first world with a goal of 100, the clock at `left` seconds.
    void PlayUntilTimeUp(int finalScore) {
        Build();
        level->StartGame();
        // The clock starts 0.5 s after StartGame and first ticks at 1.5 s, so at 0.6 s the level
        // is running and no second has been taken off yet.
        world.RunSeconds(0.6);
        LevelGenerator::score = finalScore;
        // Two seconds left run out at the ticks at 1.5 s and 2.5 s. The next wait ends at 2.6 s,
        // after the end of the game but before the result, which comes at 3.0 s.
        timer->counterTime = 2.0f;
        world.RunSeconds(2.0);
        // A failed ASSERT leaves only this helper; the calling test still goes on to its own
        // checks.
        ASSERT_FALSE(LevelGenerator::gameActive) << "the time is up";
        world.RunSeconds(0.6);
    }
    [[nodiscard]] static std::string Stored() { return PlayerPrefs::GetString(PersistentKeys::ALL_LEVELS); }
    [[nodiscard]] bool StarHolderShown(int n) const {
        return winMenu->Find("AnimationHolder/Star" + std::to_string(n) + "Holder")->activeSelf();
    }
};

TEST_F(LevelResultTest, NinetyNineOfAHundredLosesAndRecordsNothing) {
    // The whole stored string is compared afterwards, so a loss that changed the record of another
    // level would be noticed too.
    const std::string before = Stored();
    PlayUntilTimeUp(99);
    EXPECT_TRUE(loseMenu->activeSelf());
    EXPECT_FALSE(winMenu->activeSelf());
    EXPECT_FALSE(LevelGenerator::winGame);
    EXPECT_EQ(Stored(), before);
    // "0" stands for an open level without stars and "-1" for one that is still closed, so after a
    // loss level 1 stays open and level 2 stays shut.
    EXPECT_EQ(globals->world1Stars[0], "0");
    EXPECT_EQ(globals->world1Stars[1], "-1");
    EXPECT_EQ(loseMenu->Find("AnimationHolder/GoalFinalLoseText")->GetComponent<Text>()->text,
              "<color=#ff0000ff>99</color>/100");
    EXPECT_THAT(Sounds(), Contains(StaticData::Lose));
}

TEST_F(LevelResultTest, AWonLevelIsRecordedWithItsStarsAndOpensTheNextLevel) {
    PlayUntilTimeUp(120);
    EXPECT_TRUE(winMenu->activeSelf());
    EXPECT_TRUE(LevelGenerator::winGame);
    EXPECT_TRUE(StarHolderShown(2));
    EXPECT_FALSE(StarHolderShown(3)) << "two stars";
    EXPECT_EQ(globals->world1Stars[0], "2");
    EXPECT_EQ(globals->world1Stars[1], "0") << "the next level is open";
    const std::string stored = Stored();
    // The stored form joins the levels with "!": two stars for level 1, level 2 open without
    // stars, level 3 still closed.
    EXPECT_TRUE(stored.starts_with("2!0!-1")) << stored;
    EXPECT_EQ(winMenu->Find("AnimationHolder/GoalFinalWinText")->GetComponent<Text>()->text,
              "<color=#00ff00ff>120</color>/100");
    // No order was served in this test. The 120 can only come from the score that was written in,
    // which the result screen has to bring into line with the coins.
    EXPECT_EQ(winMenu->Find("AnimationHolder/IngredientsScoreWinText")->GetComponent<Text>()->text, "120")
        << "order coins reconciled with the score";
}

TEST_F(LevelResultTest, OneStarHidesTheSecondAndThirdStars) {
    // Exactly the goal is enough to win, and it is the lowest score that does.
    PlayUntilTimeUp(100);
    EXPECT_TRUE(StarHolderShown(1));
    EXPECT_FALSE(StarHolderShown(2));
    EXPECT_FALSE(StarHolderShown(3));
    EXPECT_EQ(globals->world1Stars[0], "1");
}

TEST_F(LevelResultTest, ServedCoinsAndCollectedTipsAreCreditedAndSummed) {
    // With a goal of 4, a single burger is enough to win the level.
    MakeLevels({4});
    Build();
    const int before = Balance();
    level->StartGame();
    world.RunSeconds(0.6);
    // Replaces the drawn order with a known one, so that the taps on the next line match it layer
    // by layer. The empty second list means no side foods.
    SetOrder({1, 4, 3, 2}, {});
    TapBurger({1, 4, 3, 2});
    TipsCollect* tip = tips->GetChild(0)->GetComponent<TipsCollect>();
    tip->Collect();
    tip->gameObject()->GetChild(0)->GetComponent<AnimEvents>()->AddTips();
    // The 9 coins are 4 for the burger and 5 for the tip, the same two parts that the result
    // screen lists separately below.
    EXPECT_EQ(Balance(), before + 9);
    // The next tick ends the game. It is at most 1 s away and the result follows 0.5 s later, so
    // 1.7 s covers both.
    timer->counterTime = 1.0f;
    world.RunSeconds(1.7);
    ASSERT_TRUE(winMenu->activeSelf());
    EXPECT_EQ(winMenu->Find("AnimationHolder/IngredientsScoreWinText")->GetComponent<Text>()->text, "4");
    EXPECT_EQ(winMenu->Find("AnimationHolder/TipsScoreWinText")->GetComponent<Text>()->text, "5");
    EXPECT_EQ(globals->world1Stars[0], "3") << "9 of 4";
    EXPECT_EQ(Balance(), before + 9) << "the result itself pays nothing more";
}

TEST_F(LevelResultTest, TheClockTicksOncePerSecondAndEndsTheGameAtZero) {
    // Has to be set before Build, because the clock already shows the level time before the game
    // starts.
    levelTime = 12.0f;
    Build();
    EXPECT_EQ(timer->timerText->text, "00:12");
    level->StartGame();
    // 0.5 s of delay plus one second brings the first tick; the extra 0.05 s keeps the check clear
    // of the exact moment of the tick.
    world.RunSeconds(0.5 + 1.05);
    EXPECT_EQ(timer->timerText->text, "00:11");
    // The ring shows the share of time left, here 11 of 12 seconds or about 0.917.
    EXPECT_NEAR(timer->gameObject()->GetComponent<Image>()->fillAmount(), 11.0f / 12.0f, 1e-4);
    world.RunSeconds(10.0);
    EXPECT_EQ(timer->timerText->text, "00:01");
    EXPECT_TRUE(LevelGenerator::gameActive);
    world.RunSeconds(1.0);
    // ClockText returns nothing for zero, so this text has to be set by the end of the game and
    // not by that function.
    EXPECT_EQ(timer->timerText->text, "00:00");
    EXPECT_FALSE(LevelGenerator::gameActive);
    EXPECT_FALSE(ingredients->GetChild(0)->GetChild(0)->GetComponent<Button>()->interactable)
        << "the shelves are untappable once the time is up";
    EXPECT_FALSE(loseMenu->activeSelf()) << "the result comes 0.5 s later";
    world.RunSeconds(0.55);
    EXPECT_TRUE(loseMenu->activeSelf());
}

// An order that was already scheduled when the time runs out must not make the ingredients
// tappable again.
TEST_F(LevelResultTest, AnOrderDueAfterTheEndLeavesTheShelvesShut) {
    Build();
    level->StartGame();
    world.RunSeconds(1.2); // the clock's next tick is at 1.5 s
    timer->counterTime = 1.0f;
    ServeCurrentOrder(); // the next order is due at 1.7 s
    // Stops at 1.6 s, between the last tick at 1.5 s and the order due at 1.7 s.
    world.RunSeconds(0.4);
    ASSERT_FALSE(LevelGenerator::gameActive) << "the time ran out in between";
    // Now at 1.8 s, so the moment of the pending order has passed and the shelves must still be
    // shut.
    world.RunSeconds(0.2);
    const int scoreAtEnd = LevelGenerator::score;
    for (const auto& slot : ingredients->children())
        EXPECT_FALSE(slot->GetChild(0)->GetComponent<Button>()->interactable) << slot->name;
    world.RunSeconds(0.5);
    EXPECT_EQ(LevelGenerator::score, scoreAtEnd);
}

TEST_F(LevelResultTest, PausingStopsTheClockAndResumingRestartsIt) {
    Build();
    level->StartGame();
    // Ticks fall at 1.5, 2.5 and 3.5 s, so the pause comes just after the third one.
    world.RunSeconds(0.5 + 3.05);
    timer->PauseGame();
    const float left = timer->counterTime;
    world.RunSeconds(5.0);
    EXPECT_FLOAT_EQ(timer->counterTime, left);
    timer->SetGameActive();
    // Exactly one tick must follow the resume: the 5 s spent paused are not caught up.
    world.RunSeconds(1.05);
    EXPECT_FLOAT_EQ(timer->counterTime, left - 1.0f);
}

// ---- Buying time, freezing it, and the nudges near the end ----

class TimePowerTest : public GameplayTest {
protected:
    // Leaves the level running with its first tick still 0.9 s away, so a test can set the clock
    // and use a power-up before a second is taken off.
    void StartPlaying() {
        Build();
        level->StartGame();
        world.RunSeconds(0.6);
    }
};

TEST_F(TimePowerTest, ExtraTimeNeedsFiveHundredCoinsAndChargesTheTunedPrice) {
    StartPlaying();
    timer->counterTime = 30.0f;
    // Two amounts matter here: the balance must reach 500, but only 200 is taken. 300 coins would
    // cover the price and are still refused, while exactly 500 is accepted and leaves 300.
    globals->SetCoinsNumNum(300);
    timer->AddTime();
    EXPECT_FLOAT_EQ(timer->counterTime, 30.0f) << "300 coins are not enough, although the price is 200";
    EXPECT_EQ(Balance(), 300);
    EXPECT_THAT(Sounds(), Contains(StaticData::NoMoney));
    globals->SetCoinsNumNum(500);
    timer->AddTime();
    EXPECT_FLOAT_EQ(timer->counterTime, 40.0f);
    EXPECT_EQ(Balance(), 300);
    // The new balance is also written to the preferences at once, not only kept in memory.
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::COINS), 300);
    EXPECT_EQ(timer->timerText->text, "00:40");
}

TEST_F(TimePowerTest, ExtraTimeIsOnlySoldBelowOneMinuteAndNeverPassesTheStart) {
    StartPlaying();
    globals->SetCoinsNumNum(2000);
    timer->counterTime = 60.0f;
    timer->AddTime();
    EXPECT_FLOAT_EQ(timer->counterTime, 60.0f);
    EXPECT_EQ(Balance(), 2000) << "nothing happens at a full minute";
    // 55 + 10 would be 65, so the clock stops at 60. The full 200 coins are charged although only
    // 5 s are gained.
    timer->counterTime = 55.0f;
    timer->AddTime();
    EXPECT_FLOAT_EQ(timer->counterTime, 60.0f) << "capped at the clock's start";
    EXPECT_EQ(Balance(), 1800);
}

TEST_F(TimePowerTest, AFreezeStopsTheClockAndThePatienceForFiveSeconds) {
    StartPlaying();
    world.RunSeconds(2.0);
    // Both counters are read before the freeze begins, since these are the values they have to
    // hold while it lasts.
    const float clock = timer->counterTime;
    const float patienceLeft = patience->counterTime;
    timer->TimeFreeze();
    ExpectFiveSecondFreeze(clock, patienceLeft);
}

TEST_F(TimePowerTest, TheFreezeWaitsForThePausePanelToClose) {
    StartPlaying();
    timer->TimeFreeze();
    timer->PauseGame();
    // The 5 s freeze runs out while the panel is open. Its end must not restart the game behind
    // the panel.
    world.RunSeconds(7.0);
    EXPECT_FALSE(LevelGenerator::gameActive);
    timer->SetGameActive();
    // One frame after the resume is enough for the game to be running with the freeze over.
    world.Step();
    EXPECT_TRUE(LevelGenerator::gameActive);
    EXPECT_FALSE(LevelGenerator::timeFreezeActive);
}

TEST_F(TimePowerTest, BothTimeButtonsShakeWhileTenCoinsShortNearTheEndFromLevelTwentyOne) {
    GlobalVariables::currentLevel = 25;
    StartPlaying();
    GameObject* stop = world.CreateObject("StopTimeImage");
    GameObject* add = world.CreateObject("AddTimeImage");
    for (GameObject* button : {stop, add})
        button->AddComponent<Animator>()->SetControllerPath("Animations/Gameplay/PowerUpButton");
    timer->StopTimeImageBtn = stop;
    timer->AddTimeImageBtn = add;
    world.Step();
    // The goal is 100, so 90 is exactly 10 short and still earns the nudge, while the 91 set
    // further down does not.
    LevelGenerator::score = 90;
    timer->counterTime = 15.0f;
    world.RunSeconds(1.0); // 14 s left, 10 short
    EXPECT_EQ(stop->GetComponent<Animator>()->currentStateName(), "ScaleZoomOut");
    EXPECT_EQ(add->GetComponent<Animator>()->currentStateName(), "ScaleZoomOut");
    world.RunSeconds(0.6); // back to rest
    LevelGenerator::score = 91;
    // The next tick falls inside this wait, with 13 s left, so the nudge had its chance and was
    // held back by the score alone.
    world.RunSeconds(0.5);
    EXPECT_NE(stop->GetComponent<Animator>()->currentStateName(), "ScaleZoomOut") << "9 short: no nudge";
}

// ---- The end-of-game advert ----

class GameEndAdvertTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Build();
        // Pins the date so that the stored day can be compared as text. Months and days are stored
        // without leading zeros.
        WallClock::Set(std::chrono::system_clock::from_time_t(1800000000)); // 2027-01-15
    }
    void TearDown() override {
        // The pinned time is process-wide and would leak into later tests if it were not reset.
        WallClock::Reset();
        GameplayTest::TearDown();
    }
    // The log is the evidence for a request. It is emptied first, or a request from an earlier
    // call would count for this one.
    bool EndShowsAdvert() {
        (void)Log::TakeRecent();
        timer->GameEndShowInter();
        return Log::RecentContains("[ModAd] interstitial requested: game_end_inter");
    }
};

TEST_F(GameEndAdvertTest, TheFirstThreeGamesEverPassWithoutAnAdvert) {
    globals->openGameNum->SetValue(3);
    // Today's date is stored so that the new-day rule cannot be the reason for the refusal; the
    // count of 3 has to be.
    PlayerPrefsAES::SetString(PersistentKeys::LAST_SAVED_TIME, "2027-1-15");
    EXPECT_FALSE(EndShowsAdvert());
}

TEST_F(GameEndAdvertTest, TheFifthGameOnTheSameDayShowsTheAdvertAndTheNextDaysFirstDoesNot) {
    globals->openGameNum->SetValue(5);
    EXPECT_TRUE(EndShowsAdvert()) << "no date stored yet: not a new day";
    EXPECT_EQ(PlayerPrefsAES::GetString(PersistentKeys::LAST_SAVED_TIME), "2027-1-15");
    EXPECT_TRUE(EndShowsAdvert()) << "same day, fifth game";
    WallClock::Advance(std::chrono::hours(24));
    EXPECT_FALSE(EndShowsAdvert()) << "the first game end of a new day";
    EXPECT_EQ(PlayerPrefsAES::GetString(PersistentKeys::LAST_SAVED_TIME), "2027-1-16");
    // The stored date is today's again, so the date alone would allow the advert. The new-day flag
    // set by the call before still blocks it.
    EXPECT_FALSE(EndShowsAdvert()) << "the flag stays set for the scene";
}

TEST_F(GameEndAdvertTest, AnUnreadableDateIsIgnoredAndOverwritten) {
    globals->openGameNum->SetValue(5);
    // Text that is no date is treated like no date at all: it does not count as a new day, and
    // today's date replaces it.
    PlayerPrefsAES::SetString(PersistentKeys::LAST_SAVED_TIME, "yesterday");
    EXPECT_TRUE(EndShowsAdvert());
    EXPECT_EQ(PlayerPrefsAES::GetString(PersistentKeys::LAST_SAVED_TIME), "2027-1-15");
}

TEST(ModAdRequests, ARewardedVideoIsReportedNotWatchedWithoutTheAdvertClient) {
    (void)Log::TakeRecent();
    ModAd ads;
    // Starts empty so that a callback that never ran differs from one that reported false. The
    // check right after the call also needs the callback to run before ShowVideo returns.
    std::optional<bool> watched;
    ads.ShowVideo("stop_time_btn", [&watched](bool w) { watched = w; });
    EXPECT_EQ(watched, false);
    EXPECT_TRUE(Log::RecentContains("[ModAd] rewarded video requested: stop_time_btn"));
}

} // namespace
} // namespace bc::test
