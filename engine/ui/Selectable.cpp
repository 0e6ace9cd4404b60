/*
 * Works out whether a control takes input, whether a click would land on it, and which tint it
 * shows. IsInteractable combines the control's own flag with the canvas groups and feeds both the
 * state and the tint. WhyNotClickable repeats those conditions one by one, so it can name the
 * first that fails, then searches the object tree for a graphic to hit.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace bc {

namespace {

// Collected by one walk over the tree: reachable ends it, while the two pointers keep the first
// obstacle of each sort for the message.
struct RaycastSearch {
    const Graphic* firstGraphic = nullptr; // for "raycastTarget is off on ..."
    const CanvasGroup* blocker = nullptr;  // for "canvas group ... blocks raycasts"
    bool reachable = false;
};

// Looks for a graphic on the control's object or below it that a click can
// land on; a click on a child graphic bubbles up to the control, unless a
// control of its own sits in between and takes it.
void SearchRaycastTargets(const GameObject& o, const Selectable& self, RaycastSearch& s) {
    if (!o.activeInHierarchy() || s.reachable) return;
    for (const auto& c : o.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g == nullptr || !g->enabled()) continue;
        if (s.firstGraphic == nullptr) s.firstGraphic = g;
        if (!g->raycastTarget) continue;
        // Asked for the object that holds the graphic, not for the control.
        const CanvasGroup* blocker = CanvasGroup::FindRaycastBlocker(o);
        if (blocker == nullptr) {
            s.reachable = true;
            return;
        }
        if (s.blocker == nullptr) s.blocker = blocker;
    }
    for (const auto& child : o.children()) {
        const auto* other = child->GetComponent<Selectable>();
        // Another enabled control takes its whole subtree out of the search; a disabled one is
        // walked through like a plain object.
        if (other != nullptr && other != &self && other->enabled()) continue;
        SearchRaycastTargets(*child, self, s);
    }
}

// RGB is clamped, so a multiplier of 2 turns 200 / 255 into 1.0, not 1.57; alpha is passed
// through.
Color Multiply(const Color& c, float m) {
    return Color{std::clamp(c.r * m, 0.0f, 1.0f), std::clamp(c.g * m, 0.0f, 1.0f),
                 std::clamp(c.b * m, 0.0f, 1.0f), c.a};
}

} // namespace

const CanvasGroup* Selectable::NonInteractableGroup() const {
    return gameObject() != nullptr ? CanvasGroup::FindNonInteractable(*gameObject()) : nullptr;
}

bool Selectable::IsInteractable() const {
    return interactable && NonInteractableGroup() == nullptr;
}

std::optional<std::string> Selectable::WhyNotClickable() const {
    const GameObject* o = gameObject();
    if (o == nullptr) return "not in the scene";
    if (!o->activeInHierarchy()) return "inactive";
    if (!enabled() || !isActiveAndEnabled()) return std::string(TypeName()) + " component disabled";
    if (!interactable) return "not interactable";
    if (const CanvasGroup* g = NonInteractableGroup())
        return "not interactable through canvas group " + g->gameObject()->GetPath();
    RaycastSearch search;
    SearchRaycastTargets(*o, *this, search);
    if (search.reachable) return std::nullopt;
    // Tested before firstGraphic because a blocker is recorded only for a graphic whose
    // raycastTarget is on, so the group is what stops that click.
    if (search.blocker != nullptr)
        return "hidden from clicks: canvas group " + search.blocker->gameObject()->GetPath() +
               " blocks raycasts";
    if (search.firstGraphic != nullptr)
        return "hidden from clicks: raycastTarget is off on " + search.firstGraphic->gameObject()->GetPath() +
               " (" + std::string(search.firstGraphic->TypeName()) + ")";
    return "hidden from clicks: no graphic to click on";
}

// The order is the priority: disabled hides any pointer state, and a press outranks hover. Leaving
// the control with the button held keeps it Pressed, since OnPointerExit clears only the hover
// flag.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TintColor() const {
    switch (currentState()) {
    case State::Normal:
        return Multiply(normalColor, colorMultiplier);
    case State::Highlighted:
        return Multiply(highlightedColor, colorMultiplier);
    case State::Pressed:
        return Multiply(pressedColor, colorMultiplier);
    case State::Disabled:
        return Multiply(disabledColor, colorMultiplier);
    }
    // Reached only for a value outside the enum.
    return normalColor;
}

Graphic* Selectable::ResolvedTargetGraphic() const {
    if (targetGraphic != nullptr) return targetGraphic;
    return gameObject() != nullptr ? gameObject()->GetComponent<Graphic>() : nullptr;
}

// An override has to call this, as Toggle does, or the pointer flags survive the disable.
void Selectable::OnDisable() {
    // A control that disappears under the pointer must not come back pressed.
    pointerInside_ = false;
    pointerDown_ = false;
}

} // namespace bc
