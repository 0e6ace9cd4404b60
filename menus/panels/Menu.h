#pragma once
// A menu panel or pop-up. Its animator's boolean "IsOpen" drives the panel's
// open and close animations; the menu manager sets it. On waking the panel
// stretches itself over its parent's whole rectangle.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class Animator;

class Menu : public Component {
public:
    // The animator parameter that opens and closes the panel.
    static inline const std::string Open = "IsOpen";

    // The panel's animator, taken from the same object on wake (null: the
    // panel has none, which is logged once there).
    Animator* _animtor = nullptr;

    [[nodiscard]] bool IsOpen() const;
    void SetIsOpen(bool value);

    void Awake() override;

    static void Describe(TypeInfo<Menu>& t);
};

} // namespace bc
