// The in-game power-up panel: making its buttons available, the stop-time
// video and the freeze it buys, the add-time button, the nudges and Time
// Attack's hidden part.

#include "play/hud/PopUpGoal.h"
#include "state/PersistentKeys.h"
#include "tests/play/PowerUpFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using L = LevelGenerator;

class PowerUpsTest : public PowerUpTest {
protected:
    // The 0.6 seconds take play past its opening, yet the clock of a one-minute level still shows
    // at least 60 afterwards, which a test below relies on. The sounds heard so far are dropped,
    // so later checks see those of the test.
    void StartPlaying() {
        Build();
        level->StartGame();
        world.RunSeconds(0.6);
        (void)Heard();
    }
};

TEST_F(PowerUpsTest, SetStopImageMakesTheButtonAvailableAndRemembersIt) {
    Build();
    // Shows that the key is absent first, so the value found below must come from the call.
    ASSERT_FALSE(PlayerPrefs::HasKey(PersistentKeys::POWER_UP_FREEZE_TIME));
    powerUps->SetStopImage();
    // The fixture's picture starts at half grey; full white is the look of an available button.
    EXPECT_EQ(powerUps->StopTimeImage->color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(powerUps->stopTimeImgBtn->interactable);
    EXPECT_FALSE(powerUps->LockedStopTime->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::POWER_UP_FREEZE_TIME), 1);
    EXPECT_FALSE(powerUps->addTimeImgBtn->interactable) << "the other button stays locked";
    EXPECT_TRUE(powerUps->LockedAddTime->gameObject()->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey(PersistentKeys::POWER_UP_ADD_TIME));
}

TEST_F(PowerUpsTest, SetAddTimeImageMakesTheButtonAvailableAndRemembersIt) {
    Build();
    powerUps->SetAddTimeImage();
    EXPECT_EQ(powerUps->AddTimeImage->color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(powerUps->addTimeImgBtn->interactable);
    EXPECT_FALSE(powerUps->LockedAddTime->gameObject()->activeSelf());
    // Closing and reopening makes the value come from disk, so it could not pass if it had been
    // set in memory alone.
    PlayerPrefs::Close(); // saved at once
    ASSERT_TRUE(PlayerPrefs::Open(data.path()));
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::POWER_UP_ADD_TIME), 1);
}

TEST_F(PowerUpsTest, TimeAttackHideHidesTheChampionshipPart) {
    Build();
    powerUps->TimeAttackHide();
    // The part is hidden through its own object. The panel stays active, so the PowerUps component
    // does not go down with it.
    EXPECT_FALSE(powerUps->ChampionshipHolder->activeSelf());
    EXPECT_TRUE(powerUps->gameObject()->activeSelf());
}

TEST_F(PowerUpsTest, TheShakesPlayOnTheirOwnButton) {
    Build();
    // The stop-time button is shaken first and the other is checked while still at rest; after
    // both shakes a mix-up of the two could not be seen.
    powerUps->ShakeStopTimeBtn();
    EXPECT_EQ(State(powerUps->StopTimeImage->gameObject()), PowerUps::SHAKE_STATE);
    EXPECT_NE(State(powerUps->AddTimeImage->gameObject()), PowerUps::SHAKE_STATE);
    powerUps->ShakeTimeAddBtn();
    EXPECT_EQ(State(powerUps->AddTimeImage->gameObject()), PowerUps::SHAKE_STATE);
}

TEST_F(PowerUpsTest, TheStopTimeButtonAsksForItsRewardedVideo) {
    StartPlaying();
    (void)Log::TakeRecent();
    // The log was emptied just before, so a match belongs to this click.
    powerUps->OnStopTimeBtnClick();
    EXPECT_TRUE(Log::RecentContains("[ModAd] rewarded video requested: stop_time_btn"));
}

