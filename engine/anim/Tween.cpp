/*
 * Builds tweens as a shared state holding two callbacks, begin and apply, and hands that state to
 * the world's TweenSystem. begin captures the start value, and apply writes the blend between it
 * and the end value; both return false when they cannot do their work. The Tween handle keeps only
 * a weak reference, so its methods first lock the state and do nothing once it is gone.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TrackProperty.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"

namespace bc {
namespace {

// Exactly `to` when done, whatever rounding a + (b - a) * 1 would give.
float Lerp(float from, float to, float t, bool done) {
    return done ? to : from + (to - from) * t;
}

// Blends all four numbers whatever the property uses. From 1 to 0 at t = 0.25 a component becomes
// 0.75.
TrackValue Lerp(const TrackValue& from, const TrackValue& to, float t, bool done) {
    TrackValue out;
    for (std::size_t i = 0; i < out.v.size(); ++i)
        out.v[i] = Lerp(from.v[i], to.v[i], t, done);
    return out;
}

// A tween of one of the object's animatable properties. The components the
// end value does not set (a fade's colour channels) come from the start.
std::shared_ptr<detail::TweenState> PropertyTween(GameObject& target, TrackProperty property, TrackValue end,
                                                  float duration) {
    auto state = std::make_shared<detail::TweenState>();
    state->duration = duration;
    state->link = Weak<GameObject>(&target);
    state->linked = true;
    // Shared by the two callbacks: begin fills it and apply reads it, so begin has to run first.
    auto from = std::make_shared<TrackValue>();
    Weak<GameObject> weak(&target);
    state->begin = [weak, property, from] {
        GameObject* o = weak.get();
        std::string why;
        // Fails when the object is gone or the property can no longer be read, for instance
        // because its component was removed during the delay.
        if (o == nullptr) return false;
        const std::optional<TrackValue> v = ReadProperty(*o, property, why);
        if (!v) return false;
        *from = *v;
        return true;
    };
    // Goes through ApplyProperty, which finds the component anew on each call, so no component
    // pointer is held between frames.
    state->apply = [weak, property, from, end](float t, bool done) {
        GameObject* o = weak.get();
        std::string why;
        return o != nullptr && ApplyProperty(*o, property, Lerp(*from, end, t, done), why);
    };
    return state;
}

} // namespace

Tween Tween::Start(std::shared_ptr<detail::TweenState> state) {
    // Passes a copy of the pointer before the move below, because the handle alone would not keep
    // the state alive.
    World::Current().Service<TweenSystem>().Add(state);
    return Tween(std::move(state));
}

Tween Tween::Fade(GameObject& target, float endAlpha, float duration) {
    std::string why;
    // Tries the read only to report an unsuitable target at once; the value is dropped, and begin
    // reads the real start later. The empty handle returned on failure still accepts chained
    // calls.
    if (!ReadProperty(target, TrackProperty::Alpha, why)) {
        Log::Error("Tween::Fade on " + target.GetPath() + ": " + why);
        return {};
    }
    return Start(PropertyTween(target, TrackProperty::Alpha, TrackValue{{endAlpha, 0, 0, 0}}, duration));
}

Tween Tween::Move(GameObject& target, Vector2 endPosition, float duration) {
    return Start(PropertyTween(target, TrackProperty::Position,
                               TrackValue{{endPosition.x, endPosition.y, 0, 0}}, duration));
}

Tween Tween::Scale(GameObject& target, Vector3 endScale, float duration) {
    return Start(PropertyTween(target, TrackProperty::Scale,
                               TrackValue{{endScale.x, endScale.y, endScale.z, 0}}, duration));
}

Tween Tween::Scale(GameObject& target, float endScale, float duration) {
    return Scale(target, Vector3{endScale, endScale, endScale}, duration);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
    auto state = std::make_shared<detail::TweenState>();
    state->duration = duration;
    // Holds the getter's result from begin on, so the getter runs once per begin and not on every
    // step.
    auto from = std::make_shared<float>(0.0f);
    state->begin = [getter = std::move(getter), from] {
        *from = getter();
        return true;
    };
    // Always succeeds and knows of no object, so a setter that captures one needs SetLink.
    state->apply = [setter = std::move(setter), from, endValue](float t, bool done) {
        setter(Lerp(*from, endValue, t, done));
        return true;
    };
    return Start(std::move(state));
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
    return To([from] { return from; }, std::move(setter), to, duration);
}

void Tween::KillAll(GameObject& target, bool complete) {
    // Uses the lookups that may return null, so with no world or no tween service there is nothing
    // to end and nothing is done.
    if (World* w = World::CurrentOrNull())
        if (auto* system = w->FindService<TweenSystem>()) system->KillAll(target, complete);
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = state_.lock()) s->delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto s = state_.lock()) s->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces an earlier callback; only the last one set is kept.
    if (auto s = state_.lock()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    if (auto s = state_.lock()) {
        // Replaces the link to the target that property tweens start with. Their callbacks still
        // check the target through their own weak reference.
        s->link = Weak<GameObject>(&object);
        s->linked = true;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    // The locked pointer keeps the state alive for the whole call, since the system receives it by
    // reference. The ended check makes a second Kill do nothing.
    auto s = state_.lock();
    if (!s || s->ended) return;
    if (World* w = World::CurrentOrNull())
        if (auto* system = w->FindService<TweenSystem>()) system->Kill(*s, complete);
}

bool Tween::IsActive() const {
    auto s = state_.lock();
    return s && !s->ended;
}

} // namespace bc
