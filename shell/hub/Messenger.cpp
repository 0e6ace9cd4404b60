#include "shell/hub/Messenger.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace bc {

namespace {

using Record = std::unique_ptr<AsyncMsgInfoBase>;

struct HubState {
    std::unordered_map<std::uint32_t, CallbackListPtr> m_eventListenTable;
    std::vector<std::uint32_t> permanentMessages;
    std::vector<Record> m_eventTypeAsyncList; // queued for the next pump, in broadcast order
    std::vector<Record> m_eventForUpdate;     // the batch of the running pump
    // At most one spare record per id. A taken record leaves its slot empty rather than erasing it,
    // so the steady state of broadcast and pump never allocates a map node.
    std::unordered_map<std::uint32_t, Record> m_eventTypeList_Pool;
    bool pumping = false;
};

// The pump driver is an engine object and the engine owns it; the hub keeps only the factory that
// makes it and whether it has run.
struct HelperSeam {
    std::function<void()> factory;
    bool hubInUse = false;
    bool helperCreated = false;
};

// Both live until the process ends and are never destroyed: a handler released during static
// destruction could otherwise call into a hub that is already gone.
HubState& State() {
    static HubState& state = *new HubState();
    return state;
}

HelperSeam& Seam() {
    static HelperSeam& seam = *new HelperSeam();
    return seam;
}

void CreateHelperIfDue() {
    HelperSeam& seam = Seam();
    if (!seam.hubInUse || seam.helperCreated || !seam.factory) return;
    seam.helperCreated = true; // first, so that the helper's own use of the hub does not recurse
    const std::function<void()> factory = seam.factory;
    factory();
}

// Every operation except SetHelperFactory and ResetForTesting counts as a use of the hub.
HubState& Hub() {
    HubState& state = State();
    if (HelperSeam& seam = Seam(); !seam.hubInUse) {
        seam.hubInUse = true;
        CreateHelperIfDue();
    }
    return state;
}

bool IsPermanent(const HubState& state, std::uint32_t id) {
    return std::find(state.permanentMessages.begin(), state.permanentMessages.end(), id) !=
           state.permanentMessages.end();
}

} // namespace

CallbackListPtr& Messenger::OnListenerAdding(std::uint32_t id, const CallbackSignature& adding) {
    HubState& state = Hub();
    // The check comes before the insertion so that a failed call leaves the table as it was; an
    // entry that has handlers to clash with exists already anyway.
    if (const auto found = state.m_eventListenTable.find(id); found != state.m_eventListenTable.end()) {
        const CallbackListPtr& current = found->second;
        if (current != nullptr && current->Signature().type != adding.type) {
            throw ListenerException("Attempting to add listener with inconsistent signature for event type " +
                                    std::to_string(id) + ". Current listeners have type " +
                                    current->Signature().shortName + " and listener being added has type " +
                                    adding.shortName);
        }
        return found->second;
    }
    return state.m_eventListenTable[id];
}

CallbackListPtr* Messenger::OnListenerRemoving(std::uint32_t id, const CallbackSignature& removing) {
    HubState& state = Hub();
    const auto found = state.m_eventListenTable.find(id);
    if (found == state.m_eventListenTable.end()) return nullptr;
    const CallbackListPtr& current = found->second;
    if (current == nullptr) {
        throw ListenerException("Attempting to remove listener with for event type \"" + std::to_string(id) +
                                "\" but current listener is null.");
    }
    if (current->Signature().type != removing.type) {
        throw ListenerException("Attempting to remove listener with inconsistent signature for event type " +
                                std::to_string(id) + ". Current listeners have type " +
                                current->Signature().shortName + " and listener being removed has type " +
                                removing.shortName);
    }
    return &found->second;
}

void Messenger::Remove(std::uint32_t id) {
    HubState& state = Hub();
    // What leaves the hub here is released only on return, once both containers are consistent:
    // releasing a handler runs the destructors of its captures, which may call back into the hub.
    std::vector<Record> dropped;
    CallbackListPtr listeners;

    // 1.
    auto& queue = state.m_eventTypeAsyncList;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i]->eventType == id) {
            dropped.push_back(std::move(queue[i]));
        } else if (kept++ != i) {
            queue[kept - 1] = std::move(queue[i]);
        }
    }
    queue.resize(kept);

    // 2.
    if (const auto found = state.m_eventListenTable.find(id); found != state.m_eventListenTable.end()) {
        listeners = std::move(found->second);
        state.m_eventListenTable.erase(found);
    }
}

void Messenger::MarkAsPermanent(std::uint32_t id) {
    HubState& state = Hub();
    if (!IsPermanent(state, id)) state.permanentMessages.push_back(id);
}

