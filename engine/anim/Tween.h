#pragma once
// Small tweens in the manner of DOTween: a value moves from where it is to an
// end value over a duration, after an optional delay, along an ease curve.
//
//   Tween::Fade(*panel, 0.0f, 0.3f).SetEase(Ease::OutQuad).OnComplete([panel] { panel->SetActive(false); });
//   Tween::Move(*coin, Vector2{0, 400}, 0.5f).SetDelay(0.2f);
//   Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 2.0f).SetUpdate(true);
//
// The world's TweenSystem runs them in the animation step of each frame, after
// the animators, in the order they were made; one made during that step starts
// on the next frame. The start value is read when the delay is over. On its
// last frame a tween writes the end value exactly and then calls OnComplete
// once. A tween whose target object is destroyed (or whose linked object is,
// see SetLink) ends quietly: no further writes, no OnComplete. Tweens run on
// inactive objects too, and in scaled time unless SetUpdate(true).
//
// Tween is a handle; copying it refers to the same tween. Calls on a handle
// whose tween has ended (or an empty one) do nothing.

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>

namespace bc {

class GameObject;

namespace detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;

    // Alpha of the object's CanvasGroup if it has one, else its Graphic's colour.
    static Tween Fade(GameObject& target, float endAlpha, float duration);
    // RectTransform.anchoredPosition.
    static Tween Move(GameObject& target, Vector2 endPosition, float duration);
    // RectTransform.localScale.
    static Tween Scale(GameObject& target, Vector3 endScale, float duration);
    static Tween Scale(GameObject& target, float endScale, float duration);
    // Any float: the start value comes from the getter when the tween starts.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    // Any float from a fixed start.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);

    // Ends every tween that targets or is linked to the object (DOKill).
    static void KillAll(GameObject& target, bool complete = false);

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // true: unscaled time, so it runs while timeScale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnComplete(std::function<void()> callback);
    // Ends quietly once the object is destroyed (for To and Float, whose
    // setter may capture it).
    Tween& SetLink(GameObject& object);

    // Ends the tween now; with complete, it first jumps to the end value and
    // calls OnComplete.
    void Kill(bool complete = false);
    // Still running (waiting for its delay counts).
    [[nodiscard]] bool IsActive() const;

private:
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(state) {}
    static Tween Start(std::shared_ptr<detail::TweenState> state);

    std::weak_ptr<detail::TweenState> state_;
};

} // namespace bc
