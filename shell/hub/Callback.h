#pragma once
// Callback<Args...>: a message handler, i.e. a callable taking Args and returning nothing, plus an
// identity by which the hub finds it again for removal.
//
// C++ callables cannot be compared, so the identity is kept beside the std::function:
//   Callback(&OnCoinsChanged)              a free function        identity = the function
//   Callback(this, &CoinDisplay::Redraw)   an object and a method identity = object + method
//   Callback<int>([&](int n) { ... })      any other callable     identity = minted when built
// Equality compares identities only. Two Callbacks built from the same function, or from the same
// object and method, are equal, so a screen can remove what it added without keeping the Callback.
// A lambda gets a fresh identity every time a Callback is built from it and copies share it: keep the
// Callback you added if you mean to remove it (two separately built lambdas never match).
//
// A default-built Callback (or one built from a null pointer, a null object or an empty
// std::function) is null. Adding a null handler registers nothing but still creates the id's entry,
// and removing one changes nothing.
//
// Handlers receive const references to argument values the hub owns, so every handler of one message
// sees the same values; a handler may still take them by value. Args are plain value types (no
// references, no const): the signature is the message's contract, and a Callback<const int&> would be
// a different signature that no int broadcast ever reaches.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace bc {

template <class... Args> class Callback;

namespace detail {

template <class T> inline constexpr bool IsCallback = false;
template <class... Args> inline constexpr bool IsCallback<Callback<Args...>> = true;

template <class F>
inline constexpr bool IsFunctionPointer = std::is_pointer_v<F>&& std::is_function_v<std::remove_pointer_t<F>>;

// Serial numbers for minted identities; never 0.
[[nodiscard]] std::uint64_t NextCallbackSerial() noexcept;

class CallbackIdentity {
public:
    CallbackIdentity() = default;

    template <class F> [[nodiscard]] static CallbackIdentity ForFunction(F function) noexcept {
        return Targeted(Kind::Function, nullptr, function);
    }
    template <class M>
    [[nodiscard]] static CallbackIdentity ForMethod(const void* object, M method) noexcept {
        return Targeted(Kind::Method, object, method);
    }
    [[nodiscard]] static CallbackIdentity Mint() noexcept {
        CallbackIdentity id;
        id.kind_ = Kind::Minted;
        id.serial_ = NextCallbackSerial();
        return id;
    }

    [[nodiscard]] friend bool operator==(const CallbackIdentity& a, const CallbackIdentity& b) noexcept {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
        case Kind::None:
            return true;
        case Kind::Minted:
            return a.serial_ == b.serial_;
        case Kind::Function:
        case Kind::Method:
            return a.object_ == b.object_ && *a.targetType_ == *b.targetType_ && a.target_ == b.target_;
        }
        return false;
    }

private:
    enum class Kind : std::uint8_t { None, Function, Method, Minted };

    // Member function pointers are up to two words on the Itanium ABI and up to three elsewhere.
    static constexpr std::size_t kTargetBytes = 4 * sizeof(void*);

    template <class P>
    [[nodiscard]] static CallbackIdentity Targeted(Kind kind, const void* object, P pointer) noexcept {
        static_assert(sizeof(P) <= kTargetBytes, "callable pointer too large for a handler identity");
        CallbackIdentity id;
        id.kind_ = kind;
        id.object_ = object;
        id.targetType_ = &typeid(P);
        std::memcpy(id.target_.data(), &pointer, sizeof(P));
        return id;
    }

    Kind kind_ = Kind::None;
    const void* object_ = nullptr;
    const std::type_info* targetType_ = nullptr;
    std::uint64_t serial_ = 0;
    std::array<unsigned char, kTargetBytes> target_{};
};

} // namespace detail

template <class... Args> class Callback {
    static_assert(((std::is_same_v<Args, std::remove_cvref_t<Args>> && !std::is_void_v<Args>)&&...),
                  "Callback arguments are plain value types: no references, const or void");

public:
    using Function = std::function<void(const Args&...)>;

    Callback() = default;
    Callback(std::nullptr_t) noexcept {}

    // A free function (or a static member function).
    template <class F>
    requires detail::IsFunctionPointer<F> && std::is_invocable_v<F, const Args&...> Callback(F function) {
        if (function == nullptr) return;
        function_ = function;
        identity_ = detail::CallbackIdentity::ForFunction(function);
    }

    // A method called on an object the caller keeps alive while the handler is registered.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, const Args&...>
    Callback(T* object, M method) {
        if (object == nullptr || method == nullptr) return;
        function_ = [object, method](const Args&... args) { std::invoke(method, object, args...); };
        identity_ = detail::CallbackIdentity::ForMethod(static_cast<const void*>(object), method);
    }

    // Any other callable: lambdas, function objects, std::function.
    template <class F>
    requires(!detail::IsCallback<std::remove_cvref_t<F>> && !detail::IsFunctionPointer<std::decay_t<F>> &&
             !std::is_null_pointer_v<std::remove_cvref_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, const Args&...>) Callback(F&& callable)
        : function_(std::forward<F>(callable)) {
        if (function_) identity_ = detail::CallbackIdentity::Mint();
    }

    [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(function_); }

    // Calling a null Callback is a programming error (std::bad_function_call); the hub never stores one.
    void operator()(const Args&... args) const { function_(args...); }

    [[nodiscard]] friend bool operator==(const Callback& a, const Callback& b) noexcept {
        return a.identity_ == b.identity_;
    }

private:
    Function function_;
    detail::CallbackIdentity identity_;
};

// So that `Callback(&OnCoins)` and `Callback(this, &Shelf::Refresh)` name their signature themselves.
template <class... P> Callback(void (*)(P...)) -> Callback<std::remove_cvref_t<P>...>;
template <class... P> Callback(void (*)(P...) noexcept) -> Callback<std::remove_cvref_t<P>...>;
template <class T, class C, class... P>
Callback(T*, void (C::*)(P...)) -> Callback<std::remove_cvref_t<P>...>;
template <class T, class C, class... P>
Callback(T*, void (C::*)(P...) const) -> Callback<std::remove_cvref_t<P>...>;
template <class T, class C, class... P>
Callback(T*, void (C::*)(P...) noexcept) -> Callback<std::remove_cvref_t<P>...>;
template <class T, class C, class... P>
Callback(T*, void (C::*)(P...) const noexcept) -> Callback<std::remove_cvref_t<P>...>;

} // namespace bc