void Messenger::Cleanup() {
    HubState& state = Hub();
    std::vector<std::uint32_t> doomed;
    for (const auto& [id, listeners] : state.m_eventListenTable) {
        if (!IsPermanent(state, id)) doomed.push_back(id);
    }
    for (const std::uint32_t id : doomed)
        Remove(id);
}

const CallbackListPtr* Messenger::FindListeners(std::uint32_t id) {
    HubState& state = Hub();
    const auto found = state.m_eventListenTable.find(id);
    return found == state.m_eventListenTable.end() ? nullptr : &found->second;
}

void Messenger::ReadyBroadcast(Record record, bool async) {
    if (async) {
        Hub().m_eventTypeAsyncList.push_back(std::move(record));
        return;
    }
    // In hand until it returns to the pool; if a handler throws, the record is simply destroyed.
    record->Execute();
    RemoveMsgInfo(std::move(record));
}

void Messenger::Update() {
    HubState& state = Hub();
    if (state.pumping) return;

    // 1. Everything broadcast from here on, handlers included, waits for the next pump. Moving into the
    // batch reuses both vectors' capacity.
    const std::size_t count = state.m_eventTypeAsyncList.size();
    for (std::size_t i = 0; i < count; ++i) {
        state.m_eventForUpdate.push_back(std::move(state.m_eventTypeAsyncList[i]));
    }
    state.m_eventTypeAsyncList.clear();

    // 2.
    DoProcessCallbacks();

    // 3.
    state.m_eventForUpdate.clear();
}

void Messenger::DoProcessCallbacks() {
    HubState& state = Hub();
    std::vector<Record>& batch = state.m_eventForUpdate;
    std::size_t next = 0;
    state.pumping = true;
    try {
        while (next < batch.size()) {
            // Out of the batch first: whatever the handlers do, this record stays alive while it runs.
            Record record = std::move(batch[next++]);
            // The delivery check: an id without an entry lost its last listener (or went in Cleanup)
            // after the broadcast, and its messages are not delivered.
            if (!state.m_eventListenTable.contains(record->eventType)) continue;
            record->Execute();
            RemoveMsgInfo(std::move(record));
        }
    } catch (...) {
        // The throwing message counts as delivered. The undelivered rest goes back to the front of the
        // queue, in order and ahead of what handlers broadcast meanwhile; records whose id has lost its
        // entry are dropped now, as Remove would have dropped them from the queue.
        std::vector<Record> rest;
        for (std::size_t i = next; i < batch.size(); ++i) {
            if (state.m_eventListenTable.contains(batch[i]->eventType)) rest.push_back(std::move(batch[i]));
        }
        batch.clear();
        auto& queue = state.m_eventTypeAsyncList;
        queue.insert(queue.begin(), std::make_move_iterator(rest.begin()),
                     std::make_move_iterator(rest.end()));
        state.pumping = false;
        throw;
    }
    state.pumping = false;
}

Messenger::Record Messenger::GetFromPool(std::uint32_t id) {
    HubState& state = Hub();
    const auto found = state.m_eventTypeList_Pool.find(id);
    if (found == state.m_eventTypeList_Pool.end()) return nullptr;
    return std::move(found->second);
}

void Messenger::AddToPool(Record record) {
    record->Release(); // may run handler destructors, so before the pool is touched
    Record& slot = Hub().m_eventTypeList_Pool[record->eventType];
    if (slot == nullptr) slot = std::move(record);
}

BroadcastException Messenger::CreateBroadcastSignatureException(std::uint32_t id) {
    return BroadcastException("Broadcasting message \"" + std::to_string(id) +
                              "\" but listeners have a different signature than the broadcaster.");
}

void Messenger::SetHelperFactory(std::function<void()> factory) {
    Seam().factory = std::move(factory);
    CreateHelperIfDue();
}

bool Messenger::IsRegistered(std::uint32_t id) {
    return Hub().m_eventListenTable.contains(id);
}

std::size_t Messenger::PendingCount() {
    return Hub().m_eventTypeAsyncList.size();
}

std::size_t Messenger::PooledRecordCount() {
    const auto& pool = Hub().m_eventTypeList_Pool;
    return static_cast<std::size_t>(
        std::count_if(pool.begin(), pool.end(), [](const auto& slot) { return slot.second != nullptr; }));
}

void Messenger::ResetForTesting() {
    HubState& state = State();
    if (state.pumping) throw std::logic_error("Messenger::ResetForTesting called during a pump");
    HubState old = std::move(state); // released on return, after the hub is fresh again
    state = HubState();
    Seam() = HelperSeam();
}

} // namespace bc
