#pragma once
// One tip lying on the counter. Its first child holds the tip's animation and
// its coin figures; the button on the tip collects it (wired when the tip
// wakes). The coins are credited by the collect animation's event
// (AnimEvents.AddTips), not by the tap, so a tip is credited once and only
// when it is collected. A tip left lying starts its idle movement after 5 s.

#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "state/ESKinds.h"

#include <optional>

namespace bc {

class Animator;
class Button;

class TipsCollect : public Component {
public:
    int tipsAmount = 5;
    GameObject* arrow = nullptr;              // teaches the player to tap tips
    std::optional<ESBool> isNeedShowTipArrow; // "isNeedShowTipArrow"
    Animator* tweenPosition = nullptr;        // idle movement, switched on 5 s after the tip shows
    static constexpr float IDLE_MOVEMENT_DELAY = 5.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The tip's button.
    void Collect();
    // Tip Master: collects the tip by itself after the delay.
    void StartAutoCollect(float delaySeconds);
    // The credit, remove and departure steps the tip's animation events ask for.
    void Credit();
    void Remove();
    void StartDeparting();

    static void Describe(TypeInfo<TipsCollect>& t);

private:
    void PlayCollected();
    void CountOut();

    Weak<Button> button_;
    int listener_ = 0;
    bool credited_ = false;
    bool countedOut_ = false;
};

} // namespace bc
