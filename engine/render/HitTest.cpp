/*
 * Finds what lies under a screen point by walking the layout's nodes from last to first and taking
 * the first that accepts clicks and contains the point. ControlAt starts from that object and
 * climbs its parents.
 */
#include "engine/render/HitTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Layout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace bc {

namespace {

bool TakesClicks(const GameObject& o) {
    for (const auto& c : o.components())
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g != nullptr && g->TakesRaycasts())
            return true;
    return false;
}

} // namespace

GameObject* HitTest(const UiLayout& layout, Vector2 screenPosition) {
    const auto& nodes = layout.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!TakesClicks(*it->object)) continue;
        const std::optional<Affine2> toLocal = it->toScreen.Inverse();
        // An object scaled to 0 on an axis has no inverse map and cannot be hit.
        if (!toLocal) continue;
        if (it->rect.Contains(toLocal->Apply(screenPosition))) return it->object;
    }
    return nullptr;
}

Selectable* ControlAt(const UiLayout& layout, Vector2 screenPosition) {
    // An inactive control does not end the climb; an active one further up can still be returned.
    for (GameObject* o = HitTest(layout, screenPosition); o != nullptr; o = o->parent())
        if (auto* control = o->GetComponent<Selectable>(); control != nullptr && control->IsActive())
            return control;
    return nullptr;
}

void InstallPointerHitTest(World& world) {
    // The callback keeps a reference to the world, so it must not run after the world is gone.
    world.Service<InputSystem>().SetHitTest([&world](Vector2 position) {
        const UiLayout layout = UiLayout::Compute(world, ScreenSize());
        return HitTest(layout, position);
    });
}

} // namespace bc
