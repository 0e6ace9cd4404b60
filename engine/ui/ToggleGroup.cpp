/*
 * Holds the list of registered toggles and keeps at most one of them on. A toggle that comes on
 * calls NotifyToggleOn, which switches the others off through SetFromGroup. The list and each
 * toggle's registeredIn_ mirror each other, so both change together on registering and
 * unregistering.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace bc {

void ToggleGroup::Describe(TypeInfo<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    t.Method("SetAllTogglesOff", static_cast<void (ToggleGroup::*)()>(&ToggleGroup::SetAllTogglesOff));
}

ToggleGroup::~ToggleGroup() {
    // Toggles may outlive the group (it sits on an object destroyed first).
    for (Toggle* t : toggles_) {
        t->registeredIn_ = nullptr;
        if (t->group == this) t->group = nullptr;
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Registering twice must not add a second entry.
    if (toggle.registeredIn_ == this) return;
    if (toggle.registeredIn_ != nullptr) toggle.registeredIn_->UnregisterToggle(toggle);
    toggles_.push_back(&toggle);
    toggle.registeredIn_ = this;
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(toggles_, &toggle);
    if (toggle.registeredIn_ == this) toggle.registeredIn_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->isOn()) on.push_back(t);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const std::vector<Toggle*> members = toggles_;
    // SetFromGroup skips the allowSwitchOff check that Set makes, so the last one goes off too.
    for (Toggle* t : members)
        t->SetFromGroup(false, sendCallback);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Callbacks may register or unregister toggles: walk a copy.
    const std::vector<Toggle*> members = toggles_;
    // Leaves alone a member that an earlier callback moved out of the group.
    for (Toggle* t : members)
        if (t != &toggle && t->registeredIn_ == this) t->SetFromGroup(false, sendCallback);
}

void ToggleGroup::EnsureValidState() {
    // Registration order decides. With A off and B and C on, B stays and C goes off; with all
    // three off, A comes on and its listeners are told.
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetFromGroup(true, true);
    if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(*first, true);
}

} // namespace bc
