#pragma once
// Behaviour attached to a GameObject. The world calls the hooks:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the component's first Update
//   Update / LateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when destroyed (only if it was awakened)
// Deactivating the object or destroying the component ends its routines.

#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bc {

class GameObject;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Active in the hierarchy, enabled, and its OnEnable has run.
    [[nodiscard]] bool isActiveAndEnabled() const { return live_; }
    // The name the type was registered under (TypeRegistry::Register), for
    // messages and the driver; a type that was not registered answers its
    // demangled C++ name (TypeRegistry::NameOf).
    [[nodiscard]] std::string_view TypeName() const;

    // Runs the routine synchronously up to its first wait and keeps it going
    // every frame. Fails (logged, empty handle) on an object that is inactive.
    Coroutine StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();
    // Calls fn after the delay in scaled time, as a routine of this component.
    Coroutine Invoke(std::function<void()> fn, float delaySeconds);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // A token that expires when the component is freed (see Weak<T>).
    [[nodiscard]] std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool live_ = false; // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false; // Destroy was asked for
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

} // namespace bc
