/*
 * Keeps an on/off value in step with its group, its check mark and its listeners. Changes by
 * player or code pass through Set, which obeys the group; the group switches members through
 * SetFromGroup, which does not consult it again. group is the wanted group, while registeredIn_ is
 * the one whose list holds this toggle.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace bc {

void Toggle::Describe(TypeInfo<Toggle>& t) {
    DescribeSelectable(t);
    // Loaded silently: a scene coming up is not a player's choice.
    t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    t.Field("group", &Toggle::group);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Method("SetIsOn", &Toggle::SetIsOn);
}

Toggle::~Toggle() {
    if (registeredIn_ != nullptr) registeredIn_->UnregisterToggle(*this);
}

// Group rules apply only while both the group and this toggle are active; otherwise Set acts as if
// there were no group.
ToggleGroup* Toggle::LiveGroup() const {
    return registeredIn_ != nullptr && registeredIn_->isActiveAndEnabled() && IsActive() ? registeredIn_
                                                                                         : nullptr;
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = LiveGroup();
    if (!value && g != nullptr && !g->allowSwitchOff) return; // the one that is on stays on
    isOn_ = value;
    // isOn_ is already true here, and the others go off before this toggle's own listeners run.
    if (isOn_ && g != nullptr) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetFromGroup(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (graphic != nullptr) graphic->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // Leaves the old group first, so its list does not keep this toggle.
    if (registeredIn_ != nullptr) registeredIn_->UnregisterToggle(*this);
    group = newGroup;
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(*this);
        // Joining a group that already has a toggle on: the earlier member wins.
        if (isOn_ && LiveGroup() != nullptr) group->EnsureValidState();
    }
}

void Toggle::OnPointerClick() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    // A group assigned as a plain field takes effect here, through registration.
    if (group != nullptr) {
        group->RegisterToggle(*this);
        if (isOn_ && LiveGroup() != nullptr) group->EnsureValidState();
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (registeredIn_ != nullptr) registeredIn_->UnregisterToggle(*this);
}

} // namespace bc
