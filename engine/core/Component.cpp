/*
 * Links a component's enabled flag to its object's hooks, and ties its coroutines to its lifetime.
 * Flag changes reach the hooks through the owning GameObject, while routines are kept by the world
 * under the component's address, so destruction must stop them.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace bc {
namespace {

// Both parameters are taken by value, so the coroutine frame keeps fn alive across the wait.
Routine InvokeAfter(std::function<void()> fn, float delaySeconds) {
    co_await WaitForSeconds(delaySeconds);
    fn();
}

} // namespace

Component::~Component() {
    if (World* w = World::CurrentOrNull()) w->routines().StopAllOf(this);
}

std::string_view Component::TypeName() const {
    return TypeRegistry::Instance().NameOf(typeid(*this));
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object only the flag changes; EnableComponent reads it when the object next
    // activates.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) return;
    if (value) {
        gameObject_->EnableComponent(*this);
    } else {
        gameObject_->DisableComponent(*this);
    }
}

Coroutine Component::StartCoroutine(Routine routine, std::string name) {
    // Only the object's state is tested, so a disabled component on an active object can still
    // start routines.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (gameObject_ != nullptr ? gameObject_->GetPath() : std::string("(none)")) +
                   "' is inactive");
        return {};
    }
    return World::Current().routines().Start(std::move(routine), this, std::move(name));
}

void Component::StopCoroutine(Coroutine c) {
    if (World* w = World::CurrentOrNull()) w->routines().Stop(c);
}

void Component::StopAllCoroutines() {
    if (World* w = World::CurrentOrNull()) w->routines().StopAllOf(this);
}

Coroutine Component::Invoke(std::function<void()> fn, float delaySeconds) {
    return StartCoroutine(InvokeAfter(std::move(fn), delaySeconds), "Invoke");
}

} // namespace bc
