#pragma once
// The world's enabled animators, advanced once per frame in the animation step.
// Animators join when enabled and leave when disabled; they advance in the
// order they joined, so a run is reproducible. An animator enabled during the
// step waits for the next frame; one disabled during it is skipped.

#include "engine/core/World.h"

#include <vector>

namespace bc {

class Animator;

class AnimatorSystem : public WorldService {
public:
    explicit AnimatorSystem(World& world);
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;
    ~AnimatorSystem() override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    [[nodiscard]] std::size_t count() const;

private:
    void AdvanceAll();

    World& world_;
    int hook_ = 0;
    // In the order they joined. During the frame's walk one that leaves is
    // only set to null (the walk skips it) and the list is closed up after.
    std::vector<Animator*> animators_;
    bool walking_ = false;
    bool holes_ = false;
};

} // namespace bc
