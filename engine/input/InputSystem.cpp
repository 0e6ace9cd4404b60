/*
 * Turns queued key events and clicks into per-frame key states and OnPointerClick calls. PressKey,
 * ReleaseKey and the Click methods append to queues; a hook on the world's Input phase then drains
 * them, keys first and clicks second. The key queries read three sets that change only in that
 * step, so they answer the same throughout a frame. Clicks go either straight to a control held by
 * a weak reference or through the installed hit test, and whether a control may take one is
 * decided at delivery.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

#include <cstdio>

namespace bc {

namespace {

int Code(KeyCode key) {
    return static_cast<int>(key);
}

// Handles a null component and one without a game object, so building a log message cannot
// dereference null.
std::string PathOf(const Component* c) {
    return c != nullptr && c->gameObject() != nullptr ? c->gameObject()->GetPath()
                                                      : std::string("(detached)");
}

std::string PositionText(Vector2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}

} // namespace

InputSystem::InputSystem(World& world) : world_(world) {
    // The hook captures this, so the destructor has to remove it by the id kept here; otherwise
    // the world could call into a destroyed object.
    hookId_ = world_.AddPhaseHook(FramePhase::Input, [this] { OnInputStep(); });
}

InputSystem::~InputSystem() {
    world_.RemovePhaseHook(hookId_);
}

// ---- Keys ----

bool InputSystem::GetKey(KeyCode key) const {
    return held_.contains(Code(key));
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    return down_.contains(Code(key));
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    return up_.contains(Code(key));
}

bool InputSystem::GetBackKey() const {
    return GetKey(KeyCode::Escape) || GetKey(KeyCode::Backspace);
}
bool InputSystem::GetBackKeyDown() const {
    return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Backspace);
}
bool InputSystem::GetBackKeyUp() const {
    return GetKeyUp(KeyCode::Escape) || GetKeyUp(KeyCode::Backspace);
}

void InputSystem::PressKey(KeyCode key) {
    keyQueue_.push_back({key, true});
}
void InputSystem::ReleaseKey(KeyCode key) {
    keyQueue_.push_back({key, false});
}

// Both events enter the queue together, and ApplyKeys spreads them over two frames because they
// concern the same key.
void InputSystem::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

void InputSystem::OnInputStep() {
    // Keys are applied before clicks, so an OnPointerClick handler that asks for key states sees
    // those of the new frame.
    ApplyKeys();
    DeliverClicks();
}

void InputSystem::ApplyKeys() {
    // Down and up last for a single step and start empty each time; held_ carries over from frame
    // to frame.
    down_.clear();
    up_.clear();
    std::unordered_set<int> changed; // keys that already changed this frame
    std::deque<KeyEvent> later;
    for (const KeyEvent& e : keyQueue_) {
        const int code = Code(e.key);
        // Once a key has changed, its remaining events wait, even those that would change nothing,
        // so their order survives. Two quick taps queue down, up, down, up and take four frames to
        // play out. Other keys are unaffected and can change in this same frame.
        if (changed.contains(code)) {
            later.push_back(e); // keeps its order among this key's events
            continue;
        }
        if (e.down && !held_.contains(code)) {
            held_.insert(code);
            down_.insert(code);
            changed.insert(code);
        } else if (!e.down && held_.contains(code)) {
            held_.erase(code);
            up_.insert(code);
            changed.insert(code);
        }
        // Pressing a held key or releasing a free one changes nothing.
    }
    // What was put off becomes the whole queue; events that were applied or had no effect are
    // discarded with the old one.
    keyQueue_.swap(later);
}

// ---- Clicks ----

void InputSystem::Click(Selectable* control) {
    if (control == nullptr) {
        Log::Error("Input: click on a missing control ignored");
        return;
    }
    // The path is recorded now, because a control destroyed before delivery can no longer be asked
    // for it.
    clicks_.push_back(ClickEvent{Weak<Selectable>(control), PathOf(control), std::nullopt});
}

void InputSystem::ClickButton(Button* button) {
    Click(button);
}

void InputSystem::ClickAt(Vector2 screenPosition) {
    // The filled position is what marks this as a pointer click; DeliverClicks then ignores the
    // empty control and path. Hit testing waits until delivery, so it sees the layout of that
    // moment.
    clicks_.push_back(ClickEvent{Weak<Selectable>(), {}, screenPosition});
}

std::optional<std::string> InputSystem::WhyNotClickable(const Selectable* control) {
    if (control == nullptr) return std::string("missing");
    return control->WhyNotClickable();
}

void InputSystem::DeliverClicks() {
    // Handlers may click again: those clicks wait for the next frame.
    std::vector<ClickEvent> now;
    // Swapping the queue out also keeps the loop valid: a handler's push_back on the vector being
    // walked could invalidate its iterators.
    now.swap(clicks_);
    for (const ClickEvent& c : now) {
        if (c.position) {
            DeliverPointer(*c.position);
            continue;
        }
        // Resolved click by click, since the handler of an earlier click in this batch may have
        // destroyed the control.
        Selectable* control = c.control.get();
        if (control == nullptr) {
            Log::Warning("Input: click on " + c.path + " dropped: it was destroyed");
            continue;
        }
        Deliver(*control, c.path);
    }
}

void InputSystem::Deliver(Selectable& control, const std::string& path) {
    // Asked just before the call, so when one click disables a control, a second click on it in
    // the same batch is dropped.
    if (const std::optional<std::string> why = control.WhyNotClickable()) {
        Log::Warning("Input: click on " + path + " dropped: " + *why);
        return;
    }
    World::Guard(control, "OnPointerClick", [&control] { control.OnPointerClick(); });
}

void InputSystem::DeliverPointer(Vector2 position) {
    if (!hitTest_) {
        Log::Error("Input: pointer click at " + PositionText(position) +
                   " ignored: no hit test is installed (the window's layout provides it)");
        return;
    }
    GameObject* hit = hitTest_(position);
    if (hit == nullptr) return; // a tap on empty space
    // The nearest live control at or above what was hit takes the click, even
    // one that cannot be clicked now: a tap never falls through to a parent.
    for (GameObject* o = hit; o != nullptr; o = o->parent())
        if (auto* control = o->GetComponent<Selectable>(); control != nullptr && control->IsActive()) {
            if (!control->IsInteractable()) return;
            World::Guard(*control, "OnPointerClick", [control] { control->OnPointerClick(); });
            return;
        }
}

} // namespace bc
