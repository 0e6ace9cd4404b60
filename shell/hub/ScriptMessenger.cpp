/*
 * Passes script calls on to the static Messenger and keeps no message state of its own. Broadcasts
 * go out with every argument typed as std::any, and the numbered AddListener methods wrap a script
 * callable in a Callback of the same shape, so sender and listener agree on the signature when
 * their argument counts agree.
 */
#include "shell/hub/ScriptMessenger.h"

#include "shell/hub/Messenger.h"

#include <utility>

namespace bc {

namespace {

// A function-local static is built on first use, so a caller that runs during static
// initialisation still finds a constructed slot.
std::shared_ptr<ScriptMessenger>& InstanceSlot() {
    static std::shared_ptr<ScriptMessenger> instance;
    return instance;
}

} // namespace

// The slot is taken by reference, so a new object stays stored for later callers. The returned
// pointer shares ownership and outlives a later SetInstance.
std::shared_ptr<ScriptMessenger> ScriptMessenger::Instance() {
    std::shared_ptr<ScriptMessenger>& slot = InstanceSlot();
    if (slot == nullptr) slot = std::make_shared<ScriptMessenger>();
    return slot;
}

// Listeners are registered with Messenger, not with this object, so replacing the instance leaves
// them in place.
void ScriptMessenger::SetInstance(std::shared_ptr<ScriptMessenger> instance) {
    InstanceSlot() = std::move(instance);
}

void ScriptMessenger::Broadcast(std::uint32_t id) {
    Messenger::Broadcast(id);
}
void ScriptMessenger::Broadcast(std::uint32_t id, std::any arg1) {
    // The signature is std::any whatever the argument holds: a wrapped int still travels as
    // std::any.
    Messenger::Broadcast<std::any>(id, std::move(arg1));
}
void ScriptMessenger::Broadcast(std::uint32_t id, std::any arg1, std::any arg2) {
    Messenger::Broadcast<std::any, std::any>(id, std::move(arg1), std::move(arg2));
}
void ScriptMessenger::Broadcast(std::uint32_t id, std::any arg1, std::any arg2, std::any arg3) {
    Messenger::Broadcast<std::any, std::any, std::any>(id, std::move(arg1), std::move(arg2), std::move(arg3));
}

void ScriptMessenger::BroadcastSync(std::uint32_t id) {
    Messenger::BroadcastSync(id);
}
void ScriptMessenger::BroadcastSync(std::uint32_t id, std::any arg1) {
    Messenger::BroadcastSync<std::any>(id, std::move(arg1));
}
void ScriptMessenger::BroadcastSync(std::uint32_t id, std::any arg1, std::any arg2) {
    Messenger::BroadcastSync<std::any, std::any>(id, std::move(arg1), std::move(arg2));
}
void ScriptMessenger::BroadcastSync(std::uint32_t id, std::any arg1, std::any arg2, std::any arg3) {
    Messenger::BroadcastSync<std::any, std::any, std::any>(id, std::move(arg1), std::move(arg2),
                                                           std::move(arg3));
}

void ScriptMessenger::BroadcastAsync(std::uint32_t id) {
    Messenger::BroadcastAsync(id);
}
// A queued record holds its arguments by value until it executes, so a std::any wrapping a raw
// pointer does not keep the target alive.
void ScriptMessenger::BroadcastAsync(std::uint32_t id, std::any arg1) {
    Messenger::BroadcastAsync<std::any>(id, std::move(arg1));
}
void ScriptMessenger::BroadcastAsync(std::uint32_t id, std::any arg1, std::any arg2) {
    Messenger::BroadcastAsync<std::any, std::any>(id, std::move(arg1), std::move(arg2));
}
void ScriptMessenger::BroadcastAsync(std::uint32_t id, std::any arg1, std::any arg2, std::any arg3) {
    Messenger::BroadcastAsync<std::any, std::any, std::any>(id, std::move(arg1), std::move(arg2),
                                                            std::move(arg3));
}

void ScriptMessenger::AddListener(std::uint32_t id, Callback<> handler) {
    Messenger::AddListener(id, std::move(handler));
}

void ScriptMessenger::AddListener1(std::uint32_t id, MsgCallback1 callback) {
    // The null test runs at delivery. Calling an empty std::function would throw
    // std::bad_function_call, so a null callable is registered but does nothing.
    Messenger::AddListener(id, Callback<std::any>([callback = std::move(callback)](const std::any& a) {
                               if (callback) callback(a);
                           }));
}

void ScriptMessenger::AddListener2(std::uint32_t id, MsgCallback2 callback) {
    // The closure owns the moved callable, which therefore lives as long as the handler.
    Messenger::AddListener(id, Callback<std::any, std::any>(
                                   [callback = std::move(callback)](const std::any& a, const std::any& b) {
                                       if (callback) callback(a, b);
                                   }));
}

void ScriptMessenger::AddListener3(std::uint32_t id, MsgCallback3 callback) {
    Messenger::AddListener(
        id, Callback<std::any, std::any, std::any>(
                [callback = std::move(callback)](const std::any& a, const std::any& b, const std::any& c) {
                    if (callback) callback(a, b, c);
                }));
}

} // namespace bc
