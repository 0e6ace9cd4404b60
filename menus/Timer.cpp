/*
 * Runs a lock-out countdown and redraws its label once a second until the championship button
 * opens. Start works out the seconds left from the stored value and the time away, then either
 * unlocks at once or hands over to the CountDown coroutine. ShowTime is reached from Start,
 * CountDown and AddOrRemoveTime and unlocks by itself at zero, so Unlock can run more than once
 * for one countdown.
 */
#include "menus/Timer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/LocalDateTime.h"
#include "state/PersistentKeys.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace bc {
namespace {

namespace Keys = PersistentKeys;
constexpr std::string_view LOG_PREFIX = "[Timer] ";
constexpr const char* CHEF_BLUE = "ChefBlue";

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

void Timer::Describe(TypeInfo<Timer>& t) {
    t.Field("timerText", &Timer::timerText)
        .Field("Available", &Timer::Available)
        .Field("ChefDeselected", &Timer::ChefDeselected)
        .Method("AddOrRemoveTime", &Timer::AddOrRemoveTime);
}

void Timer::Start() {
    // 1.
    if (!PlayerPrefs::HasKey(Keys::CHEF_TIMER)) {
        PlayerPrefs::SetInt(Keys::CHEF_PLAYED, 0);
        PlayerPrefs::Save();
        Unlock();
        return;
    }
    // 2. A clock set back (the leaving time ahead of now) counts as no time
    // away, and the result is held to the lock-out's length: neither it nor
    // a damaged value locks the mode for longer than a match does.
    previousDateTimeString = PlayerPrefs::GetString(Keys::VREME_QUIT);
    currentDateTimeString = LocalDateTime::Now().Format();
    const double away = std::max(SecondsAway(), 0.0);
    // For example, 7200 s stored and 2200 s away leave 5000; 600 s stored and 2200 s away give
    // -1600, which the clamp raises to 0.
    const double left = PlayerPrefs::GetFloat(Keys::CHEF_TIMER, LOCK_OUT_SECONDS) - away;
    counterTime = static_cast<float>(std::clamp(left, 0.0, static_cast<double>(LOCK_OUT_SECONDS)));
    // Set only once counterTime holds the real remainder; the first branch returns without
    // touching it.
    GlobalVariables::chefTimerCounted = true;
    // 3.
    if (counterTime > 0) {
        PlayerPrefs::SetInt(Keys::CHEF_PLAYED, 0);
        PlayerPrefs::Save();
        counterTimeStart = counterTime;
        ShowTime();
        StartCoroutine(CountDown(), "Timer.CountDown");
        return;
    }
    // 4.
    PlayerPrefs::SetInt(Keys::CHEF_PLAYED, 1);
    PlayerPrefs::Save();
    // 5.
    Unlock();
}

double Timer::SecondsAway() const {
    const std::optional<LocalDateTime> left = LocalDateTime::Parse(previousDateTimeString);
    const std::optional<LocalDateTime> now = LocalDateTime::Parse(currentDateTimeString);
    if (!left || !now) {
        Log::Warning(std::string(LOG_PREFIX) + "the stored \"" + Keys::VREME_QUIT + "\" (\"" +
                     previousDateTimeString + "\") is not a date and time; counting no time away");
        return 0.0;
    }
    // A leaving time ahead of the clock gives a negative number here, which Start raises to 0.
    return std::chrono::duration<double>(now->ToTimePoint() - left->ToTimePoint()).count();
}

Routine Timer::CountDown() {
    // A remainder below one second is not waited for: 2.5 goes to 1.5, then to 0.5, where ShowTime
    // already draws zero and the loop ends.
    while (counterTime >= 1) {
        co_await WaitForSeconds(1.0f);
        counterTime = std::max(counterTime - 1.0f, 0.0f);
        ShowTime();
    }
    Unlock();
    PlayerPrefs::Save();
}

void Timer::AddOrRemoveTime(int numerOfSeconds) {
    // With a start of 5000, 4990 plus 30 is cut to 5000, and 20 minus 30 stops at 0, which makes
    // ShowTime unlock.
    if (counterTime + static_cast<float>(numerOfSeconds) >= counterTimeStart)
        counterTime = counterTimeStart;
    else
        counterTime = std::max(counterTime + static_cast<float>(numerOfSeconds), 0.0f);
    ShowTime();
}

void Timer::ShowTime() {
    const int t = static_cast<int>(counterTime);
    minutes = t / 60;
    seconds = t % 60;
    std::string shown;
    if (t < 3600) {
        hours = 0;
        // Handled ahead of the label check below, so a missing label does not keep the mode
        // locked.
        if (t < 60 && seconds < 1) {
            if (timerText != nullptr) timerText->text = "00:00:00";
            Unlock();
            return;
        }
    } else {
        hours = t / 3600;
        // 5000 s first give 83 minutes and 20 seconds; taking out the one hour leaves 23 minutes.
        minutes -= 60 * hours;
    }
    if (timerText == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() +
                   " has no label to show the countdown on");
        return;
    }
    timerText->text = "0" + std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// Sets fixed states instead of toggling, so repeated calls end in the same state. A missing
// Available is logged and the button is still unlocked; a missing ChefDeselected ends the method,
// since button and image are both reached through it.
void Timer::Unlock() {
    const std::string at = gameObject()->GetPath();
    if (Available != nullptr)
        Available->SetActive(false);
    else
        Log::Error(std::string(LOG_PREFIX) + at + " has no \"Available\" object to hide");
    if (ChefDeselected == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + at + " has no \"ChefDeselected\" button to unlock");
        return;
    }
    if (Button* button = ChefDeselected->GetComponent<Button>())
        button->interactable = true;
    else
        Log::Error(std::string(LOG_PREFIX) + ChefDeselected->GetPath() + " is not a button");
    GameObject* blue = ChefDeselected->Find(CHEF_BLUE);
    if (Image* image = blue != nullptr ? blue->GetComponent<Image>() : nullptr)
        image->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    else
        Log::Error(std::string(LOG_PREFIX) + ChefDeselected->GetPath() + " has no image \"" + CHEF_BLUE +
                   "\"");
}

} // namespace bc
