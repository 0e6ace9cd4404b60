#pragma once
// The root of a UI tree. Layout happens in canvas units: the reference
// resolution (portrait 1080 × 1920) is scaled to the window, so content is
// written once for every screen size.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // Canvases draw in increasing order; equal orders in hierarchy order.
    int sortingOrder = 0;
    // 0: scale with the width, 1: with the height, between: a blend (as a
    // screen of another aspect ratio must be matched one way or the other).
    float matchWidthOrHeight = 0.5f;

    static void Describe(TypeInfo<Canvas>& t);

    // The outermost canvas above the object (itself included); null outside any.
    [[nodiscard]] static Canvas* RootCanvasOf(const GameObject& object);
};

} // namespace bc
