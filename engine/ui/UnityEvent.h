#pragma once
// The event lists of the controls (a button's onClick, a toggle's
// onValueChanged, an input field's onEndEdit), as game code knows them:
// calls written in content (persistent calls) and listeners added by code.
//
// Invoke runs the persistent calls first, in their order, then the listeners
// in the order they were added. The listener list is copied before the first
// one runs: a listener that adds or removes listeners changes the next Invoke,
// not the running one. A listener that throws is logged and the rest still run
// (one broken handler must not make a whole menu dead).

#include "engine/core/TypeRegistry.h"
#include "engine/ui/PersistentCall.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace bc {

class UnityEventBase {
public:
    UnityEventBase() = default;
    // The owner is named in messages and is where relative targets start.
    UnityEventBase(const Component* owner, std::string eventName)
        : owner_(owner), eventName_(std::move(eventName)) {}

    std::vector<PersistentCall> persistentCalls;

    [[nodiscard]] std::size_t GetPersistentEventCount() const { return persistentCalls.size(); }
    [[nodiscard]] const std::string& eventName() const { return eventName_; }

protected:
    void InvokePersistent(const JToken* eventArgs) const;
    // Logs a listener that threw, naming the owner and the event.
    void ReportListenerFailure(const char* what) const;

private:
    const Component* owner_ = nullptr;
    std::string eventName_;
};

template <class... Args> class UnityEvent : public UnityEventBase {
public:
    using Listener = std::function<void(Args...)>;
    using UnityEventBase::UnityEventBase;

    // Returns an id for RemoveListener (std::function cannot be compared).
    int AddListener(Listener listener) {
        listeners_.push_back(Entry{nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Listeners added by code only; the persistent calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        if (!persistentCalls.empty()) {
            if constexpr (sizeof...(Args) == 0) {
                InvokePersistent(nullptr);
            } else {
                // Calls without arguments of their own receive the event's values.
                JTokenPtr values = detail::NewArray();
                (detail::AppendToArray(*values, FieldCodec<std::decay_t<Args>>::Write(args)), ...);
                InvokePersistent(values.get());
            }
        }
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                ReportListenerFailure(ex.what());
            } catch (...) {
                ReportListenerFailure("unknown exception");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

// In content an event is its list of persistent calls:
//   "onClick": [ {"target": "/Canvas", "call": "MenuManager.LoadLevel", "args": [3]} ]
template <class... Args> struct FieldCodec<UnityEvent<Args...>> {
    static bool Read(const JToken& value, UnityEvent<Args...>& out, LoadContext& ctx, std::string& error) {
        return FieldCodec<std::vector<PersistentCall>>::Read(value, out.persistentCalls, ctx, error);
    }
    static JTokenPtr Write(const UnityEvent<Args...>& value) {
        return FieldCodec<std::vector<PersistentCall>>::Write(value.persistentCalls);
    }
};

} // namespace bc
