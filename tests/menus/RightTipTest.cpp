// The championship's countdown tip on the world chooser: the time left from
// the stored end of the last match, the end of the countdown (on the next
// frame, once per showing), the speed-up video and the offer's label.

#include "menus/RightTip.h"

#include "MenuTestSupport.h"
#include "engine/device/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizedDict.h"
#include "menus/WorldChooserMenu.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/ModAd.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/LogLines.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace bc::test {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
constexpr const char* OVER_LINE = "[RightTip] the countdown is over";

class RightTipTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ResetGlobalVariables();
        WallClock::FollowFrameClock(true);
        // Half a second in, so the frames of a step stay within their second.
        WallClock::Set(ParseIsoDateTime("2027-03-08T12:00:00").value() + std::chrono::milliseconds(500));
        GameCtrl::_modAd = std::make_unique<ModAd>(); // no client: every video is not watched
        UseUiTexts(LanguageEnum::en);
        BuildChooser();
    }
    void TearDown() override {
        GameCtrl::_modAd.reset();
        WallClock::Reset();
        LocalizedDict::Ins().UnLoad();
        Localization::Reset();
        MenuTest::TearDown();
    }

    // The world chooser's championship button with its tip, as the main
    // scene has them, the chooser closed.
    void BuildChooser() {
        chooser_ = world.CreateObject("WorldChooserMenu");
        chooser_->SetActive(false);
        chefButton_ = MakeButton(chooser_, "ChefChampionShipBtn");
        GameObject* tipObject = chefButton_->gameObject()->CreateChild("RightTip");
        tipObject->SetActive(false);
        countdown_ = tipObject->CreateChild("Timer")->AddComponent<Text>();
        countdown_->text = "00:30:00";
        speedUp_ = MakeButton(tipObject, "SpeedUpBtn");
        offer_ = speedUp_->gameObject()->CreateChild("Label")->AddComponent<Text>();
        tip_ = tipObject->AddComponent<RightTip>();
        tip_->chefChampionRemainingTimeText = countdown_;
        tip_->timeDecreaseValue = offer_;
        tip_->chefChampionBtn = chefButton_;
        tip_->decreaseTimeBtn = speedUp_;
        auto* menu = chooser_->AddComponent<WorldChooserMenu>();
        menu->chefChampionBtn = chefButton_;
        menu->RightTip = tipObject;
    }
    static Button* MakeButton(GameObject* parent, const std::string& name) {
        GameObject* o = parent->CreateChild(name);
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }

    // A match that ended that long ago (negative: ahead of the clock).
    static void MatchEnded(std::chrono::seconds ago) {
        GlobalVariables::SetIsShowRightTip(true);
        GlobalVariables::SetChampionRemainingTime(WallClock::UnixSeconds() - ago.count());
    }

    // The chooser opens; its first frame.
    void OpenChooser() {
        chooser_->SetActive(true);
        world.Step();
    }
    void CloseChooser() { chooser_->SetActive(false); }

    [[nodiscard]] bool TipShown() const { return tip_->gameObject()->activeInHierarchy(); }
    [[nodiscard]] static long OverLines() {
        const std::vector<std::string> lines = TakeLines("INFO");
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find(OVER_LINE) != std::string::npos; });
    }
    // The championship as the player finds it: rested (tip shown, button
    // off, the stored flag on) or open.
    [[nodiscard]] bool Resting() const {
        const bool resting = TipShown() && !chefButton_->interactable && GlobalVariables::isShowRightTip();
        const bool open = !TipShown() && chefButton_->interactable && !GlobalVariables::isShowRightTip();
        EXPECT_TRUE(resting || open) << "the tip, the button and the stored flag disagree";
        return resting;
    }

    GameObject* chooser_ = nullptr;
    Button* chefButton_ = nullptr;
    Button* speedUp_ = nullptr;
    Text* countdown_ = nullptr;
    Text* offer_ = nullptr;
    RightTip* tip_ = nullptr;
};

TEST_F(RightTipTest, TheCountdownShowsWhatIsLeftOfTheHalfHourSinceTheMatchEnded) {
    struct Case {
        std::chrono::seconds ago;
        const char* shown;
    };
    const Case cases[] = {
        {seconds(0), "00:30:00"},
        {seconds(1), "00:29:59"},
        {minutes(29), "00:01:00"},
        {minutes(29) + seconds(59), "00:00:01"},
        {-std::chrono::hours(24), "00:30:00"}, // a stamp ahead of a clock set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ago.count()) + " s ago");
        MatchEnded(c.ago);
        OpenChooser();
        world.Step();
        EXPECT_EQ(countdown_->text, c.shown);
        EXPECT_TRUE(Resting());
        CloseChooser();
    }
}

