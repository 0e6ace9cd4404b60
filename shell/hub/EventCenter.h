#pragma once
// EventCenter: an older, purely synchronous hub keyed by EventDefine. No game code uses it; it is
// kept for content and scripts written against it. Unlike Messenger it is loud: removing from an
// unknown event, or broadcasting with the wrong signature, raises std::runtime_error (texts in
// Chinese, as its users expect). Handlers are the same Callback type as Messenger's, with 0 to 5
// arguments; they run at once, in registration order, on the caller's stack.

#include "shell/hub/Callback.h"
#include "shell/hub/CallbackList.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace bc {

enum class EventDefine : std::int32_t {
    InGame = 0,
    OutGame = 1,
    WaterGenerateOver = 2,
    Win = 3,
};

// The member's name ("InGame"), or the decimal value for a number outside the enumeration.
[[nodiscard]] std::string EventDefineName(EventDefine type);

template <class... Args> using CallBack = Callback<Args...>;

namespace detail {
template <class... Args>
concept EventCenterArity = sizeof...(Args) <= 5;
} // namespace detail

class EventCenter {
public:
    EventCenter() = delete;

    template <class... Args>
    requires detail::EventCenterArity<Args...>
    static void AddListener(EventDefine type, CallBack<Args...> callBack) {
        CallbackListPtr& listeners = OnListenerAdding(type, SignatureOf<Args...>());
        AppendCallback(listeners, std::move(callBack));
    }

    template <class... Args>
    requires detail::EventCenterArity<Args...>
    static void RemoveListener(EventDefine type, const CallBack<Args...>& callBack) {
        CallbackListPtr previous; // released last, once the table is consistent again
        CallbackListPtr& listeners = OnListenerRemoving(type, SignatureOf<Args...>());
        previous = RemoveLastCallback(listeners, callBack);
        if (listeners == nullptr) OnListenerRemoved(type);
    }

    template <class... Args>
    requires detail::EventCenterArity<Args...>
    static void Broadcast(EventDefine type, Args... args) {
        const CallbackListPtr* slot = Find(type);
        if (slot == nullptr) return;
        if (*slot == nullptr || !HasSignature<Args...>((*slot)->Signature())) ThrowBroadcastMismatch(type);
        // Our own reference: handlers may edit this event's listeners while they run.
        const auto listeners = TypedList<Args...>(*slot);
        listeners->Invoke(args...);
    }

    // Forgets every listener. For tests that share a process.
    static void ResetForTesting();

private:
    static CallbackListPtr& OnListenerAdding(EventDefine type, const CallbackSignature& adding);
    static CallbackListPtr& OnListenerRemoving(EventDefine type, const CallbackSignature& removing);
    static void OnListenerRemoved(EventDefine type);
    [[nodiscard]] static const CallbackListPtr* Find(EventDefine type);
    [[noreturn]] static void ThrowBroadcastMismatch(EventDefine type);

    static std::unordered_map<EventDefine, CallbackListPtr>& m_EventTable();
};

} // namespace bc
