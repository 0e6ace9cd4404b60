#pragma once
// The native module's pending callbacks and event subscriptions.
//
// WrapCallback stores a callback under the next id of one count for the whole
// process (the first id of a process is 1, ids are never reused) and returns
// the id for the host; an absent callback gives -1 and stores nothing. An
// answer (OnCallback) takes its callback out before calling it, so each runs
// at most once; an id with nothing pending, such as an answer meant for a
// client that has since been restarted, is ignored. Callbacks that are never
// answered stay pending for the delegate's life.
//
// Content is JSON text; a text that is not a JSON object reaches the callback
// or the event handlers as null.

#include "framework/json/JsonFwd.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

using NativeCallback = std::function<void(const JObjectPtr&)>;

// An event handler with an identity: copies are the same handler, so the
// copy that was registered can be removed with another.
class NativeEventHandler {
public:
    using Fn = std::function<void(const JObjectPtr&)>;
    NativeEventHandler(Fn fn) : fn_(std::make_shared<Fn>(std::move(fn))) {}
    void operator()(const JObjectPtr& content) const {
        if (*fn_) (*fn_)(content);
    }
    friend bool operator==(const NativeEventHandler& a, const NativeEventHandler& b) {
        return a.fn_ == b.fn_;
    }

private:
    std::shared_ptr<const Fn> fn_;
};

class NativeDelegate {
public:
    static constexpr std::int32_t NO_CALLBACK = -1;

    // The object in the text, or null when the text is not a JSON object.
    [[nodiscard]] static JObjectPtr ParseContent(std::string_view content);

    [[nodiscard]] std::int32_t WrapCallback(NativeCallback cb);
    void OnCallback(std::int32_t id, std::string_view content);

    void RegisterEvent(const std::string& name, const NativeEventHandler& handler);
    // Takes the last registration of the handler out of the name's list.
    void RemoveEvent(const std::string& name, const NativeEventHandler& handler);
    // The name's handlers in registration order, on a snapshot.
    void OnEvent(std::string_view name, std::string_view content);

    [[nodiscard]] bool IsPending(std::int32_t id) const { return cbList_.contains(id); }
    [[nodiscard]] std::size_t PendingCount() const { return cbList_.size(); }
    // The last id handed out in this process (0 before the first).
    [[nodiscard]] static std::int32_t LastID();

private:
    std::map<std::int32_t, NativeCallback> cbList_;
    std::map<std::string, std::vector<NativeEventHandler>, std::less<>> evtList_;
};

} // namespace bc
