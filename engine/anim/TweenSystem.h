#pragma once
// Runs the world's tweens (see Tween.h) in the animation step of each frame.

#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <vector>

namespace bc {

namespace detail {

struct TweenState {
    // Reads the start value; false when the target is gone.
    std::function<bool()> begin;
    // Writes the value at the eased progress, or exactly the end value when
    // `done` (eased curves overshoot, so progress alone cannot say); false when
    // the target is gone.
    std::function<bool(float eased, bool done)> apply;
    std::function<void()> onComplete;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    // The object whose destruction ends the tween (its target, or SetLink's).
    Weak<GameObject> link;
    bool linked = false;
    float elapsed = 0.0f;
    bool started = false;
    bool ended = false;
};

} // namespace detail

class TweenSystem : public WorldService {
public:
    explicit TweenSystem(World& world);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem() override;

    void Add(std::shared_ptr<detail::TweenState> tween);
    // Ends a tween; with complete, writes its end value and calls OnComplete first.
    void Kill(detail::TweenState& tween, bool complete);
    void KillAll(const GameObject& object, bool complete);
    [[nodiscard]] std::size_t count() const { return tweens_.size(); }

private:
    void AdvanceAll();
    void Advance(detail::TweenState& tween);
    void Complete(detail::TweenState& tween);

    World& world_;
    int hook_ = 0;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

} // namespace bc
