/*
 * Keeps one-shot callbacks by id and event handlers by name, and turns the host's JSON text into
 * the object they receive. An id goes out through WrapCallback and is used up by OnCallback, while
 * event handlers stay until removed. There is no lock, so calls belong on one thread.
 */
#include "client/NativeDelegate.h"

#include "framework/json/Json.h"

#include <algorithm>
#include <exception>

namespace bc {
namespace {

std::int32_t cbID = 0; // one count for the process: ids outlive a client's restart

} // namespace

JObjectPtr NativeDelegate::ParseContent(std::string_view content) {
    try {
        const JTokenPtr parsed = JToken::Parse(content);
        if (parsed != nullptr && parsed->IsObject()) return parsed->AsObject();
    } catch (const std::exception&) {
    }
    return nullptr;
}

std::int32_t NativeDelegate::LastID() {
    return cbID;
}

std::int32_t NativeDelegate::WrapCallback(NativeCallback cb) {
    if (!cb) return NO_CALLBACK;
    const std::int32_t id = ++cbID;
    cbList_.emplace(id, std::move(cb));
    return id;
}

void NativeDelegate::OnCallback(std::int32_t id, std::string_view content) {
    const auto it = cbList_.find(id);
    if (it == cbList_.end()) return;
    const NativeCallback cb = std::move(it->second);
    cbList_.erase(it);
    cb(ParseContent(content));
}

void NativeDelegate::RegisterEvent(const std::string& name, const NativeEventHandler& handler) {
    evtList_[name].push_back(handler);
}

void NativeDelegate::RemoveEvent(const std::string& name, const NativeEventHandler& handler) {
    const auto it = evtList_.find(name);
    if (it == evtList_.end()) return;
    std::vector<NativeEventHandler>& handlers = it->second;
    const auto last = std::find(handlers.rbegin(), handlers.rend(), handler);
    // A reverse iterator's base lies one element past it, hence the step: for the last of three
    // handlers the base moves from index 3 to 2, the one to erase.
    if (last != handlers.rend()) handlers.erase(std::next(last).base());
}

void NativeDelegate::OnEvent(std::string_view name, std::string_view content) {
    const auto it = evtList_.find(name);
    if (it == evtList_.end() || it->second.empty()) return;
    // A handler may register or remove handlers while it runs, which would upset a loop over the
    // live list.
    const std::vector<NativeEventHandler> handlers = it->second;
    const JObjectPtr parsed = ParseContent(content);
    for (const NativeEventHandler& handler : handlers)
        handler(parsed);
}

} // namespace bc
