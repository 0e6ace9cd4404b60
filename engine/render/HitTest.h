#pragma once
// What a pointer at a screen position lands on, as the player sees it: the
// topmost drawn object whose graphic takes clicks (active and enabled,
// raycastTarget on, no canvas group above letting clicks pass). Objects drawn
// later are on top, so the search runs the drawing order backwards. The point
// is tested against the object's own (maybe rotated or scaled) rectangle.
//
// The input system sends the click on to the nearest control at or above the
// object that was hit (a tap on a button's label presses the button).

#include "engine/core/Math.h"

namespace bc {

class GameObject;
class Selectable;
class UiLayout;
class World;

[[nodiscard]] GameObject* HitTest(const UiLayout& layout, Vector2 screenPosition);
// The nearest live control at or above what the point hits (hover and press
// tints); null when the hit object belongs to no control.
[[nodiscard]] Selectable* ControlAt(const UiLayout& layout, Vector2 screenPosition);
// Gives the world's InputSystem a hit test over the layout at the Screen's
// current size, laid out afresh for every click (positions move between frames).
void InstallPointerHitTest(World& world);

} // namespace bc
