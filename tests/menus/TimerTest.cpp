// The older championship lock-out of the mode-selection screen: the two-hour
// countdown carried across restarts by the stored seconds left and the time
// of leaving, its text, its per-second count, and what it stores at quit.

#include "menus/Timer.h"

#include "MenuTestSupport.h"
#include "engine/device/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/LocalDateTime.h"
#include "state/PersistentKeys.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/LogLines.h"

#include <chrono>
#include <optional>

namespace bc::test {
namespace {

namespace Keys = PersistentKeys;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color LOCKED_BLUE{0.4f, 0.5f, 1.0f, 1.0f};

class TimerTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ResetGlobalVariables();
        // Dates move only with the frames.
        WallClock::FollowFrameClock(true);
        // Half a second in, so the frames of a step stay within their second.
        WallClock::Set(ParseIsoDateTime("2027-03-08T12:00:00").value() + std::chrono::milliseconds(500));
    }
    void TearDown() override {
        WallClock::Reset();
        MenuTest::TearDown();
    }

    // What an earlier run left: the lock-out's seconds and when it quit.
    static void Left(float secondsLeft, std::chrono::seconds ago) {
        PlayerPrefs::SetFloat(Keys::CHEF_TIMER, secondsLeft);
        PlayerPrefs::SetString(Keys::VREME_QUIT,
                               LocalDateTime::FromTimePoint(WallClock::Now() - ago).Format());
    }

    // The mode screen's part of the lock-out: the countdown label, the
    // "Available" sign and the championship entry with its tinted image,
    // locked as the scene has them; the frame it starts.
    Timer* OpenModeScreen() {
        if (screen_ != nullptr) world.Destroy(screen_);
        screen_ = world.CreateObject("ModeSelection");
        screen_->SetActive(false);
        available_ = screen_->CreateChild("Available");
        GameObject* chef = screen_->CreateChild("ChefDeselected");
        chef->AddComponent<Image>();
        chefButton_ = chef->AddComponent<Button>();
        chefButton_->interactable = false;
        chefBlue_ = chef->CreateChild("ChefBlue")->AddComponent<Image>();
        chefBlue_->color = LOCKED_BLUE;
        label_ = screen_->CreateChild("TimerText")->AddComponent<Text>();
        label_->text = "02:00:00";
        auto* timer = screen_->AddComponent<Timer>();
        timer->timerText = label_;
        timer->Available = available_;
        timer->ChefDeselected = chef;
        screen_->SetActive(true);
        world.Step();
        return timer;
    }

    [[nodiscard]] std::string Shown() const { return label_->text; }
    [[nodiscard]] bool Unlocked() const {
        const bool all = !available_->activeSelf() && chefButton_->interactable && chefBlue_->color == WHITE;
        const bool none =
            available_->activeSelf() && !chefButton_->interactable && chefBlue_->color == LOCKED_BLUE;
        EXPECT_TRUE(all || none) << "the lock-out is lifted in part";
        return all;
    }
    [[nodiscard]] static int Played() { return PlayerPrefs::GetInt(Keys::CHEF_PLAYED, -1); }

    GameObject* screen_ = nullptr;
    GameObject* available_ = nullptr;
    Button* chefButton_ = nullptr;
    Image* chefBlue_ = nullptr;
    Text* label_ = nullptr;
};

TEST_F(TimerTest, TheTextShowsTheHoursMinutesAndSecondsLeft) {
    struct Case {
        float left;
        const char* shown;
    };
    for (const Case& c : {Case{3630, "01:00:30"}, Case{5000, "01:23:20"}, Case{7200, "02:00:00"},
                          Case{59, "00:00:59"}, Case{60, "00:01:00"}}) {
        SCOPED_TRACE(c.left);
        Left(c.left, seconds(0));
        OpenModeScreen();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FALSE(Unlocked());
        EXPECT_EQ(Played(), 0);
    }
}

TEST_F(TimerTest, TheCountGoesOnceASecondAndUnlocksAtZero) {
    Left(2, seconds(0));
    OpenModeScreen();
    EXPECT_EQ(Shown(), "00:00:02");
    world.RunSeconds(1.05);
    EXPECT_EQ(Shown(), "00:00:01");
    EXPECT_FALSE(Unlocked());
    world.RunSeconds(1.0);
    EXPECT_EQ(Shown(), "00:00:00");
    EXPECT_TRUE(Unlocked());
    world.RunSeconds(2.0);
    EXPECT_EQ(Shown(), "00:00:00");
    EXPECT_EQ(Timer::counterTime, 0.0f);
}

