/*
 * Works out from stored dates whether a new streak day has begun, shows it through animations and
 * pays its coins once per showing. Awake prepares the label, the button listener and the amounts;
 * Start then runs CountStreakDay, which either returns early with showing_ still false or stores
 * the new day and sets showing_. From the button, OnCollectButton calls Collect, which picks
 * TakeReward or TakeSixthReward by LevelReward, and both check showing_ and rewardCompleted before
 * PayOnce. LevelReward is static, so its value outlives the object.
 */
#include "menus/DailyRewards.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GlobalVariables.h"
#include "state/LocalDateTime.h"
#include "state/PersistentKeys.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace bc {
namespace {

namespace Keys = PersistentKeys;
constexpr std::string_view LOG_PREFIX = "[DailyRewards] ";
constexpr const char* DAYS = "AnimationHolder/Body/DaysHolder/";
constexpr const char* ARRIVAL = "DailyRewardArrival";
constexpr const char* DAY_STATE = "DailyRewardDay";
constexpr const char* DEPARTING = "DailyRewardDeparting";

// Drops the time of day and gives a serial day, so that subtracting two of them crosses month and
// year ends correctly. For example, 23:59 on 31 December and 00:01 on 1 January are one day apart.
std::chrono::sys_days CalendarDay(const LocalDateTime& t) {
    return std::chrono::sys_days(std::chrono::year(t.year) /
                                 std::chrono::month(static_cast<unsigned>(t.month)) /
                                 std::chrono::day(static_cast<unsigned>(t.day)));
}

// A stored LocalDateTime text; none (logged) when the key holds something else.
std::optional<LocalDateTime> StoredTime(const char* key) {
    const std::string text = PlayerPrefs::GetString(key);
    std::optional<LocalDateTime> time = LocalDateTime::Parse(text);
    if (!time)
        Log::Warning(std::string(LOG_PREFIX) + "the stored \"" + key + "\" (\"" + text +
                     "\") is not a date and time");
    return time;
}

} // namespace

void DailyRewards::Describe(TypeInfo<DailyRewards>& t) {
    t.Field("moneyText", &DailyRewards::moneyText)
        .Field("collectButton", &DailyRewards::collectButton)
        .Field("rewardCompleted", &DailyRewards::rewardCompleted)
        .Method("Collect", &DailyRewards::Collect)
        .Method("TakeReward", &DailyRewards::TakeReward)
        .Method("TakeSixthReward", &DailyRewards::TakeSixthReward)
        .Method("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay);
}

void DailyRewards::Awake() {
    animator_ = gameObject()->GetComponent<Animator>();
    if (animator_ == nullptr)
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() + " has no animator");
    if (moneyText != nullptr)
        moneyText->SetText("0");
    else
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() + " has no coin label (moneyText)");
    if (collectButton != nullptr) {
        // The weak handle, not collectButton, is what OnDestroy goes through: the button may be
        // destroyed before this component, and the raw pointer would then dangle.
        listened_ = Weak<Button>(collectButton);
        collectListener_ = collectButton->onClick.AddListener([this] { OnCollectButton(); });
    } else {
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() + " has no collect button");
    }
    // What each day pays, from the one table of amounts.
    for (int n = 1; n <= LAST_DAY; ++n)
        if (GameObject* amount = Day("Day" + std::to_string(n) + "/Amount"))
            if (Text* label = amount->GetComponent<Text>())
                label->SetText(std::to_string(DailyRewardAmount[static_cast<std::size_t>(n)]));
}

void DailyRewards::OnDestroy() {
    if (Button* button = listened_.get()) button->onClick.RemoveListener(collectListener_);
}

void DailyRewards::Start() {
    CountStreakDay();
}

