#pragma once
// The single-instance base of the game's scene controllers: `Ins` is the
// component from the moment it wakes (a later one simply takes over) until
// that same component is destroyed.
//
//   class MenuManager : public Singleton<MenuManager> { ... };
//   if (MenuManager* m = MenuManager::Ins) m->ShowMenu(...);
//
// A derived class that overrides Awake or OnDestroy calls the base's.

#include "engine/core/Component.h"

namespace bc {

template <class T>
class Singleton : public Component {
public:
    static inline T* Ins = nullptr;

    void Awake() override { Ins = static_cast<T*>(this); }
    void OnDestroy() override {
        if (Ins == static_cast<T*>(this)) Ins = nullptr;
    }
};

} // namespace bc
