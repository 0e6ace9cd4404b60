#pragma once
// ScriptMessenger: the hub as a scripting layer sees it, with untyped (std::any) arguments.
//
// Scripts cannot name C++ types, so everything they send is std::any and everything they receive
// arrives through a Callback<std::any...> wrapper. By the hub's exact-signature rule a script's
// broadcast therefore reaches only listeners registered with untyped signatures, and a C++
// Callback<int> never sees it. The facade adds no removal: each AddListenerN builds a fresh wrapper,
// which nobody could name again to remove it. Its listeners go with their id on Cleanup.
//
// Ids are raw numbers here, as scripts hold them; C++ code uses Messenger directly.

#include "shell/hub/Callback.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

namespace bc {

// Script-side callables; an empty std::function is the script's null.
using MsgCallback1 = std::function<void(const std::any&)>;
using MsgCallback2 = std::function<void(const std::any&, const std::any&)>;
using MsgCallback3 = std::function<void(const std::any&, const std::any&, const std::any&)>;

class ScriptMessenger {
public:
    // The instance the scripting layer binds to, created on first request. SetInstance replaces it;
    // setting null makes the next Instance() create a fresh one.
    [[nodiscard]] static std::shared_ptr<ScriptMessenger> Instance();
    static void SetInstance(std::shared_ptr<ScriptMessenger> instance);

    void Broadcast(std::uint32_t id);
    void Broadcast(std::uint32_t id, std::any arg1);
    void Broadcast(std::uint32_t id, std::any arg1, std::any arg2);
    void Broadcast(std::uint32_t id, std::any arg1, std::any arg2, std::any arg3);

    void BroadcastSync(std::uint32_t id);
    void BroadcastSync(std::uint32_t id, std::any arg1);
    void BroadcastSync(std::uint32_t id, std::any arg1, std::any arg2);
    void BroadcastSync(std::uint32_t id, std::any arg1, std::any arg2, std::any arg3);

    void BroadcastAsync(std::uint32_t id);
    void BroadcastAsync(std::uint32_t id, std::any arg1);
    void BroadcastAsync(std::uint32_t id, std::any arg1, std::any arg2);
    void BroadcastAsync(std::uint32_t id, std::any arg1, std::any arg2, std::any arg3);

    void AddListener(std::uint32_t id, Callback<> handler);

    // Register a wrapper that calls the script's callable, or does nothing if it is null. Like any
    // AddListener they raise ListenerException if id holds handlers of another signature.
    void AddListener1(std::uint32_t id, MsgCallback1 callback);
    void AddListener2(std::uint32_t id, MsgCallback2 callback);
    void AddListener3(std::uint32_t id, MsgCallback3 callback);
};

} // namespace bc
