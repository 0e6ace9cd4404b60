#pragma once
// The native host: the component outside the client that holds advertising,
// payment, login, sharing, notifications, device identity and the host's
// start-up configuration. The client calls it by method name with its
// arguments (text, 32-bit and 64-bit integers, booleans; a callback is a
// 32-bit id made by NativeDelegate::WrapCallback, -1 when absent), and the host
// answers later through the receiver it was given by "setCallback":
//
//   NativeHost::Install(std::make_unique<DesktopHost>());   // once, at start-up
//   NativeHost::Ins()->Call("init", {id});
//   receiver->OnCallback(id, R"({"Config":{}})");           // a later frame, main thread
//
// One host serves the whole process; the receiver forwards every answer to
// the native module of the client that is current when the answer arrives.
// A host calls the receiver on the main thread only, never inside the call
// that asked.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bc {

using NativeArg = std::variant<std::string, std::int32_t, std::int64_t, bool>;
using NativeArgs = std::vector<NativeArg>;

// The text of an argument: a text as it is, numbers in decimal, "true"/"false".
[[nodiscard]] std::string NativeArgText(const NativeArg& arg);

// What the host calls back: an answer to a callback id, or an event by name,
// each with a JSON text.
class NativeReceiver {
public:
    void OnCallback(std::int32_t id, std::string_view content) const;
    void OnEvent(std::string_view name, std::string_view content) const;
};

class NativeHost {
public:
    NativeHost() = default;
    NativeHost(const NativeHost&) = delete;
    NativeHost& operator=(const NativeHost&) = delete;
    virtual ~NativeHost() = default;

    // The installed host, or null (then every call does nothing and the
    // native module does not wait for an answer that cannot come).
    [[nodiscard]] static NativeHost* Ins();
    // Replaces the process's host; null removes it (tests).
    static void Install(std::unique_ptr<NativeHost> host);

    // "setCallback": where the answers go from now on.
    virtual void SetCallback(std::shared_ptr<const NativeReceiver> receiver) = 0;
    // A call that returns nothing (its answers, if any, come through the receiver).
    virtual void Call(std::string_view method, const NativeArgs& args) = 0;
    // A call that returns a text at once.
    [[nodiscard]] virtual std::string CallString(std::string_view method, const NativeArgs& args) = 0;
    // A call that returns a boolean at once.
    [[nodiscard]] virtual bool CallBool(std::string_view method, const NativeArgs& args) = 0;
};

} // namespace bc
