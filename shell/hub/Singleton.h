#pragma once
// The single-instance base of the game's scene controllers: `Ins` is the
// component from the moment it wakes (a later one simply takes over) until
// that same component is destroyed.
//
//   class MenuManager : public Singleton<MenuManager> { ... };
//   if (MenuManager* m = MenuManager::Ins) m->ShowMenu(...);
//
// A derived class that overrides Awake or OnDestroy calls the base's. A
// second argument puts another component base under the singleton
// (`Singleton<MenuManager, MenuPanels>`); its Awake and OnDestroy run too.

#include "engine/core/Component.h"

namespace bc {

template <class T, class Base = Component> class Singleton : public Base {
public:
    static inline T* Ins = nullptr;

    void Awake() override {
        Base::Awake();
        Ins = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (Ins == static_cast<T*>(this)) Ins = nullptr;
        Base::OnDestroy();
    }
};

} // namespace bc
