#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out. Every curve
// maps 0 to 0 and 1 to 1; the Back curves overshoot in between.

namespace bc {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

[[nodiscard]] float EaseValue(Ease ease, float t);

} // namespace bc
