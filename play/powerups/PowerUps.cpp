/*
 * Connects the two time buttons of the panel with the level clock and unlocks them. Unlocking
 * changes the picture, the button and the lock, and stores a flag in the preferences. A press on
 * stop-time goes through a rewarded video and reaches the clock only with a positive answer, while
 * a press on add-time reaches it directly. Scene references may be unset: missing pictures and
 * animators are skipped, and a missing clock is logged.
 */
#include "play/powerups/PowerUps.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "play/clock/LevelTimer.h"
#include "play/level/LevelGenerator.h"
#include "play/powerups/Boosts.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/ModAd.h"
#include "state/PersistentKeys.h"

#include <string>

namespace bc {

namespace {

constexpr const char* LOG_PREFIX = "[PowerUps] ";
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Shared by both buttons. Each widget is optional, but the key is written and saved whichever of
// them are missing, so the unlock is remembered even on an incomplete panel.
void MakeAvailable(Image* picture, Button* button, Image* lock, const char* key) {
    if (picture != nullptr) picture->color = WHITE;
    if (button != nullptr) button->interactable = true;
    if (lock != nullptr) lock->gameObject()->SetActive(false);
    PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::Save();
}

// Both buttons use the same state name, so both animators need a state called SHAKE_STATE.
void Shake(Animator* animator) {
    if (animator != nullptr) animator->Play(PowerUps::SHAKE_STATE);
}

} // namespace

// Resolved at each use and not stored, so a change of level controller is picked up. The result is
// null when neither source has a clock, and callers must test for that.
LevelTimer* PowerUps::Clock() const {
    if (levelTimer != nullptr) return levelTimer;
    return LevelGenerator::Ins != nullptr ? LevelGenerator::Ins->levelTimer : nullptr;
}

void PowerUps::SetStopImage() {
    MakeAvailable(StopTimeImage, stopTimeImgBtn, LockedStopTime, PersistentKeys::POWER_UP_FREEZE_TIME);
}

void PowerUps::SetAddTimeImage() {
    MakeAvailable(AddTimeImage, addTimeImgBtn, LockedAddTime, PersistentKeys::POWER_UP_ADD_TIME);
}

void PowerUps::TimeAttackHide() {
    if (ChampionshipHolder != nullptr) ChampionshipHolder->SetActive(false);
}

void PowerUps::ShakeStopTimeBtn() {
    Shake(stopTimeAnim);
}

void PowerUps::ShakeTimeAddBtn() {
    Shake(addTimeAnim);
}

void PowerUps::OnStopTimeBtnClick() {
    ModAd* ads = GameCtrl::ModAd();
    if (ads == nullptr) {
        Log::Warning(std::string(LOG_PREFIX) + "no advertising module: no video, no freeze");
        return;
    }
    // The answer may come after the scene has gone.
    const Weak<PowerUps> self(this);
    // The callback captures the weak handle and not this. If the panel has been destroyed by the
    // time the answer comes, get() returns null and the answer is dropped.
    ads->ShowVideo(STOP_TIME_PLACEMENT, [self](bool watched) {
        if (PowerUps* panel = self.get()) panel->OnStopTimeVideoResult(watched);
    });
}

void PowerUps::OnStopTimeVideoResult(bool watched) {
    if (!watched) return;
    // The clock is fetched only now, since the one present when the button was pressed may have
    // been replaced while the video ran.
    LevelTimer* clock = Clock();
    if (clock == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "no level clock to freeze");
        return;
    }
    clock->TimeFreeze();
}

void PowerUps::OnAddTimeBtnClick() {
    LevelTimer* clock = Clock();
    if (clock == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "no level clock to add time to");
        return;
    }
    // No price or balance is checked here; the press is passed straight on to the clock.
    clock->AddTime();
}

// The strings are the names the members are registered under. Renaming a C++ member does not
// change them, so anything that refers to a member by name depends on the string staying the same.
void PowerUps::Describe(TypeInfo<PowerUps>& t) {
    t.Field("StopTimeImage", &PowerUps::StopTimeImage);
    t.Field("AddTimeImage", &PowerUps::AddTimeImage);
    t.Field("LockedStopTime", &PowerUps::LockedStopTime);
    t.Field("LockedAddTime", &PowerUps::LockedAddTime);
    t.Field("stopTimeImgBtn", &PowerUps::stopTimeImgBtn);
    t.Field("addTimeImgBtn", &PowerUps::addTimeImgBtn);
    t.Field("stopTimeAnim", &PowerUps::stopTimeAnim);
    t.Field("addTimeAnim", &PowerUps::addTimeAnim);
    t.Field("ChampionshipHolder", &PowerUps::ChampionshipHolder);
    t.Field("levelTimer", &PowerUps::levelTimer);
    t.Method("SetStopImage", &PowerUps::SetStopImage);
    t.Method("SetAddTimeImage", &PowerUps::SetAddTimeImage);
    t.Method("TimeAttackHide", &PowerUps::TimeAttackHide);
    t.Method("ShakeStopTimeBtn", &PowerUps::ShakeStopTimeBtn);
    t.Method("ShakeTimeAddBtn", &PowerUps::ShakeTimeAddBtn);
    t.Method("OnStopTimeBtnClick", &PowerUps::OnStopTimeBtnClick);
    t.Method("OnStopTimeVideoResult", &PowerUps::OnStopTimeVideoResult);
    t.Method("OnAddTimeBtnClick", &PowerUps::OnAddTimeBtnClick);
}

void RegisterPowerUpTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // PowerUps stands for both types, as they are registered together below. A type added to this
    // function belongs after this test, so that it too is registered once.
    if (registry.Find(std::type_index(typeid(PowerUps))) != nullptr) return;
    registry.Register<PowerUps>("PowerUps");
    registry.Register<Boosts>("Boosts");
}

} // namespace bc
