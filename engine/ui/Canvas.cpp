/*
 * Registers the canvas settings and finds the canvas heading an object's tree.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace bc {

void Canvas::Describe(TypeInfo<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Climbs to the top without stopping, so a nested canvas is overwritten by any canvas above
    // it.
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

} // namespace bc
