/*
 * Turns a type_info into readable text, or the raw type.name() where demangling is unavailable or
 * fails.
 */
#include "shell/hub/CallbackSignature.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define BC_HAVE_CXXABI 1
#endif

namespace bc::detail {

std::string DemangledTypeName(const std::type_info& type) {
#ifdef BC_HAVE_CXXABI
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the deleter must be free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled != nullptr) return demangled.get();
#endif
    return type.name();
}

} // namespace bc::detail
