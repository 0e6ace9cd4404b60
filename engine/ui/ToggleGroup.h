#pragma once
// Makes its toggles exclusive. Toggles register with it while they are live.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace bc {

class Toggle;

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ~ToggleGroup() override;

    // Whether all toggles may be off at once.
    bool allowSwitchOff = false;

    static void Describe(TypeInfo<ToggleGroup>& t);

    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] Toggle* GetFirstActiveToggle() const;
    [[nodiscard]] const std::vector<Toggle*>& toggles() const { return toggles_; }
    // Turns every toggle off, even without allowSwitchOff (a reset by code).
    void SetAllTogglesOff() { SetAllTogglesOff(true); }
    void SetAllTogglesOff(bool sendCallback);
    // Turns the others off because this one came on.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Without allowSwitchOff one toggle must be on: the first, if none is.
    // With several on (content or code set them), only the first stays on.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

    void Start() override { EnsureValidState(); }

private:
    std::vector<Toggle*> toggles_;
};

} // namespace bc
