#pragma once
// Placement of an object inside its parent's rectangle, in canvas units.

#include "engine/core/Math.h"

namespace bc {

struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector3 localPosition{}; // z orders siblings at the same depth when drawn
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    float localRotation = 0.0f; // degrees, counter-clockwise
};

} // namespace bc