TEST_F(PowerUpsTest, AStopTimeVideoClosedEarlyLeavesTheClockRunning) {
    StartPlaying();
    world.RunSeconds(1.0); // 00:59: a freeze would be granted
    const float before = timer->counterTime;
    powerUps->OnStopTimeBtnClick(); // the advert module reports it not watched
    EXPECT_FALSE(L::timeFreezeActive);
    EXPECT_TRUE(L::gameActive);
    // The clock must lose exactly the two seconds that pass; a freeze would leave it higher.
    world.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(timer->counterTime, before - 2.0f);
    EXPECT_THAT(Heard(), ::testing::Not(::testing::Contains("Audio/PowerUp")));
}

// The first second of a one-minute level shows 01:00: a watched video still freezes it.
TEST_F(PowerUpsTest, AWatchedStopTimeVideoAtAFullMinuteStillFreezes) {
    StartPlaying();
    ASSERT_GE(timer->counterTime, 60.0f);
    // Hands a watched result straight to the handler, because the advert module used here reports
    // its video as not watched.
    powerUps->OnStopTimeVideoResult(true);
    EXPECT_TRUE(L::timeFreezeActive);
}

TEST_F(PowerUpsTest, AWatchedStopTimeVideoFreezesTheClockAndThePatienceForFiveSeconds) {
    StartPlaying();
    world.RunSeconds(1.0);
    // Both clocks are read right before the freeze, since ExpectFiveSecondFreeze compares against
    // these values.
    const float clock = timer->counterTime;
    const float patienceLeft = patience->counterTime;
    powerUps->OnStopTimeVideoResult(true);
    EXPECT_THAT(Sounds(), ::testing::Contains(StaticData::PowerUp));
    ExpectFiveSecondFreeze(clock, patienceLeft);
}

// One purchase attempt: the coins, clock and video flag before the tap, then the clock and coins
// expected after it. A changed balance means the sale went through.
struct AddTimeCase {
    const char* name;
    int balance;
    float timeLeft;
    // True raises both the seconds sold, from 10 to 15, and the clock's ceiling, from 60 to 75.
    bool videoWatched;
    float timeAfter;
    int balanceAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const AddTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class AddTimeButtonTest : public PowerUpsTest, public ::testing::WithParamInterface<AddTimeCase> {};

TEST_P(AddTimeButtonTest, SellsTenSecondsForTheTunedPriceUnderItsLimits) {
    const AddTimeCase c = GetParam();
    StartPlaying();
    // The case's values are set after StartPlaying, so the start of the level and its first 0.6
    // seconds cannot change them.
    L::timeVideoWatched = c.videoWatched;
    globals->SetCoinsNumNum(c.balance);
    timer->counterTime = c.timeLeft;
    powerUps->OnAddTimeBtnClick();
    EXPECT_FLOAT_EQ(timer->counterTime, c.timeAfter);
    EXPECT_EQ(Balance(), c.balanceAfter);
    // The fixture leaves this button locked, so a refused case passes through its unchanged
    // balance, while a completed sale must leave the button interactable.
    EXPECT_TRUE(powerUps->addTimeImgBtn->interactable || c.balanceAfter == c.balance)
        << "tappable again once the purchase is applied";
}

// A sale needs 500 coins but takes 200. Without the video, 30 becomes 40, 59 + 10 = 69 is cut to
// 60, and at 60 nothing is sold. With it, 30 becomes 45, 65 + 15 = 80 is cut to 75, and at 75
// nothing is sold. The case names become test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, AddTimeButtonTest,
    ::testing::Values(AddTimeCase{"NeedsFiveHundredCoins", 499, 30.0f, false, 30.0f, 499},
                      AddTimeCase{"ThePriceIsNotTheThreshold", 300, 30.0f, false, 30.0f, 300},
                      AddTimeCase{"TenSecondsForTwoHundred", 500, 30.0f, false, 40.0f, 300},
                      AddTimeCase{"NeverPastTheStart", 500, 59.0f, false, 60.0f, 300},
                      AddTimeCase{"OnlyBelowAMinute", 500, 60.0f, false, 60.0f, 500},
                      AddTimeCase{"FifteenSecondsAfterTheStartVideo", 500, 30.0f, true, 45.0f, 300},
                      AddTimeCase{"OnlyBelowSeventyFiveAfterTheVideo", 500, 75.0f, true, 75.0f, 500},
                      // The video set the clock above its 60 s start: buying must not take it back down.
                      AddTimeCase{"AfterTheVideoABuyNeverLowersTheClock", 500, 65.0f, true, 75.0f, 300}),
    [](const ::testing::TestParamInfo<AddTimeCase>& p) { return std::string(p.param.name); });

