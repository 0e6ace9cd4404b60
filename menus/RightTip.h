#pragma once
// The championship's countdown tip on the world chooser. After a match the
// mode rests for the tuning value chefChampionRemainingTime (1800 s),
// counted from the stored end of the match ("championTimeLeft", Unix
// seconds); the world chooser shows the tip while "isShowRightTip" is true.
// Nothing is counted in memory: each frame derives the seconds left from the
// stored end, so the lock survives restarts and follows the device clock.
//
//   shown:       timeDecreaseValue reads "30 minutes less" (the tuning value
//                championTimeDecreaseValue and the localised words)
//   each frame:  seconds left = the span - (now - end), held to 0..span;
//                above 0 the label shows "hh:mm:ss", at 0 the countdown is over
//   over:        on the next frame "isShowRightTip" false, the championship
//                button interactable, the tip hidden (once per showing)
//   speed-up:    decreaseTimeBtn asks for the rewarded video
//                "world_speed_up_cold"; watched to the end, the countdown is
//                over at once; otherwise nothing changes
//
// Main thread only; the video's answer arrives there too.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <cstdint>
#include <string>

namespace bc {

class Button;
class Text;

class RightTip : public Component {
public:
    static constexpr const char* SPEED_UP_PLACEMENT = "world_speed_up_cold";
    static constexpr const char* DECREASE_TEXT_KEY =
        "MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text01";

    Text* chefChampionRemainingTimeText = nullptr;
    Text* timeDecreaseValue = nullptr;
    Button* chefChampionBtn = nullptr;
    Button* decreaseTimeBtn = nullptr;
    int remainingTime = 0;      // seconds left, as of this frame
    bool isNeedContDown = true; // false once a video has ended the countdown

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // decreaseTimeBtn's click.
    void OnSpeedUpTimeCountDown();
    // The advert module's answer to the speed-up video.
    void OnSpeedUpVideoResult(bool watched);

    // The seconds left of a countdown of `span` seconds from `matchEnd`,
    // at `now` (Unix seconds), truncated and held to 0..span.
    [[nodiscard]] static int SecondsLeft(std::int64_t now, std::int64_t matchEnd, float span);
    // "hh:mm:ss", each part at least two digits.
    [[nodiscard]] static std::string CountdownText(int seconds);

    static void Describe(TypeInfo<RightTip>& t);

private:
    // Starts CountDownOver, once per showing.
    void EndCountDown();
    // A frame later, FinishCountDown.
    Routine CountDownOver();
    // "isShowRightTip" false, the championship button interactable, the tip hidden.
    void FinishCountDown();

    float span_ = 0;             // chefChampionRemainingTime, read when shown
    bool endingStarted_ = false; // the countdown-over sequence of this showing has begun
    Weak<Button> wiredButton_;   // decreaseTimeBtn as wired when the tip woke
    int speedUpListener_ = -1;
};

} // namespace bc
