#pragma once
// Handlers that the gameplay scene's animation clips call by name at fixed
// frames. The component sits on the animated object; the tip events act on
// the tip that owns the animation (the TipsCollect above it).

#include "engine/core/TypeRegistry.h"

namespace bc {

class AnimEvents : public Component {
public:
    void AddTips();            // credit the owning tip's coins
    void CleanTipsAnimEvent(); // remove the owning tip
    void StartTipsDeparting(); // the owning tip plays "TipsDeparting"
    void TimeUpDisableInteraction();
    void CustomerArrivalSound() {}

    static void Describe(TypeInfo<AnimEvents>& t);
};

} // namespace bc
