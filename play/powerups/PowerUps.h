#pragma once
// The in-game power-up panel beside the clock: the stop-time button (a
// rewarded video freezes the level clock for 5 s) and the add-time button
// (coins buy 10 more seconds, through the clock's AddTime). The level's set-up
// makes the buttons available; the clock shakes them near the end; Time
// Attack hides the panel's championship part.

#include "engine/core/TypeRegistry.h"

namespace bc {

class Animator;
class Button;
class Image;
class LevelTimer;

class PowerUps : public Component {
public:
    static constexpr const char* STOP_TIME_PLACEMENT = "stop_time_btn";
    static constexpr const char* SHAKE_STATE = "ScaleZoomOut";

    Image* StopTimeImage = nullptr; // "StopTimeImage"
    Image* AddTimeImage = nullptr;  // "AddTimeImage"
    Image* LockedStopTime = nullptr;
    Image* LockedAddTime = nullptr;
    Button* stopTimeImgBtn = nullptr;
    Button* addTimeImgBtn = nullptr;
    Animator* stopTimeAnim = nullptr;
    Animator* addTimeAnim = nullptr;
    GameObject* ChampionshipHolder = nullptr;
    // The clock the buttons act on; the level controller's when unset.
    LevelTimer* levelTimer = nullptr;

    // Make a button available and remember it ("PowerUpFreezeTime" /
    // "PowerUpAddTime" = 1, saved at once).
    void SetStopImage();
    void SetAddTimeImage();
    void TimeAttackHide();
    void ShakeStopTimeBtn();
    void ShakeTimeAddBtn();
    // Asks for the "stop_time_btn" rewarded video; its answer comes to
    // OnStopTimeVideoResult, and only a video watched to the end freezes time.
    void OnStopTimeBtnClick();
    void OnStopTimeVideoResult(bool watched);
    // The add-time button: the clock's AddTime.
    void OnAddTimeBtnClick();

    static void Describe(TypeInfo<PowerUps>& t);

private:
    [[nodiscard]] LevelTimer* Clock() const;
};

// Registers the power-up panel and the pre-level boosts (PowerUps, Boosts).
// Safe to call more than once.
void RegisterPowerUpTypes();

} // namespace bc
