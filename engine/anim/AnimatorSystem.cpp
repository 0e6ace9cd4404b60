#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace bc {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(FramePhase::Animate, [this] { AdvanceAll(); });
}

AnimatorSystem::~AnimatorSystem() {
    world_.RemovePhaseHook(hook_);
}

void AnimatorSystem::Add(Animator* animator) {
    if (animator->inAnimatorSystem_) return;
    animator->inAnimatorSystem_ = true;
    animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    if (!animator->inAnimatorSystem_) return;
    animator->inAnimatorSystem_ = false;
    std::erase(animators_, animator);
}

void AnimatorSystem::AdvanceAll() {
    // Event handlers may enable or disable animators (their own or others'):
    // walk a copy and skip the ones that left meanwhile. Nothing is freed
    // inside a frame, but a weak reference keeps that assumption checked.
    snapshot_.assign(animators_.begin(), animators_.end());
    for (const Weak<Animator>& weak : snapshot_) {
        Animator* a = weak.get();
        if (a == nullptr || !a->inAnimatorSystem_) continue;
        a->Advance(Time::deltaTime, Time::unscaledDeltaTime);
    }
}

} // namespace bc
