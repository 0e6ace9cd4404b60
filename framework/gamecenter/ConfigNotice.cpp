/*
 * Keeps a process-wide list of listeners and calls them with a configuration. Subscribe adds an
 * entry and returns a handle holding its id; resetting, overwriting or destroying that handle
 * removes the entry. Raise walks a copy of the list, so listeners may subscribe or unsubscribe
 * while it runs. There is no locking.
 */
#include "framework/gamecenter/ConfigNotice.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace bc {
namespace {

struct Entry {
    std::uint64_t id;
    // Shared with the copy in Raise, so a listener that unsubscribes itself is not destroyed while
    // it is still running.
    std::shared_ptr<ConfigNotice::Listener> listener;
};

std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

// Starts at 1 because an id of 0 marks an empty handle.
std::uint64_t nextId = 1;

} // namespace

ConfigNotice::Subscription& ConfigNotice::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the subscription this handle already held; without it that entry would stay listed
        // with no handle to remove it.
        Reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void ConfigNotice::Subscription::Reset() {
    if (id_ == 0) return;
    std::erase_if(Listeners(), [id = id_](const Entry& e) { return e.id == id; });
    id_ = 0;
}

ConfigNotice::Subscription ConfigNotice::Subscribe(Listener listener) {
    const std::uint64_t id = nextId++;
    Listeners().push_back({id, std::make_shared<Listener>(std::move(listener))});
    return Subscription(id);
}

void ConfigNotice::Raise(const GameCenterConfig& config) {
    const std::vector<Entry> snapshot = Listeners();
    for (const Entry& entry : snapshot) {
        const bool stillSubscribed =
            std::ranges::any_of(Listeners(), [&](const Entry& e) { return e.id == entry.id; });
        // Calling an empty std::function would throw, so such a listener is skipped.
        if (!stillSubscribed || !*entry.listener) continue;
        try {
            (*entry.listener)(config);
        } catch (const std::exception& e) {
            Log::Error(std::string("[ConfigNotice] a configuration listener failed: ") + e.what());
        } catch (...) {
            Log::Error("[ConfigNotice] a configuration listener failed");
        }
    }
}

std::size_t ConfigNotice::ListenerCount() {
    return Listeners().size();
}

} // namespace bc
