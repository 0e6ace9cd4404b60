// The daily reward pop-up of the main menu: the streak counted from the day
// the player last left, what Collect pays, and the leaving time written when
// the game is paused.

#include "menus/DailyRewards.h"

#include "MenuTestSupport.h"
#include "engine/anim/AnimTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/device/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizationTypes.h"
#include "framework/localization/LocalizedDict.h"
#include "presentation/RegisterPresentationTypes.h"
#include "state/LocalDateTime.h"
#include "state/PersistentKeys.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/LogLines.h"

namespace bc::test {
namespace {

namespace Keys = PersistentKeys;
constexpr const char* POP_UP = "/Canvas/PopUps/DailyReward";
// Ends in a slash, so the name of a day object can follow directly.
constexpr const char* DAYS = "/Canvas/PopUps/DailyReward/AnimationHolder/Body/DaysHolder/";

// The stored text of a local time, as the game writes it when it is left.
std::string LeavingText(const char* localIso) {
    return LocalDateTime::FromTimePoint(ParseIsoDateTime(localIso).value()).Format();
}

// Opens the main menu at a chosen local time and reads back what the pop-up did: the stored streak
// day, the day that is lit and the animation states.
class DailyRewardsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ResetGlobalVariables();
        // The pop-up is built from a prefab file, so the component types it names have to be
        // registered before OpenMainMenuAt() instantiates it.
        RegisterUiTypes();
        RegisterAnimTypes();
        RegisterLocalizationTypes();
        RegisterPresentationTypes();
        InstallSceneLoader(world);
        // Dates move only when the test moves them.
        WallClock::FollowFrameClock(true);
        globals = BuildGlobals();
        UseUiTexts(LanguageEnum::en);
    }
    void TearDown() override {
        // The clock and the language tables are shared by the whole process; left as they are,
        // they would carry this test's date and language into the next one.
        WallClock::Reset();
        LocalizedDict::Ins().UnLoad();
        Localization::Reset();
        MenuTest::TearDown();
    }

    // The main menu on that local date and time, with the pop-up where the
    // scene has it; the frame after it starts.
    void OpenMainMenuAt(const char* localIso) {
        // Set before the scene loads, because the pop-up compares today's date with the leaving
        // time as it starts.
        WallClock::Set(ParseIsoDateTime(localIso).value());
        LoadScene("MainScene", [](GameObject& c, MenuManager&) {
            ASSERT_NE(Instantiate("Prefabs/Menus/DailyReward", c.Find("PopUps")), nullptr);
        });
        // Each opening makes a new pop-up, so the pointer is fetched again here; one kept from an
        // earlier opening would refer to an object of the old scene.
        rewards = Find(POP_UP)->GetComponent<DailyRewards>();
    }

    void LeftAt(const char* localIso) { PlayerPrefs::SetString(Keys::VREME_QUIT, LeavingText(localIso)); }

