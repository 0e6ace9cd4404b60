#pragma once
// The older championship lock-out on the mode-selection screen: a two-hour
// countdown that survives restarts through the stored remaining seconds
// ("ChefTimer") and the time the game was left ("VremeQuit"). No scene shows
// it today; the world chooser's RightTip is the current lock.
//
//   Start: no "ChefTimer": "ChefPlayed" 0, unlocked. Otherwise the stored
//          seconds less the time away (none when the clock went back), held
//          to 0..7200; some left:
//          "ChefPlayed" 0 and a count of one a second; none: "ChefPlayed" 1,
//          unlocked.
//   Unlocked: Available hidden, ChefDeselected interactable, its "ChefBlue"
//          image white.
//
// The text is "0h:mm:ss" (5000 s show 01:23:20); 0 s show 00:00:00 and
// unlock. A "VremeQuit" that is not a LocalDateTime text counts as no time
// away (logged). The seconds left are GlobalVariables::chefCounterTime, which
// the quit stores once a Timer has counted them.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "state/GlobalVariables.h"

#include <string>

namespace bc {

class GameObject;
class Text;

class Timer : public Component {
public:
    static constexpr float LOCK_OUT_SECONDS = GlobalVariables::CHEF_TIMER_AT_START;

    // Seconds of lock-out left, 7200 at process start; shared with the
    // global state so the quit can store them.
    static inline float& counterTime = GlobalVariables::chefCounterTime;

    float counterTimeStart = 0; // counterTime when this countdown began: the most AddOrRemoveTime gives back
    Text* timerText = nullptr;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::string previousDateTimeString;   // the stored "VremeQuit"
    std::string currentDateTimeString;    // now, in the same form
    GameObject* Available = nullptr;      // shown while the lock-out runs
    GameObject* ChefDeselected = nullptr; // the championship button, with its image "ChefBlue"

    void Start() override;

    // Adds (or with a negative number takes away) seconds, at most up to
    // counterTimeStart and never below 0, and redraws.
    void AddOrRemoveTime(int numerOfSeconds);

    static void Describe(TypeInfo<Timer>& t);

private:
    // The seconds between the stored leaving time and now; 0 (logged) when
    // the stored text is no date and time.
    [[nodiscard]] double SecondsAway() const;
    Routine CountDown();
    // Draws counterTime, or at 0 s shows 00:00:00 and unlocks.
    void ShowTime();
    void Unlock();
};

} // namespace bc
