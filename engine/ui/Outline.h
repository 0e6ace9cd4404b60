#pragma once
// An outline around the graphic on the same object (mostly labels over busy
// backgrounds). A component of its own so any graphic can have one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class Outline : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f}; // canvas units
    // Whether the outline fades with the graphic's own alpha.
    bool useGraphicAlpha = true;

    static void Describe(TypeInfo<Outline>& t);
};

} // namespace bc
