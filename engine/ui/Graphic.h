#pragma once
// Something the UI draws (Image, Text): its colour, which the animator
// animates (alpha included), and whether it takes clicks.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class Canvas;

class Graphic : public Component {
public:
    Color color{};             // multiplies the sprite or the glyphs
    bool raycastTarget = true; // false: clicks pass through it

    // The fields every graphic shares, for the Describe of each kind.
    template <class T> static void DescribeGraphic(TypeInfo<T>& t) {
        t.template Field<Color>("color", &T::color);
        t.template Field<bool>("raycastTarget", &T::raycastTarget);
    }

    // The canvas it is drawn on (the nearest above it); null outside any.
    [[nodiscard]] Canvas* canvas() const;
    // Whether a click on it can land here: active, enabled, raycastTarget on
    // and no canvas group above blocking raycasts.
    [[nodiscard]] bool TakesRaycasts() const;
    // The alpha it is drawn with: its colour's alpha times its canvas groups'.
    [[nodiscard]] float EffectiveAlpha() const;
};

} // namespace bc