void DailyRewards::CountStreakDay() {
    // 1.
    const LocalDateTime today = LocalDateTime::Now();
    enterDay = std::to_string(today.day);
    enterMonth = std::to_string(today.month);
    enterYear = std::to_string(today.year);
    // 2.
    LevelReward = PlayerPrefs::GetInt(Keys::LEVEL_REWARD, 0);
    // The value feeds the increment below and then indexes DailyRewardAmount, which has entries 0
    // to 6. A stored -5 would otherwise become -4 and read outside the table.
    if (LevelReward < 0 || LevelReward > LAST_DAY) {
        Log::Warning(std::string(LOG_PREFIX) + "the stored \"LevelReward\" " + std::to_string(LevelReward) +
                     " is not a streak day (0.." + std::to_string(LAST_DAY) + "); the streak starts again");
        LevelReward = 0;
    }
    // 3.
    if (!PlayerPrefs::HasKey(Keys::VREME_QUIT)) {
        // Without a leaving time there is no day to count from. Zero is stored, and since showing_
        // stays false a press on Collect pays nothing.
        LevelReward = 0;
        PlayerPrefs::SetInt(Keys::LEVEL_REWARD, LevelReward);
        PlayerPrefs::Save();
        return;
    }
    // 4. A leaving time that cannot be read says nothing about the streak: it stays as it is.
    lastPlayDate = PlayerPrefs::GetString(Keys::VREME_QUIT);
    const std::optional<LocalDateTime> left = StoredTime(Keys::VREME_QUIT);
    if (!left) return;
    quitDay = std::to_string(left->day);
    quitMonth = std::to_string(left->month);
    quitYear = std::to_string(left->year);
    // Starts from the leaving day and moves forward to the day counted last, if that is later.
    // Left on the 3rd and counted on the 5th, a second entry on the 5th measures from the 5th,
    // gets 0 and stops, where the leaving day alone would give 2 and count again. An unreadable
    // counted date leaves the leaving day in use.
    std::chrono::sys_days lastDay = CalendarDay(*left);
    if (PlayerPrefs::HasKey(Keys::LEVEL_REWARD_COUNTED))
        if (const std::optional<LocalDateTime> counted = StoredTime(Keys::LEVEL_REWARD_COUNTED))
            lastDay = std::max(lastDay, CalendarDay(*counted));
    const auto daysApart = (CalendarDay(today) - lastDay).count();
    // A negative distance, as after the device clock was set back, ends here too, with the streak
    // untouched.
    if (daysApart <= 0) return;

    // 5.
    const bool afterBreak = daysApart >= 2;
    // With 3 stored, one day apart gives 4 and two days apart give 1. With 6 stored, one day apart
    // wraps to 1; with 0 stored, it starts at 1.
    if (afterBreak)
        LevelReward = 1;
    else
        LevelReward = LevelReward < LAST_DAY ? LevelReward + 1 : 1;
    if (animator_ != nullptr) animator_->Play(ARRIVAL);
    // 6.
    MarkDay(afterBreak);
    timeQuitString = today.Format();
    // The day is stored when it is shown, not when it is collected, so entering the menu again on
    // the same date finds zero days apart. The number and its date are written together, because
    // the next count relies on both.
    PlayerPrefs::SetInt(Keys::LEVEL_REWARD, LevelReward);
    PlayerPrefs::SetString(Keys::LEVEL_REWARD_COUNTED, timeQuitString);
    PlayerPrefs::Save();
    // From here on the Take methods may pay; the early returns above never reach this.
    showing_ = true;
}

void DailyRewards::MarkDay(bool afterBreak) {
    // After a break LevelReward is already 1, so the picture lit is the one under "Day1" while the
    // animation plays on "DayOne". On a running streak both use the same day object.
    const std::string day = "Day" + std::to_string(LevelReward);
    if (GameObject* image = Day(day + "/Image"))
        if (Image* picture = image->GetComponent<Image>()) picture->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (GameObject* shown = Day(afterBreak ? "DayOne" : day)) {
        if (Animator* dayAnimator = shown->GetComponent<Animator>())
            dayAnimator->Play(DAY_STATE);
        else
            Log::Error(std::string(LOG_PREFIX) + shown->GetPath() + " has no animator");
    }
}

GameObject* DailyRewards::Day(const std::string& name) const {
    // The name may itself be a path: "Day3/Image" looks up
    // "AnimationHolder/Body/DaysHolder/Day3/Image" below this object. Callers must handle null,
    // which has already been logged here.
    GameObject* found = gameObject()->Find(std::string(DAYS) + name);
    if (found == nullptr)
        Log::Error(std::string(LOG_PREFIX) + "no \"" + DAYS + name + "\" under " + gameObject()->GetPath());
    return found;
}

// ---- Collecting ----

void DailyRewards::OnCollectButton() {
    // Only a pop-up that shows a reward still to take goes away: a press
    // while it leaves must not hold it up again.
    const bool waiting = showing_ && !rewardCompleted;
    // This call sets rewardCompleted, so waiting has to be worked out before it; read afterwards,
    // it would be false on the very press that collects.
    Collect();
    if (waiting && animator_ != nullptr) animator_->Play(DEPARTING);
}

void DailyRewards::Collect() {
    if (LevelReward == LAST_DAY)
        TakeSixthReward();
    else
        TakeReward();
}

void DailyRewards::TakeReward() {
    // Refuses a second take as well as any take without a newly counted day. LevelReward alone
    // could not tell, since it keeps its value from earlier days.
    if (rewardCompleted || !showing_) return;
    if (LevelReward != LAST_DAY) PayOnce(DailyRewardAmount[static_cast<std::size_t>(LevelReward)]);
    rewardCompleted = true;
}

void DailyRewards::TakeSixthReward() {
    if (rewardCompleted || !showing_) return;
    PayOnce(DailyRewardAmount[LAST_DAY]);
    rewardCompleted = true;
}

void DailyRewards::PayOnce(int coins) {
    GlobalVariables* globals = GlobalVariables::Instance();
    if (globals == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "no global state to pay " + std::to_string(coins) +
                   " coins into");
        return;
    }
    StartCoroutine(globals->moneyCounter(coins, moneyText), "DailyRewards.moneyCounter");
}

void DailyRewards::HideAfterSixtDay() {
    if (animator_ != nullptr) animator_->Play(DEPARTING);
}

} // namespace bc
