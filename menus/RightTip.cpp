/*
 * Counts down the championship's rest period and unlocks its button at the end. OnEnable loads the
 * length of the countdown, and Update works out the seconds left from the clock and the stored
 * match end. Reaching zero or watching the speed-up video leads to FinishCountDown, by way of a
 * one-frame routine while the tip is active and directly when it is not. endingStarted_ keeps that
 * routine from starting twice in one showing.
 */
#include "menus/RightTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/CompositeFormat.h"
#include "framework/localization/LocalizedUtil.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/ModAd.h"
#include "state/Config.h"
#include "state/GlobalVariables.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

constexpr std::string_view LOG_PREFIX = "[RightTip] ";

} // namespace

void RightTip::Describe(TypeInfo<RightTip>& t) {
    t.Field("chefChampionRemainingTimeText", &RightTip::chefChampionRemainingTimeText)
        .Field("timeDecreaseValue", &RightTip::timeDecreaseValue)
        .Field("chefChampionBtn", &RightTip::chefChampionBtn)
        .Field("decreaseTimeBtn", &RightTip::decreaseTimeBtn)
        .Field("remainingTime", &RightTip::remainingTime)
        .Field("isNeedContDown", &RightTip::isNeedContDown)
        .Method("OnSpeedUpTimeCountDown", &RightTip::OnSpeedUpTimeCountDown)
        .Method("OnSpeedUpVideoResult", &RightTip::OnSpeedUpVideoResult);
}

void RightTip::Awake() {
    // Without the button the countdown still runs. The early return leaves speedUpListener_ at -1,
    // which tells OnDestroy that there is nothing to remove.
    if (decreaseTimeBtn == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() + " has no speed-up button");
        return;
    }
    wiredButton_ = Weak<Button>(decreaseTimeBtn);
    speedUpListener_ = decreaseTimeBtn->onClick.AddListener([this] { OnSpeedUpTimeCountDown(); });
}

void RightTip::OnEnable() {
    const Config config = Config::Load();
    // Read before Update needs it: with the initial span of 0 the countdown would be over on the
    // first frame.
    span_ = config.chefChampionRemainingTime;
    // Re-arms the ending, so a tip that is shown again can finish again.
    endingStarted_ = false;
    if (timeDecreaseValue != nullptr)
        timeDecreaseValue->text = CompositeFormat(
            "{0} {1}", {config.championTimeDecreaseValue, LocalizedUtil::ToLocalized(DECREASE_TEXT_KEY)});
}

void RightTip::Update() {
    // Once a video has ended the countdown, Update touches neither the label nor remainingTime.
    if (!isNeedContDown) return;
    // 1., 2.
    remainingTime = SecondsLeft(WallClock::UnixSeconds(), GlobalVariables::championRemainingTime(), span_);
    // 3.
    if (remainingTime <= 0) {
        EndCountDown();
        return;
    }
    // 4.
    if (chefChampionRemainingTimeText != nullptr)
        chefChampionRemainingTimeText->text = CountdownText(remainingTime);
}

void RightTip::OnDestroy() {
    // The listener comes off the button it was added to, even if decreaseTimeBtn has been changed
    // since.
    if (Button* button = wiredButton_.get(); button != nullptr && speedUpListener_ >= 0)
        button->onClick.RemoveListener(speedUpListener_);
    speedUpListener_ = -1;
    Component::OnDestroy();
}

// With a span of 1800 and an end at 1000, a clock at 1600 gives 1800 - 600 = 1200, and one at 3000
// gives -200, held to 0. Doubles are used because a float cannot hold present-day Unix seconds
// exactly. The inner max keeps the upper bound from falling below 0, which std::clamp requires.
int RightTip::SecondsLeft(std::int64_t now, std::int64_t matchEnd, float span) {
    const double left =
        static_cast<double>(span) - (static_cast<double>(now) - static_cast<double>(matchEnd));
    // A stored end ahead of the clock (a clock set back) waits no longer
    // than one whole countdown.
    return static_cast<int>(std::clamp(std::trunc(left), 0.0, std::max(0.0, std::trunc(double{span}))));
}

// 5025 seconds give 1 hour, 83 % 60 = 23 minutes and 45 seconds, so "01:23:45". Hours are not
// wrapped at 24.
std::string RightTip::CountdownText(int seconds) {
    return CompositeFormat("{0:00}:{1:00}:{2:00}", {seconds / 3600, (seconds / 60) % 60, seconds % 60});
}

// ---- Speed-up ----

void RightTip::OnSpeedUpTimeCountDown() {
    ModAd* ads = GameCtrl::ModAd();
    if (ads == nullptr) {
        Log::Warning(std::string(LOG_PREFIX) + "no advertising module: no video, the countdown runs on");
        return;
    }
    Log::Info(std::string(LOG_PREFIX) + "speed-up: asking for the video \"" + SPEED_UP_PLACEMENT + "\"");
    // The answer may come after the scene has gone.
    const Weak<RightTip> self(this);
    ads->ShowVideo(SPEED_UP_PLACEMENT, [self](bool watched) {
        if (RightTip* tip = self.get()) tip->OnSpeedUpVideoResult(watched);
    });
}

void RightTip::OnSpeedUpVideoResult(bool watched) {
    // An unwatched video leaves the countdown as it was.
    if (!watched) return;
    isNeedContDown = false;
    // A tip out of sight (the world chooser closed meanwhile) ends at once.
    if (isActiveAndEnabled())
        EndCountDown();
    else
        FinishCountDown();
}

// ---- Countdown over ----

void RightTip::EndCountDown() {
    // Once per showing: the sequence finishes a frame later, and the frames
    // in between must not write the flag again.
    if (endingStarted_) return;
    // The flag takes the result of the start, so a routine that did not start can be tried again
    // by a later Update.
    endingStarted_ = StartCoroutine(CountDownOver(), "RightTip.CountDownOver").valid();
}

Routine RightTip::CountDownOver() {
    co_await NextFrame();
    FinishCountDown();
}

// Both endings meet here. The flag and the button are dealt with before the tip hides itself, and
// a missing button is logged without keeping the tip on screen.
void RightTip::FinishCountDown() {
    Log::Info(std::string(LOG_PREFIX) + "the countdown is over: the championship is open");
    GlobalVariables::SetIsShowRightTip(false);
    if (chefChampionBtn != nullptr)
        chefChampionBtn->interactable = true;
    else
        Log::Error(std::string(LOG_PREFIX) + gameObject()->GetPath() + " has no championship button to free");
    gameObject()->SetActive(false);
}

} // namespace bc
