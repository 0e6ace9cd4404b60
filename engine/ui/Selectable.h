#pragma once
// The base of the controls a player operates (Button, Toggle, InputField):
// whether it takes input, the tint of its graphic per state, and the answer to
// "would a click reach it now, and if not, why".
//
// A control takes input when its own flag is on and no canvas group above it
// (up to one that ignores its parents) switches interaction off. A click
// reaches it when, in addition, it is active and enabled and one of its
// graphics takes raycasts.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace bc {

class CanvasGroup;

class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    // The graphic that is tinted; null: the graphic on the same object.
    Graphic* targetGraphic = nullptr;
    // Tints by state, multiplied into the graphic's colour when drawn.
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;

    // The fields every control shares, for the Describe of each kind.
    template <class T> static void DescribeSelectable(TypeInfo<T>& t) {
        t.template Field<bool>("interactable", &T::interactable);
        t.template Field<Graphic*>("targetGraphic", &T::targetGraphic);
        t.template Field<Color>("normalColor", &T::normalColor);
        t.template Field<Color>("highlightedColor", &T::highlightedColor);
        t.template Field<Color>("pressedColor", &T::pressedColor);
        t.template Field<Color>("disabledColor", &T::disabledColor);
        t.template Field<float>("colorMultiplier", &T::colorMultiplier);
        t.Method("SetInteractable", static_cast<void (T::*)(bool)>(&T::SetInteractable));
    }

    // Active in the hierarchy and enabled.
    [[nodiscard]] bool IsActive() const { return isActiveAndEnabled(); }
    // Its own flag and the canvas groups above it.
    [[nodiscard]] bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    // The canvas group that switches interaction off for it; null: none.
    [[nodiscard]] const CanvasGroup* NonInteractableGroup() const;

    // Why a click would not reach it now, as a player would see it:
    // "inactive", "disabled", "not interactable", "not interactable through
    // canvas group /Canvas/X", "hidden from clicks: ..."; none when it would.
    [[nodiscard]] std::optional<std::string> WhyNotClickable() const;

    // What a click does once it has passed the checks above.
    virtual void OnPointerClick() {}

    // Pointer hover and press, fed by the window's pointer; they only change
    // the tint.
    void OnPointerEnter() { pointerInside_ = true; }
    void OnPointerExit() { pointerInside_ = false; }
    void OnPointerDown() { pointerDown_ = true; }
    void OnPointerUp() { pointerDown_ = false; }

    [[nodiscard]] State currentState() const;
    // The tint for the current state, times colorMultiplier (alpha kept).
    [[nodiscard]] Color TintColor() const;
    [[nodiscard]] Graphic* ResolvedTargetGraphic() const;

    void OnDisable() override;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

} // namespace bc
