#pragma once
// The client's event bus: per event id, the listeners in registration order.
//
// Remove takes out the last registration of the listener and keeps the
// event's entry even when it becomes empty; RemoveAll(evt) drops the entry,
// RemoveAll() every entry. Trigger calls the entry's listeners in order on a
// snapshot, so listeners that register or remove listeners meanwhile change
// the next trigger, not this one. An exception that escapes a listener is
// written to the error log and ends this trigger: the listeners after it are
// not called.

#include "client/BaseModule.h"
#include "client/ClientEvent.h"

#include <any>
#include <cstdint>
#include <map>
#include <vector>

namespace bc {

class EventModule : public BaseModule {
public:
    void Init(std::function<void()> done) override;
    void Ready() override {}
    void Destroy() override {}

    void Register(const ClientEvent& evt, const ClientEventListener& listener);
    void Remove(const ClientEvent& evt, const ClientEventListener& listener);
    void RemoveAll(const ClientEvent& evt);
    void RemoveAll();
    void Trigger(const ClientEvent& evt, ClientEventArgs args);

    // Whether the event has an entry (possibly empty), and its size.
    [[nodiscard]] bool HasEntry(const ClientEvent& evt) const { return evtMap.contains(evt.ID()); }
    [[nodiscard]] std::size_t ListenerCount(const ClientEvent& evt) const;

private:
    std::map<std::int32_t, std::vector<ClientEventListener>> evtMap;
};

} // namespace bc
