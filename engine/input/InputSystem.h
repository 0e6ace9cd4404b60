#pragma once
// The world's input: key states for the current frame, and clicks on
// controls. Everything that arrives (from the driver, the window, a test) is
// queued and applied at the input step of the next frame (step 3, before
// Start and Update), so a frame sees one consistent state and a run stays a
// pure function of its inputs.
//
//   auto& input = world.Service<InputSystem>();
//   input.TapKey(KeyCode::Escape);     // down next frame, up the frame after
//   input.Click(button);               // reaches onClick next frame, if it still can
//   if (auto why = InputSystem::WhyNotClickable(button)) ...   // "inactive", ...
//
// Keys: GetKeyDown is true in exactly the frame a key went down, GetKeyUp in
// exactly the frame it went up, GetKey from the down frame until the up
// frame. A key changes at most once per frame: a release queued together with
// its press lands one frame later, so no tap is ever lost.
//
// Clicks are checked again when they are delivered: a click on a button that
// has meanwhile become inactive, non-interactable or hidden is dropped, with a
// log line saying why.
//
// Pointer clicks at a screen position go through a hit test that the window's
// layout provides (SetHitTest); the click then goes to the nearest live
// control at or above the object that was hit, as a tap bubbles up.

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace bc {

class Button;
class GameObject;
class Selectable;

class InputSystem : public WorldService {
public:
    explicit InputSystem(World& world);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem() override;

    // ---- Key states of this frame ----
    [[nodiscard]] bool GetKey(KeyCode key) const;
    [[nodiscard]] bool GetKeyDown(KeyCode key) const;
    [[nodiscard]] bool GetKeyUp(KeyCode key) const;
    [[nodiscard]] bool anyKey() const { return !held_.empty(); }
    [[nodiscard]] bool anyKeyDown() const { return !down_.empty(); }
    // The device back key: Escape, or Backspace on a desktop keyboard.
    [[nodiscard]] bool GetBackKey() const;
    [[nodiscard]] bool GetBackKeyDown() const;
    [[nodiscard]] bool GetBackKeyUp() const;

    // ---- Feeding keys (applied at the next input step) ----
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Press and release: down in the next frame, up in the one after.
    void TapKey(KeyCode key);

    // ---- Clicks ----
    void Click(Selectable* control);
    void ClickButton(Button* button);
    // Why a click would not reach the control now; none when it would.
    // "missing" for null, otherwise Selectable::WhyNotClickable.
    [[nodiscard]] static std::optional<std::string> WhyNotClickable(const Selectable* control);

    // ---- Pointer ----
    // The topmost object at a screen position whose graphic takes clicks
    // (null: nothing there). Supplied by the layer that knows the layout.
    using HitTest = std::function<GameObject*(Vector2 screenPosition)>;
    void SetHitTest(HitTest hitTest) { hitTest_ = std::move(hitTest); }
    void ClickAt(Vector2 screenPosition);

    // Clicks and key changes still waiting for an input step.
    [[nodiscard]] std::size_t pendingCount() const { return keyQueue_.size() + clicks_.size(); }

private:
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct ClickEvent {
        Weak<Selectable> control;        // a control clicked by path
        std::string path;                // for messages if it is gone by then
        std::optional<Vector2> position; // a pointer click, resolved at delivery
    };

    void OnInputStep();
    void ApplyKeys();
    void DeliverClicks();
    void Deliver(Selectable& control, const std::string& path);
    void DeliverPointer(Vector2 position);

    World& world_;
    int hookId_ = 0;
    std::unordered_set<int> held_;
    std::unordered_set<int> down_;
    std::unordered_set<int> up_;
    std::deque<KeyEvent> keyQueue_;
    std::vector<ClickEvent> clicks_;
    HitTest hitTest_;
};

} // namespace bc
