/*
 * Works out a graphic's click and alpha state by combining its own settings with the canvas groups
 * above it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace bc {

Canvas* Graphic::canvas() const {
    return gameObject() != nullptr ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Graphic::TakesRaycasts() const {
    if (!raycastTarget || !isActiveAndEnabled() || gameObject() == nullptr) return false;
    return CanvasGroup::FindRaycastBlocker(*gameObject()) == nullptr;
}

float Graphic::EffectiveAlpha() const {
    // NaN fails the first comparison and becomes 0; an alpha of 1.3 counts as 1.
    const float own = color.a > 0.0f ? (color.a < 1.0f ? color.a : 1.0f) : 0.0f;
    return gameObject() != nullptr ? own * CanvasGroup::CombinedAlpha(*gameObject()) : own;
}

} // namespace bc