    // Gives -1 when no day is stored, which keeps that apart from the stored 0 of a first start.
    [[nodiscard]] int StoredDay() const { return PlayerPrefs::GetInt(Keys::LEVEL_REWARD, -1); }
    [[nodiscard]] bool Lit(int day) const {
        // A day counts as lit at exactly full alpha; anything fainter is unlit.
        return Find(DAYS + ("Day" + std::to_string(day)) + "/Image")->GetComponent<Image>()->color.a == 1.0f;
    }
    // The day objects that play "DailyRewardDay".
    [[nodiscard]] std::vector<std::string> PlayingDays() const {
        std::vector<std::string> playing;
        // Day1 and DayOne are separate objects for the same streak day. DayOne plays after a
        // broken streak, Day1 when an unbroken one begins a new round.
        for (const char* day : {"Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "DayOne"})
            if (StateOf(std::string(DAYS) + day) == "DailyRewardDay") playing.emplace_back(day);
        return playing;
    }
    [[nodiscard]] std::string PopUpState() const { return StateOf(POP_UP); }

    void TapCollect() {
        world.Service<InputSystem>().ClickButton(
            Find(std::string(POP_UP) + "/AnimationHolder/Body/CollectButton")->GetComponent<Button>());
        world.Step();
    }

    GlobalVariables* globals = nullptr;
    DailyRewards* rewards = nullptr;
};

TEST_F(DailyRewardsTest, TheStreakCountsCalendarDaysBetweenLeavingAndOpening) {
    struct Case {
        const char* left;
        const char* opened;
        int dayBefore;
        int dayAfter;
        const char* shownOn; // null: no pop-up
    };
    // What counts is the calendar date, not the hours: 23:30 to 00:30 is a day, 08:00 to 21:00 on
    // one date is none. From 28 February to 1 March is one day in 2027, so 2 becomes 3, but in
    // 2028 the 29th lies between and the streak falls back to 1. A leaving time later than the
    // opening, as in the last case, changes nothing.
    const Case cases[] = {
        {"2027-01-31T20:00", "2027-02-01T09:00", 2, 3, "Day3"},
        {"2027-02-28T20:00", "2027-03-01T09:00", 2, 3, "Day3"},
        {"2027-02-27T20:00", "2027-03-01T09:00", 4, 1, "DayOne"},
        {"2027-03-05T20:00", "2027-03-08T09:00", 3, 1, "DayOne"},
        {"2028-02-28T20:00", "2028-02-29T09:00", 1, 2, "Day2"},
        {"2028-02-28T20:00", "2028-03-01T09:00", 1, 1, "DayOne"}, // 29 February in between
        {"2026-12-31T23:30", "2027-01-01T00:30", 5, 6, "Day6"},
        {"2026-11-30T20:00", "2027-01-01T09:00", 3, 1, "DayOne"},
        {"2026-01-31T20:00", "2027-01-01T09:00", 3, 1, "DayOne"}, // a year and a day
        {"2027-03-31T20:00", "2027-05-01T09:00", 3, 1, "DayOne"}, // April in between
        {"2027-03-07T20:00", "2027-03-08T09:00", 9, 1, "Day1"},   // a damaged day starts again
        {"2027-03-08T08:00", "2027-03-08T21:00", 3, 3, nullptr},
        {"2027-03-09T08:00", "2027-03-08T21:00", 3, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " -> " + c.opened);
        // The cases share one store, so the mark of the case before has to go, or it would take
        // part in the next decision.
        PlayerPrefs::DeleteKey(Keys::LEVEL_REWARD_COUNTED);
        PlayerPrefs::SetInt(Keys::LEVEL_REWARD, c.dayBefore);
        LeftAt(c.left);
        OpenMainMenuAt(c.opened);
        EXPECT_EQ(StoredDay(), c.dayAfter);
        // LevelReward is static and outlives each scene, so every case checks that it agrees with
        // the stored day.
        EXPECT_EQ(DailyRewards::LevelReward, c.dayAfter);
        if (c.shownOn != nullptr) {
            EXPECT_EQ(PopUpState(), "DailyRewardArrival");
            EXPECT_EQ(PlayingDays(), std::vector<std::string>{c.shownOn});
            // Looks at the numbered day: after a broken streak Day1 is lit while DayOne plays.
            EXPECT_TRUE(Lit(c.dayAfter));
        } else {
            EXPECT_EQ(PopUpState(), "DailyRewardHidden");
            EXPECT_EQ(PlayingDays(), std::vector<std::string>{});
            EXPECT_FALSE(PlayerPrefs::HasKey(Keys::LEVEL_REWARD_COUNTED));
        }
    }
}

TEST_F(DailyRewardsTest, TheFirstStartShowsNothingAndStartsTheStreakAtZero) {
    const int balance = globals->coinsNumNum();
    // No leaving time has been stored, which is what makes this a first start.
    OpenMainMenuAt("2027-03-08T09:00");
    EXPECT_TRUE(PlayerPrefs::HasKey(Keys::LEVEL_REWARD));
    EXPECT_EQ(StoredDay(), 0);
    EXPECT_EQ(PopUpState(), "DailyRewardHidden");
    world.Step();
    EXPECT_EQ(Find(POP_UP)->rectTransform.localScale.x, 0.0f) << "resting out of sight";
    // Called directly, since the button is scaled away with the pop-up. The second that follows
    // gives a late payment time to show before the balances are compared.
    rewards->Collect();
    world.RunSeconds(1.0);
    EXPECT_EQ(globals->coinsNumNum(), balance) << "nothing to collect";
}

TEST_F(DailyRewardsTest, AnUnreadableLeavingTimeShowsNothingAndKeepsTheStreak) {
    PlayerPrefs::SetInt(Keys::LEVEL_REWARD, 4);
    PlayerPrefs::SetString(Keys::VREME_QUIT, "07.03.2027 20:00:00");
    OpenMainMenuAt("2027-03-08T09:00");
    // An unreadable time does not tell whether a day was skipped, so the streak stays at 4 and
    // does not fall back to 1.
    EXPECT_EQ(StoredDay(), 4);
    EXPECT_EQ(PopUpState(), "DailyRewardHidden");
    EXPECT_TRUE(Logged("the stored \"VremeQuit\" (\"07.03.2027 20:00:00\") is not a date and time"));
}

TEST_F(DailyRewardsTest, CollectingTheThirdDayPaysThreeHundredOnceAndThePopUpLeaves) {
    PlayerPrefs::SetInt(Keys::LEVEL_REWARD, 2);
    LeftAt("2027-03-07T20:00");
    OpenMainMenuAt("2027-03-08T09:00");
    world.RunSeconds(0.5);
    EXPECT_EQ(Find(POP_UP)->rectTransform.localScale.x, 1.0f);
    Text* label = Find(std::string(POP_UP) + "/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")
                      ->GetComponent<Text>();
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(Find(std::string(DAYS) + "Day3/Amount")->GetComponent<Text>()->text, "300");
    const int balance = globals->coinsNumNum();

    TapCollect();
    // The whole 300 is in the balance at once; only the label counts up to it afterwards.
    EXPECT_EQ(globals->coinsNumNum(), balance + 300);
    EXPECT_EQ(PopUpState(), "DailyRewardDeparting");
    world.RunSeconds(0.3);
    const int counted = std::stoi(label->text);
    EXPECT_TRUE(counted > 0 && counted < 300) << label->text << ": counting up while the pop-up stays";
    EXPECT_EQ(PopUpState(), "DailyRewardDeparting");
    // This tap and the two direct calls come while the pop-up is already leaving. None of them may
    // pay again, so the balance must still be just 300 higher at the end.
    TapCollect();
    rewards->TakeReward();
    rewards->TakeSixthReward();
    world.RunSeconds(1.5);
    EXPECT_EQ(globals->coinsNumNum(), balance + 300);
    EXPECT_EQ(PopUpState(), "DailyRewardHidden");
    EXPECT_EQ(Find(POP_UP)->rectTransform.localScale.x, 0.0f);
}

TEST_F(DailyRewardsTest, OneStreakDayADayHoweverOftenTheMainMenuStarts) {
    PlayerPrefs::SetInt(Keys::LEVEL_REWARD, 2);
    LeftAt("2027-03-07T20:00"); // and not left since: the leaving time stays
    OpenMainMenuAt("2027-03-08T09:00");
    ASSERT_EQ(StoredDay(), 3);
    rewards->Collect();
    const int balance = globals->coinsNumNum();

    // The stored leaving time is still that of 7 March, so by it alone 8 March would count a
    // second time. The day already counted has to be remembered separately.
    OpenMainMenuAt("2027-03-08T18:00");
    EXPECT_EQ(StoredDay(), 3);
    EXPECT_EQ(PopUpState(), "DailyRewardHidden");
    rewards->Collect();
    world.RunSeconds(1.0);
    EXPECT_EQ(globals->coinsNumNum(), balance);

    // Played yesterday, even though the game was not left since.
    OpenMainMenuAt("2027-03-09T09:00");
    // Counts on from 8 March, the day counted last. The leaving time lies two days back and would
    // have broken the streak.
    EXPECT_EQ(StoredDay(), 4);
    EXPECT_EQ(PlayingDays(), std::vector<std::string>{"Day4"});
}

TEST_F(DailyRewardsTest, TheSixthDayPaysAThousandAndTheNextDayIsTheFirstAgain) {
    PlayerPrefs::SetInt(Keys::LEVEL_REWARD, 5);
    LeftAt("2027-03-07T20:00");
    OpenMainMenuAt("2027-03-08T09:00");
    ASSERT_EQ(StoredDay(), 6);
    EXPECT_EQ(Find(std::string(DAYS) + "Day6/Amount")->GetComponent<Text>()->text, "1000");
    const int balance = globals->coinsNumNum();
    TapCollect();
    // A second tap straight after the first: the thousand must be paid once.
    TapCollect();
    world.RunSeconds(1.5);
    EXPECT_EQ(globals->coinsNumNum(), balance + 1000);

    // Pausing stores the leaving time, here 8 March, which makes the next opening the day after
    // it.
    world.SetApplicationPaused(true); // the player leaves
    world.SetApplicationPaused(false);
    OpenMainMenuAt("2027-03-09T09:00");
    // The sixth day is the last, so 6 is followed by 1 and not by 7. Its reward is 100 again, as
    // the final balance shows.
    EXPECT_EQ(StoredDay(), 1);
    EXPECT_EQ(PlayingDays(), std::vector<std::string>{"Day1"}) << "a streak carried on, not broken";
    TapCollect();
    EXPECT_EQ(globals->coinsNumNum(), balance + 1000 + 100);
}

TEST_F(DailyRewardsTest, EveryLabelOfThePopUpIsInEnglishAndGerman) {
    for (const auto& [language, collect] :
         {std::pair{LanguageEnum::en, "Collect"}, std::pair{LanguageEnum::de, "Abholen"}}) {
        SCOPED_TRACE(std::string(LanguageName(language)));
        // The language is chosen before the menu opens, so that the labels are filled in that
        // language as the pop-up starts.
        UseUiTexts(language);
        (void)Log::TakeRecent();
        OpenMainMenuAt("2027-03-08T09:00");
        // The log was emptied just before the menu opened, so an error line found here belongs to
        // this language.
        EXPECT_EQ(TakeLines("ERROR "), std::vector<std::string>{});
        EXPECT_EQ(Find(std::string(POP_UP) + "/AnimationHolder/Body/CollectButton/Label")
                      ->GetComponent<Text>()
                      ->text,
                  collect);
    }
}

TEST_F(DailyRewardsTest, PausingWritesTheLeavingTimeAndResumingDoesNot) {
    OpenMainMenuAt("2027-03-08T10:15:00");
    // Removed so that the value read below can only have been written by the pause.
    PlayerPrefs::DeleteKey(Keys::VREME_QUIT);
    world.SetApplicationPaused(true);
    const std::string stored = PlayerPrefs::GetString(Keys::VREME_QUIT);
    EXPECT_EQ(stored, LeavingText("2027-03-08T10:15:00"));
    EXPECT_EQ(LocalDateTime::Parse(stored), LocalDateTime::Now()) << "read back as written";

    // Removed again, so that a write on resuming would show whatever time it held.
    PlayerPrefs::DeleteKey(Keys::VREME_QUIT);
    WallClock::Advance(std::chrono::hours(3));
    world.SetApplicationPaused(false);
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::VREME_QUIT));
}

} // namespace
} // namespace bc::test
