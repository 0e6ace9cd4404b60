/*
 * Gives each constructed event its number and forwards bus calls to the event module of whichever
 * client is current at that moment. Registrations live in that module, so one event object can
 * serve successive clients.
 */
#include "client/ClientEvent.h"

#include "client/Client.h"
#include "client/EventModule.h"

namespace bc {
namespace {

// Constant-initialized to zero before dynamic initialization starts, so static events in other
// source files can count from it whatever order they are built in.
std::int32_t eventCount = 0;

EventModule* CurrentBus() {
    return Client::Ins != nullptr ? Client::Ins->Event : nullptr;
}

} // namespace

ClientEvent::ClientEvent() : id_(++eventCount) {}

void ClientEvent::Register(const ClientEventListener& listener) const {
    if (EventModule* bus = CurrentBus()) bus->Register(*this, listener);
}

void ClientEvent::Remove(const ClientEventListener& listener) const {
    if (EventModule* bus = CurrentBus()) bus->Remove(*this, listener);
}

void ClientEvent::RemoveAll() const {
    if (EventModule* bus = CurrentBus()) bus->RemoveAll(*this);
}

void ClientEvent::Trigger(const std::vector<std::any>& args) const {
    if (EventModule* bus = CurrentBus()) bus->Trigger(*this, args);
}

} // namespace bc