TEST_F(TimerTest, AddedTimeGivesBackAtMostWhatTheCountStartedWithAndTakingItAllUnlocks) {
    Left(5000, seconds(0));
    Timer* timer = OpenModeScreen();
    world.RunSeconds(10.05);
    EXPECT_EQ(Shown(), "01:23:10");
    timer->AddOrRemoveTime(60);
    EXPECT_EQ(Shown(), "01:23:20");
    timer->AddOrRemoveTime(-1000);
    EXPECT_EQ(Shown(), "01:06:40");
    EXPECT_FALSE(Unlocked());
    timer->AddOrRemoveTime(-5000);
    EXPECT_EQ(Shown(), "00:00:00");
    EXPECT_TRUE(Unlocked());
}

TEST_F(TimerTest, TheTimeAwayCountsAgainstTheLockOutAtStart) {
    struct Case {
        std::optional<float> left; // none: no lock-out was ever stored
        std::chrono::seconds ago;
        const char* shown; // null: unlocked
        int played;
    };
    const Case cases[] = {
        {7200, minutes(30), "01:30:00", 0},
        {7200, hours(3), nullptr, 1},
        {7200, hours(2), nullptr, 1},
        {std::nullopt, seconds(0), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left.value_or(-1)) + " left " + std::to_string(c.ago.count()) +
                     " s ago");
        PlayerPrefs::DeleteKey(Keys::CHEF_TIMER);
        PlayerPrefs::DeleteKey(Keys::CHEF_PLAYED);
        if (c.left) Left(*c.left, c.ago);
        OpenModeScreen();
        EXPECT_EQ(Unlocked(), c.shown == nullptr);
        if (c.shown != nullptr) {
            EXPECT_EQ(Shown(), c.shown);
        }
        EXPECT_EQ(Played(), c.played);
    }
}

// A clock set back (the leaving time ahead of now) and a damaged value must
// not lock the mode for longer than the lock-out lasts.
TEST_F(TimerTest, TheLockOutIsHeldToTwoHours) {
    struct Case {
        float left;
        std::chrono::seconds ago;
        const char* shown;
    };
    for (const Case& c : {Case{7200, -hours(24), "02:00:00"}, Case{600, -hours(24), "00:10:00"},
                          Case{90000, seconds(0), "02:00:00"}}) {
        SCOPED_TRACE(std::to_string(c.left) + " left " + std::to_string(c.ago.count()) + " s ago");
        Left(c.left, c.ago);
        OpenModeScreen();
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(TimerTest, AnUnreadableLeavingTimeCountsAsNoTimeAway) {
    for (const char* stored : {"07.03.2027 20:00:00", ""}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetFloat(Keys::CHEF_TIMER, 1000);
        PlayerPrefs::SetString(Keys::VREME_QUIT, stored);
        (void)Log::TakeRecent();
        OpenModeScreen();
        EXPECT_EQ(Shown(), "00:16:40");
        EXPECT_TRUE(AnyLineContains(TakeLines("WARN"), "is not a date and time; counting no time away"));
    }
}

// The quit stores what the count has reached, and the next start counts on
// from there: a run no longer re-arms the whole two hours.
TEST_F(TimerTest, TheQuitStoresWhatTheCountReached) {
    GameObject* keeper = world.CreateObject("GlobalVariables");
    keeper->AddComponent<GlobalVariables>();
    world.DontDestroyOnLoad(keeper);
    Left(5000, seconds(0));
    OpenModeScreen();
    world.RunSeconds(10.05);
    world.Quit();
    EXPECT_EQ(PlayerPrefs::GetFloat(Keys::CHEF_TIMER, -1), 4990.0f);

    // A later start, an hour after that quit.
    ResetGlobalVariables();
    WallClock::Advance(hours(1));
    OpenModeScreen();
    EXPECT_EQ(Shown(), "00:23:10");
}

} // namespace
} // namespace bc::test
