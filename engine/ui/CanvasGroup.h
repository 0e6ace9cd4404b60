#pragma once
// Settings shared by a whole subtree of the UI: transparency, whether its
// controls take input, whether it takes clicks at all. A group with
// ignoreParentGroups stops the groups above it from having a say.
//
// Disabled group components have no effect, as when they are absent.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;         // multiplies the alpha of everything below (the animator fades it)
    bool interactable = true;   // false: no control below takes input
    bool blocksRaycasts = true; // false: clicks pass through everything below
    bool ignoreParentGroups = false;

    static void Describe(TypeInfo<CanvasGroup>& t);

    // The group that keeps controls at the object from taking input: the
    // nearest enabled group with interactable false on the object or above it,
    // up to and including the first one with ignoreParentGroups. Null: none.
    [[nodiscard]] static const CanvasGroup* FindNonInteractable(const GameObject& object);
    // Same walk, for a group with blocksRaycasts false.
    [[nodiscard]] static const CanvasGroup* FindRaycastBlocker(const GameObject& object);
    // The product of the groups' alphas (each taken in 0..1; NaN as 0) along
    // the same walk; 1 with none.
    [[nodiscard]] static float CombinedAlpha(const GameObject& object);
};

} // namespace bc
