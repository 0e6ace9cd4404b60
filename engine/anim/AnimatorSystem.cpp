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
    if (animator->inAnimatorSystem_) return;
    animator->inAnimatorSystem_ = true;
    animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    if (!animator->inAnimatorSystem_) return;
    animator->inAnimatorSystem_ = false;
    if (walking_) {
        std::replace(animators_.begin(), animators_.end(), animator, static_cast<Animator*>(nullptr));
        holes_ = true;
    } else {
        std::erase(animators_, animator);
    }
}

std::size_t AnimatorSystem::count() const {
    return animators_.size() -
           static_cast<std::size_t>(std::count(animators_.begin(), animators_.end(), nullptr));
}

void AnimatorSystem::AdvanceAll() {
    // Event handlers may enable or disable animators (their own or others'),
    // and a component freed meanwhile leaves in its destructor: walk by index
    // up to the animators there were at the start, skipping the ones that left.
    const bool outer = walking_; // a handler that steps the world walks inside this walk
    walking_ = true;
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->Advance(Time::deltaTime, Time::unscaledDeltaTime);
    walking_ = outer;
    if (!walking_ && holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
}

} // namespace bc
