#pragma once
// A control that runs its click list when clicked.

#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace bc {

class Button : public Selectable {
public:
    Button() : onClick(this, "onClick") {}

    UnityEvent<> onClick;

    static void Describe(TypeInfo<Button>& t);

    // Runs the click list, when the button is active, enabled and interactable
    // (as a click would find it); otherwise nothing happens.
    void Press();
    void OnPointerClick() override { Press(); }
};

} // namespace bc
