#pragma once
// CallbackList: the multicast handler list one id (or one EventDefine) holds, shared between the
// listener table and every delivery in flight.
//
// A delivery iterates a list while its handlers run, and those handlers may add or remove listeners
// of the same id. Lists are therefore copy-on-write: a delivery holds a shared_ptr to the list as it
// stood when the message was sent, and an edit made while anyone else holds the list builds a new
// one instead of touching it. This is also what lets a queued message keep the handler list of its
// broadcast moment for the price of a reference count, with no copy and no allocation.
//
// Invariant kept by the helpers below: a slot is either null (no handlers) or holds a non-empty list.

#include "shell/hub/Callback.h"
#include "shell/hub/CallbackSignature.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bc {

class CallbackListBase {
public:
    virtual ~CallbackListBase() = default;

    [[nodiscard]] const CallbackSignature& Signature() const noexcept { return *signature_; }

protected:
    explicit CallbackListBase(const CallbackSignature& signature) noexcept : signature_(&signature) {}
    CallbackListBase(const CallbackListBase&) = default;
    CallbackListBase& operator=(const CallbackListBase&) = default;

private:
    const CallbackSignature* signature_;
};

using CallbackListPtr = std::shared_ptr<CallbackListBase>;

template <class... Args> class CallbackList final : public CallbackListBase {
public:
    CallbackList() : CallbackListBase(SignatureOf<Args...>()) {}

    // Every handler in registration order. An exception from a handler stops the call, as it would
    // for any multicast call: the handlers after it do not run.
    void Invoke(const Args&... args) const {
        for (const Callback<Args...>& handler : handlers)
            handler(args...);
    }

    std::vector<Callback<Args...>> handlers;
};

// The typed view of a slot whose signature the caller has checked.
template <class... Args>
[[nodiscard]] std::shared_ptr<const CallbackList<Args...>> TypedList(const CallbackListPtr& slot) noexcept {
    return std::static_pointer_cast<const CallbackList<Args...>>(slot);
}

// Appends handler to the slot (a null handler adds nothing). The slot must be null or hold Args.
template <class... Args> void AppendCallback(CallbackListPtr& slot, Callback<Args...> handler) {
    if (!handler) return;
    if (slot == nullptr) {
        auto list = std::make_shared<CallbackList<Args...>>();
        list->handlers.push_back(std::move(handler));
        slot = std::move(list);
    } else if (slot.use_count() == 1) {
        // Nobody is iterating this list (iterators always hold a reference), so edit it in place.
        static_cast<CallbackList<Args...>&>(*slot).handlers.push_back(std::move(handler));
    } else {
        auto list = std::make_shared<CallbackList<Args...>>(static_cast<const CallbackList<Args...>&>(*slot));
        list->handlers.push_back(std::move(handler));
        slot = std::move(list);
    }
}

// Removes the last occurrence of handler from the slot, which must hold Args; the slot becomes null
// when its last handler goes. Returns the list as it was before, or null if nothing changed. Callers
// keep it until their own bookkeeping is done: releasing a handler can run the destructors of what it
// captured, and those may well call back into the hub.
template <class... Args>
[[nodiscard]] CallbackListPtr RemoveLastCallback(CallbackListPtr& slot, const Callback<Args...>& handler) {
    if (slot == nullptr) return nullptr;
    const auto& list = static_cast<const CallbackList<Args...>&>(*slot);
    const auto found = std::find(list.handlers.rbegin(), list.handlers.rend(), handler);
    if (found == list.handlers.rend()) return nullptr;
    const auto index = list.handlers.size() - 1 - static_cast<std::size_t>(found - list.handlers.rbegin());

    CallbackListPtr rest;
    if (list.handlers.size() > 1) {
        auto copy = std::make_shared<CallbackList<Args...>>();
        copy->handlers.reserve(list.handlers.size() - 1);
        for (std::size_t i = 0; i < list.handlers.size(); ++i) {
            if (i != index) copy->handlers.push_back(list.handlers[i]);
        }
        rest = std::move(copy);
    }
    return std::exchange(slot, std::move(rest));
}

} // namespace bc