TEST_F(PowerUpsTest, TheAddTimeButtonWithTooFewCoinsShowsTheNoMoneyFeedback) {
    StartPlaying();
    // Points the timer at the coin holder whose animator has the "NotEnoughCoins" state, so the
    // feedback has something to play on.
    timer->CoinHolderHolder = coinsHolder;
    globals->SetCoinsNumNum(100);
    timer->counterTime = 30.0f;
    powerUps->OnAddTimeBtnClick();
    EXPECT_EQ(State(coinsHolder), "NotEnoughCoins");
    EXPECT_THAT(Sounds(), ::testing::Contains(StaticData::NoMoney));
}

} // namespace
} // namespace bc::test

namespace bc::test {
namespace {

// What the level's set-up opens: the Hints offer from level 8, the stop-time
// button from level 2, the add-time button from level 21.
struct OpeningCase {
    // Goes into GlobalVariables::currentLevel; the three flags say what must be open once that
    // level has been built.
    int level;
    bool hintsOffer;
    bool stopTime;
    bool addTime;
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class LevelOpeningTest : public PowerUpTest, public ::testing::WithParamInterface<OpeningCase> {
protected:
    void SetUp() override {
        PowerUpTest::SetUp();
        // Replaces the hook set by the base fixture, so it has to call BuildPowerUpPieces itself,
        // and first, because powersHolder is null until that has run.
        preBuild = [this](LevelGenerator& l) {
            BuildPowerUpPieces();
            GameObject* offer = powersHolder->GetChild(0);
            (void)offer->GetChild(0)->AddComponent<Image>();
            // Starts disabled, so an open offer can only be the work of the level's set-up.
            offer->GetChild(0)->AddComponent<Button>()->interactable = false;
            auto* goalPopUp = powersHolder->parent()->AddComponent<PopUpGoal>();
            // This field receives the Hints offer itself, child 0 of the holder, while
            // PowersHolder receives the parent of the three offers.
            goalPopUp->HintArrowsHolder = offer;
            goalPopUp->PowersHolder = powersHolder;
            l.popUpGoal = goalPopUp;
            l.powerUps = powerUps;
        };
    }
};

TEST_P(LevelOpeningTest, OpensTheOffersAndButtonsOfItsLevel) {
    const OpeningCase c = GetParam();
    // Must come before Build(), since the set-up done there decides what to open. No game is
    // started: the checks follow directly.
    GlobalVariables::currentLevel = c.level;
    Build();
    GameObject* offer = powersHolder->GetChild(0);
    EXPECT_EQ(offer->GetChild(0)->GetComponent<Button>()->interactable, c.hintsOffer);
    // Child 3 is one of the fixture's plain parts. It is active from creation, so an open offer
    // must have switched it off.
    EXPECT_EQ(offer->GetChild(3)->activeSelf(), !c.hintsOffer) << "the lock cover";
    EXPECT_EQ(powerUps->stopTimeImgBtn->interactable, c.stopTime);
    EXPECT_EQ(powerUps->LockedStopTime->gameObject()->activeSelf(), !c.stopTime);
    EXPECT_EQ(powerUps->addTimeImgBtn->interactable, c.addTime);
    EXPECT_EQ(powerUps->LockedAddTime->gameObject()->activeSelf(), !c.addTime);
}

// The levels sit on both sides of each limit: 1 and 2 for the stop-time button, 7 and 8 for the
// Hints offer, 20 and 21 for the add-time button.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelOpeningTest,
    ::testing::Values(OpeningCase{1, false, false, false}, OpeningCase{2, false, true, false},
                      OpeningCase{7, false, true, false}, OpeningCase{8, true, true, false},
                      OpeningCase{20, true, true, false}, OpeningCase{21, true, true, true}),
    [](const ::testing::TestParamInfo<OpeningCase>& p) { return "Level" + std::to_string(p.param.level); });

} // namespace
} // namespace bc::test
