#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace bc {

namespace {

// Visits the enabled groups that apply to the object, nearest first, and stops
// when visit returns true or after the first group that ignores its parents.
template <class Visit> void WalkGroups(const GameObject& object, Visit&& visit) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        bool last = false;
        for (const auto& c : o->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group == nullptr || !group->enabled()) continue;
            if (visit(*group)) return;
            last = last || group->ignoreParentGroups;
        }
        if (last) return;
    }
}

} // namespace

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

const CanvasGroup* CanvasGroup::FindNonInteractable(const GameObject& object) {
    const CanvasGroup* found = nullptr;
    WalkGroups(object, [&](const CanvasGroup& g) {
        if (!g.interactable) found = &g;
        return found != nullptr;
    });
    return found;
}

const CanvasGroup* CanvasGroup::FindRaycastBlocker(const GameObject& object) {
    const CanvasGroup* found = nullptr;
    WalkGroups(object, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts) found = &g;
        return found != nullptr;
    });
    return found;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float product = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // Out-of-range values (an overshooting tween) count as the nearest end.
        const float a = g.alpha > 0.0f ? (g.alpha < 1.0f ? g.alpha : 1.0f) : 0.0f;
        product *= a;
        return false;
    });
    return product;
}

} // namespace bc
