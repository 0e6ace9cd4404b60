#pragma once
// An on/off control (sound and music switches, tabs). In a ToggleGroup at
// most one member is on; without allowSwitchOff exactly one is, and clicking
// the one that is on leaves it on.

#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace bc {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
public:
    Toggle() : onValueChanged(this, "onValueChanged") {}
    ~Toggle() override;

    UnityEvent<bool> onValueChanged;
    // The group it belongs to; change it with SetGroup once the toggle is live.
    ToggleGroup* group = nullptr;
    // Shown while on (the check mark); optional.
    Graphic* graphic = nullptr;

    static void Describe(TypeInfo<Toggle>& t);

    [[nodiscard]] bool isOn() const { return isOn_; }
    // Sets the value and tells onValueChanged, within the group's rules.
    void SetIsOn(bool value) { Set(value, true); }
    // Sets the value silently (content loading, restoring saved state).
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* newGroup);

    // A click flips it (when active and interactable).
    void OnPointerClick() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    // The group's own switch-off of the others; bypasses the group's rules.
    void SetFromGroup(bool value, bool notify);
    void ShowGraphic();
    // The group if it is in force (registered and live).
    [[nodiscard]] ToggleGroup* LiveGroup() const;

    bool isOn_ = false;
    ToggleGroup* registeredIn_ = nullptr;
};

} // namespace bc
