/*
 * Holds the process's one native host and routes its answers back to the client. NativeReceiver
 * keeps no state of its own: it finds the current client's delegate each time, so one receiver
 * still works after a client restart.
 */
#include "client/NativeHost.h"

#include "client/Client.h"
#include "client/NativeDelegate.h"
#include "client/NativeModule.h"

#include <type_traits>
#include <utility>

namespace bc {
namespace {

std::unique_ptr<NativeHost>& Installed() {
    static std::unique_ptr<NativeHost> host;
    return host;
}

NativeDelegate* CurrentDelegate() {
    // Looked up for each answer; with no client, module or delegate, the answer is dropped.
    if (Client::Ins == nullptr || Client::Ins->Native == nullptr) return nullptr;
    return Client::Ins->Native->nativeDelegate();
}

} // namespace

std::string NativeArgText(const NativeArg& arg) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            // Text and booleans are handled before std::to_string, which takes no std::string and
            // would turn true into "1".
            if constexpr (std::is_same_v<T, std::string>)
                return value;
            else if constexpr (std::is_same_v<T, bool>)
                return value ? "true" : "false";
            else
                return std::to_string(value);
        },
        arg);
}

void NativeReceiver::OnCallback(std::int32_t id, std::string_view content) const {
    if (NativeDelegate* d = CurrentDelegate()) d->OnCallback(id, content);
}

void NativeReceiver::OnEvent(std::string_view name, std::string_view content) const {
    if (NativeDelegate* d = CurrentDelegate()) d->OnEvent(name, content);
}

NativeHost* NativeHost::Ins() {
    return Installed().get();
}

void NativeHost::Install(std::unique_ptr<NativeHost> host) {
    Installed() = std::move(host);
}

} // namespace bc
