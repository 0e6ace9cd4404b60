#pragma once
// The identity and the printable names of a handler signature.
//
// Two handlers are compatible only when their signatures are identical: same arity, same argument
// types in the same order. The identity is the type_info of a tag type built from the argument list,
// so it is exact and cheap to compare on every broadcast. The names exist only for error texts:
//   short name: "Callback", "Callback<int>", "Callback<std::string,float>"   (Messenger)
//   full name:  "bc::CallBack", "bc::CallBack<int>"                          (EventCenter)
// Argument types print through CallbackTypeName<T>: the common types have fixed, compiler-independent
// names; any other type falls back to its demangled compiler name. Game code may specialise
// CallbackTypeName for its own types to get a shorter name:
//   template <> struct bc::CallbackTypeName<Order> { static constexpr std::string_view value = "Order"; };

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace bc {

template <class T> struct CallbackTypeName {}; // no `value`: the demangled name is used

#define BC_CALLBACK_TYPE_NAME(type, text)                                                                    \
    template <> struct CallbackTypeName<type> { static constexpr std::string_view value = text; }
BC_CALLBACK_TYPE_NAME(bool, "bool");
BC_CALLBACK_TYPE_NAME(char, "char");
BC_CALLBACK_TYPE_NAME(signed char, "signed char");
BC_CALLBACK_TYPE_NAME(unsigned char, "unsigned char");
BC_CALLBACK_TYPE_NAME(short, "short");
BC_CALLBACK_TYPE_NAME(unsigned short, "unsigned short");
BC_CALLBACK_TYPE_NAME(int, "int");
BC_CALLBACK_TYPE_NAME(unsigned int, "unsigned int");
BC_CALLBACK_TYPE_NAME(long, "long");
BC_CALLBACK_TYPE_NAME(unsigned long, "unsigned long");
BC_CALLBACK_TYPE_NAME(long long, "long long");
BC_CALLBACK_TYPE_NAME(unsigned long long, "unsigned long long");
BC_CALLBACK_TYPE_NAME(float, "float");
BC_CALLBACK_TYPE_NAME(double, "double");
BC_CALLBACK_TYPE_NAME(long double, "long double");
BC_CALLBACK_TYPE_NAME(const char*, "const char*");
BC_CALLBACK_TYPE_NAME(std::string, "std::string");
BC_CALLBACK_TYPE_NAME(std::string_view, "std::string_view");
BC_CALLBACK_TYPE_NAME(std::any, "std::any");
#undef BC_CALLBACK_TYPE_NAME

namespace detail {

// The compiler's name for a type, demangled where the toolchain allows it.
[[nodiscard]] std::string DemangledTypeName(const std::type_info& type);

template <class T> [[nodiscard]] std::string ArgumentTypeName() {
    if constexpr (requires { CallbackTypeName<T>::value; }) {
        return std::string(CallbackTypeName<T>::value);
    } else {
        return DemangledTypeName(typeid(T));
    }
}

template <class... Args> [[nodiscard]] std::string SignatureName(std::string_view prefix) {
    std::string name(prefix);
    if constexpr (sizeof...(Args) > 0) {
        name += '<';
        bool first = true;
        ((name += (first ? "" : ","), name += ArgumentTypeName<Args>(), first = false), ...);
        name += '>';
    }
    return name;
}

template <class... Args> struct SignatureTag {};

} // namespace detail

struct CallbackSignature {
    const std::type_info& type; // identity: compare these, never the names
    std::string shortName;
    std::string fullName;
};

// One descriptor per argument list, built on first use and kept for the life of the process.
template <class... Args> [[nodiscard]] const CallbackSignature& SignatureOf() {
    static const CallbackSignature signature{typeid(detail::SignatureTag<Args...>),
                                             detail::SignatureName<Args...>("Callback"),
                                             detail::SignatureName<Args...>("bc::CallBack")};
    return signature;
}

template <class... Args> [[nodiscard]] bool HasSignature(const CallbackSignature& signature) noexcept {
    return signature.type == typeid(detail::SignatureTag<Args...>);
}

} // namespace bc
