/*
 * Turns linear progress into eased progress with one closed formula per curve. EaseValue keeps no
 * state, so the same input gives the same output in whatever order it is called.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <numbers>

namespace bc {
namespace {

// The usual overshoot of the Back curves (about 10 %).
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float PI = std::numbers::pi_v<float>;

} // namespace

float EaseValue(Ease ease, float t) {
    // Clamping first makes both ends exact, free of rounding in sin, cos or the Back polynomials.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // Two mirrored halves meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine:
        return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine:
        return std::sin(t * PI / 2.0f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * PI));
    case Ease::InBack:
        // Dips below zero early on: 0.5 gives about -0.088.
        return t * t * ((BACK + 1.0f) * t - BACK);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((BACK + 1.0f) * u + BACK);
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * u * u * ((BACK_IN_OUT + 1.0f) * u - BACK_IN_OUT);
        }
        // u runs from -1 to 0 here, and at t = 0.5 the result is 0.5, where the first half ends.
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((BACK_IN_OUT + 1.0f) * u + BACK_IN_OUT) + 2.0f);
    }
    }
    return t;
}

} // namespace bc