TEST_F(RightTipTest, TheTimeLeftIsHeldToTheCountdown) {
    struct Case {
        std::int64_t now, matchEnd;
        float span;
        int left;
    };
    for (const Case& c :
         {Case{10'000, 10'000, 1800, 1800}, Case{10'000, 7'000, 7200, 4200}, Case{10'000, 96'400, 1800, 1800},
          Case{10'000, 0, 1800, 0}, Case{10'000, 8'199, 1800, 0}}) {
        SCOPED_TRACE(std::to_string(c.now) + " " + std::to_string(c.matchEnd));
        EXPECT_EQ(RightTip::SecondsLeft(c.now, c.matchEnd, c.span), c.left);
    }
    // A longer countdown shows its hours.
    EXPECT_EQ(RightTip::CountdownText(3700), "01:01:40");
    EXPECT_EQ(RightTip::CountdownText(0), "00:00:00");
}

TEST_F(RightTipTest, AnOverCountdownHidesTheTipAndOpensTheChampionshipOnTheNextFrame) {
    MatchEnded(minutes(31));
    OpenChooser();
    EXPECT_TRUE(Resting()) << "the frame the countdown is found over";
    world.Step();
    EXPECT_FALSE(Resting());
    world.RunFrames(5);
    EXPECT_EQ(OverLines(), 1) << "the flag is written once";
}

TEST_F(RightTipTest, TheCountdownRunsOutWhileShown) {
    MatchEnded(minutes(29) + seconds(58));
    OpenChooser();
    world.Step();
    EXPECT_EQ(countdown_->text, "00:00:02");
    world.RunSeconds(1.0);
    EXPECT_EQ(countdown_->text, "00:00:01");
    EXPECT_TRUE(Resting());
    world.RunSeconds(1.0);
    EXPECT_FALSE(Resting());
}

// The end waits a frame; a chooser closed in that frame ends it when it
// shows the tip again.
TEST_F(RightTipTest, TheCountdownEndsOncePerShowing) {
    MatchEnded(minutes(31));
    OpenChooser();
    CloseChooser();
    world.RunFrames(3);
    EXPECT_TRUE(GlobalVariables::isShowRightTip());
    EXPECT_EQ(OverLines(), 0);
    OpenChooser();
    world.RunFrames(5);
    EXPECT_FALSE(Resting());
    EXPECT_EQ(OverLines(), 1);
}

TEST_F(RightTipTest, ASpeedUpVideoNotWatchedLeavesTheCountdownRunning) {
    MatchEnded(minutes(10));
    OpenChooser();
    (void)Log::TakeRecent();
    world.Service<InputSystem>().ClickButton(speedUp_);
    world.RunSeconds(1.0);
    EXPECT_TRUE(AnyLineContains(TakeLines("INFO"), "[ModAd] rewarded video requested: world_speed_up_cold"));
    EXPECT_TRUE(Resting());
    EXPECT_TRUE(tip_->isNeedContDown);
    EXPECT_EQ(countdown_->text, "00:19:59");
}

TEST_F(RightTipTest, ASpeedUpVideoWatchedOpensTheChampionshipAtOnce) {
    MatchEnded(minutes(10));
    OpenChooser();
    tip_->OnSpeedUpVideoResult(true);
    world.Step();
    EXPECT_FALSE(Resting());
    EXPECT_FALSE(tip_->isNeedContDown);

    // An answer that comes once the chooser has closed opens it too.
    CloseChooser();
    MatchEnded(minutes(10));
    OpenChooser();
    CloseChooser();
    ASSERT_FALSE(chefButton_->interactable);
    tip_->OnSpeedUpVideoResult(true);
    OpenChooser();
    EXPECT_FALSE(Resting());
}

TEST_F(RightTipTest, TheOfferSaysHowManyMinutesTheVideoTakesOff) {
    struct Case {
        LanguageEnum language;
        const char* shown;
    };
    for (const Case& c :
         {Case{LanguageEnum::en, "30 minutes less"}, Case{LanguageEnum::de, "30 Minuten weniger"}}) {
        UseUiTexts(c.language);
        MatchEnded(minutes(10));
        OpenChooser();
        EXPECT_EQ(offer_->text, c.shown);
        CloseChooser();
    }
}

} // namespace
} // namespace bc::test
