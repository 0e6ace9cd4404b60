#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace bc {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(FramePhase::Animate, [this] { AdvanceAll(); });
}

AnimatorSystem::~AnimatorSystem() {
    world_.RemovePhaseHook(hook_);
}

void AnimatorSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    std::erase(animators_, animator);
}

void AnimatorSystem::AdvanceAll() {
    // Event handlers may enable or disable animators (their own or others'):
    // walk a copy and skip the ones that left meanwhile. Nothing is freed
    // inside a frame, but a weak reference keeps that assumption checked.
    std::vector<Weak<Animator>> snapshot(animators_.begin(), animators_.end());
    for (const Weak<Animator>& weak : snapshot) {
        Animator* a = weak.get();
        if (a == nullptr || std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
        a->Advance(Time::deltaTime, Time::unscaledDeltaTime);
    }
}

} // namespace bc
