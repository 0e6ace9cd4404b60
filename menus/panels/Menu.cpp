/*
 * Opens and closes a panel through one animator flag, which is also where the open state is kept;
 * without an animator the panel reads as closed and SetIsOpen does nothing.
 */
#include "menus/panels/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace bc {

void Menu::Describe(TypeInfo<Menu>& t) {
    t.Property("IsOpen", &Menu::IsOpen, &Menu::SetIsOpen);
}

void Menu::Awake() {
    _animtor = gameObject()->GetComponent<Animator>();
    if (_animtor == nullptr)
        Log::Warning("[Menu] " + gameObject()->GetPath() + " has no animator to open it");
    RectTransform& rect = gameObject()->rectTransform;
    // Anchors on the parent's opposite corners, with zero offset and size difference, keep the
    // panel as large as its parent.
    rect.anchorMin = Vector2{0.0f, 0.0f};
    rect.anchorMax = Vector2{1.0f, 1.0f};
    rect.anchoredPosition = Vector2{};
    rect.sizeDelta = Vector2{};
}

bool Menu::IsOpen() const {
    return _animtor != nullptr && _animtor->GetBool(Open);
}

void Menu::SetIsOpen(bool value) {
    if (_animtor != nullptr) _animtor->SetBool(Open, value);
}

} // namespace bc
