#include "engine/anim/TweenSystem.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace bc {
namespace {

// Game code runs inside the setters and callbacks: a throw is logged and ends
// that tween, never the frame.
template <class F> bool Guarded(const char* what, F&& fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + " failed: unknown exception");
    }
    return false;
}

} // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
    // Animators advance before tweens in the same step, whichever service
    // happened to be made first.
    world_.Service<AnimatorSystem>();
    hook_ = world_.AddPhaseHook(FramePhase::Animate, [this] { AdvanceAll(); });
}

TweenSystem::~TweenSystem() {
    world_.RemovePhaseHook(hook_);
}

void TweenSystem::Add(std::shared_ptr<detail::TweenState> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenSystem::AdvanceAll() {
    // Callbacks may make or kill tweens: walk a copy; new ones wait a frame.
    const std::vector<std::shared_ptr<detail::TweenState>> snapshot = tweens_;
    for (const auto& tween : snapshot)
        if (!tween->ended) Advance(*tween);
    std::erase_if(tweens_, [](const auto& t) { return t->ended; });
}

void TweenSystem::Advance(detail::TweenState& t) {
    if (t.linked && !t.link) {
        t.ended = true;
        return;
    }
    t.elapsed += t.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    if (t.elapsed < t.delay) return;
    if (!t.started) {
        t.started = true;
        if (!Guarded("start", t.begin)) {
            t.ended = true;
            return;
        }
    }
    const float progress = t.duration > 0.0f ? (t.elapsed - t.delay) / t.duration : 1.0f;
    if (progress >= 1.0f) {
        Complete(t);
        return;
    }
    const float eased = EaseValue(t.ease, progress);
    if (!Guarded("update", [&] { return t.apply(eased, false); })) t.ended = true;
}

void TweenSystem::Complete(detail::TweenState& t) {
    if (!t.started) {
        t.started = true;
        if (!Guarded("start", t.begin)) {
            t.ended = true;
            return;
        }
    }
    const bool written = Guarded("update", [&] { return t.apply(1.0f, true); });
    // Ended before the callback, so a callback that kills or restarts tweens
    // sees this one as finished.
    t.ended = true;
    if (written && t.onComplete)
        Guarded("OnComplete", [&] {
            t.onComplete();
            return true;
        });
}

void TweenSystem::Kill(detail::TweenState& tween, bool complete) {
    if (tween.ended) return;
    if (complete && !(tween.linked && !tween.link)) {
        Complete(tween);
    } else {
        tween.ended = true;
    }
}

void TweenSystem::KillAll(const GameObject& object, bool complete) {
    const std::vector<std::shared_ptr<detail::TweenState>> snapshot = tweens_;
    for (const auto& t : snapshot)
        if (t->linked && t->link.get() == &object) Kill(*t, complete);
}

} // namespace bc
