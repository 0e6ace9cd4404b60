/*
 * Stores listeners in a map from event id to a vector, so copies of an event, which carry the same
 * id, share one entry. Registering appends without looking for duplicates: a listener registered
 * twice is called twice and needs two removals. Init has nothing to prepare and calls done before
 * it returns.
 */
#include "client/EventModule.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace bc {

void EventModule::Init(std::function<void()> done) {
    if (done) done();
}

void EventModule::Register(const ClientEvent& evt, const ClientEventListener& listener) {
    evtMap[evt.ID()].push_back(listener);
}

void EventModule::Remove(const ClientEvent& evt, const ClientEventListener& listener) {
    const auto it = evtMap.find(evt.ID());
    if (it == evtMap.end()) return;
    std::vector<ClientEventListener>& list = it->second;
    // Searches from the back: with A, B, A registered, removing A leaves A, B.
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if (*r == listener) {
            // A reverse iterator's base() is one element past the one it refers to; stepping on
            // first gives erase the matching element.
            list.erase(std::next(r).base());
            return;
        }
    }
}

void EventModule::RemoveAll(const ClientEvent& evt) {
    evtMap.erase(evt.ID());
}

void EventModule::RemoveAll() {
    evtMap.clear();
}

void EventModule::Trigger(const ClientEvent& evt, ClientEventArgs args) {
    const auto it = evtMap.find(evt.ID());
    if (it == evtMap.end() || it->second.empty()) return;
    // Iterating the map's own vector would break as soon as a listener registers or removes one. A
    // listener removed during this trigger is therefore still called by it.
    const std::vector<ClientEventListener> snapshot = it->second;
    for (const ClientEventListener& listener : snapshot) {
        try {
            listener(evt, args);
        } catch (const std::exception& e) {
            Log::Error("[EventModule] listener of event " + std::to_string(evt.ID()) +
                       " failed: " + e.what());
            return;
        } catch (...) {
            Log::Error("[EventModule] listener of event " + std::to_string(evt.ID()) + " failed");
            return;
        }
    }
}

std::size_t EventModule::ListenerCount(const ClientEvent& evt) const {
    const auto it = evtMap.find(evt.ID());
    return it == evtMap.end() ? 0 : it->second.size();
}

} // namespace bc
