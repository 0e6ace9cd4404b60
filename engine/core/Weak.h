#pragma once
// A non-owning pointer to an object or component that reads as null once the
// target is freed, for references that may outlive their target (a persistent
// object pointing into a scene that gets replaced).

#include <memory>

namespace bc {

template <class T> class Weak {
public:
    Weak() = default;
    Weak(T* target) : ptr_(target), life_(target ? target->lifeToken() : std::weak_ptr<const void>()) {}
    [[nodiscard]] T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

} // namespace bc
