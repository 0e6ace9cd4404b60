#pragma once
// Messenger: the process-wide message hub. Parts of the game that do not know each other exchange
// notifications by a numeric id: the global state announces a new coin total, the level controller
// tells the shelves to refresh, the state machine announces state entries.
//
//   Messenger::AddListener(MessageId::UI_COIN_NUM_CHANGE, Callback(this, &CoinDisplay::Redraw));
//   Messenger::Broadcast(MessageId::UI_COIN_NUM_CHANGE);        // delivered by the next Update()
//   Messenger::BroadcastSync(42u, 7);                           // every Callback<int> of 42, now
//   Messenger::RemoveListener(MessageId::UI_COIN_NUM_CHANGE, Callback(this, &CoinDisplay::Redraw));
//
// Contents: listeners (AddListener, RemoveListener) - broadcasting (Broadcast, BroadcastAsync,
// BroadcastSync) - lifetime (MarkAsPermanent, Cleanup) - the pump (Update, SetHelperFactory) -
// inspection - internals.
//
// Rules of the hub:
// - All handlers under one id share one signature (arity and exact argument types, see Callback.h).
//   A broadcast reaches them only when its argument types are exactly that signature: an int
//   broadcast misses Callback<long>, a string literal (const char*) misses Callback<std::string>
//   (write Broadcast<std::string>(id, "...")). Such broadcasts, like those of ids nobody listens to,
//   are dropped without a word.
// - A deferred message carries the handler list of its broadcast moment. Listeners added or removed
//   before the pump do not change who receives it, except that a message is not delivered at all
//   once its id has no listener entry any more (last listener removed, or Cleanup).
// - Everything runs on the main thread and nothing is locked. Handlers may broadcast, add and remove
//   listeners, even of the id being delivered; deferred broadcasts made during a pump wait for the
//   next one.
// - The hub catches nothing a handler throws. From BroadcastSync it reaches the broadcaster. From the
//   pump it leaves Update: the message being delivered is not delivered again (its handlers after the
//   throwing one miss it), and the rest of the batch stays queued, ahead of anything broadcast during
//   the pump, for the next Update. Nothing is delivered twice and nothing is lost quietly.
// - In the steady state a deferred broadcast allocates nothing: each id keeps one spare record,
//   refilled by its next broadcast of the same signature (a second message of the id within one frame
//   needs a record of its own).

#include "shell/hub/BroadcastException.h"
#include "shell/hub/Callback.h"
#include "shell/hub/CallbackList.h"
#include "shell/hub/ListenerException.h"
#include "shell/hub/MessageId.h"
#include "shell/hub/MessengerAsyncMsgInfo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace bc {

namespace detail {
// The hub's handlers and messages take 0 to 3 arguments.
template <class... Args>
concept MessengerArity = sizeof...(Args) <= 3;
} // namespace detail

class Messenger {
public:
    Messenger() = delete;

    // --- Listeners ---------------------------------------------------------------------------------

    // Registers handler under id; the same handler added twice is called twice. Raises
    // ListenerException if id already has handlers of another signature (which stay registered).
    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void AddListener(std::uint32_t id, Callback<Args...> handler);

    // Unregisters the last occurrence of handler; removing the last handler deletes the id's entry and
    // drops its queued messages. An unknown id, or a handler that is not registered, changes nothing.
    // Raises ListenerException if the entry is empty or holds another signature.
    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void RemoveListener(std::uint32_t id, const Callback<Args...>& handler);

    // --- Broadcasting ------------------------------------------------------------------------------

    // Queues the message for the next Update. Broadcast and BroadcastAsync are the same operation.
    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void Broadcast(std::uint32_t id, Args... args) {
        DoBroadcast<Args...>(id, true, std::move(args)...);
    }
    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void BroadcastAsync(std::uint32_t id, Args... args) {
        DoBroadcast<Args...>(id, true, std::move(args)...);
    }

    // Calls every handler of id, in registration order, before returning.
    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void BroadcastSync(std::uint32_t id, Args... args) {
        DoBroadcast<Args...>(id, false, std::move(args)...);
    }

    // --- Lifetime ----------------------------------------------------------------------------------

    // Cleanup keeps the listeners of a permanent id, and its queued messages.
    static void MarkAsPermanent(std::uint32_t id);

    // Removes every id that is not permanent, with its queued messages. Messages of those ids already
    // in the batch of a running pump are skipped.
    static void Cleanup();

    // --- The pump ----------------------------------------------------------------------------------

    // Delivers, in broadcast order, every message queued before this call. Called once per frame by
    // the "[MessengerHelper]" scene object. A call made from a handler while a pump is running does
    // nothing: the running pump owns the batch.
    static void Update();

    // The seam for the engine's pump driver. The hub calls factory once, on its first use (or at once
    // if the hub is already in use), to create the persistent "[MessengerHelper]" object, which calls
    // Update() every frame and Cleanup() when it is disabled. Registering the factory is not itself a
    // use of the hub. Without a factory nothing pumps unless someone calls Update(). The engine
    // registers it at start-up, before game code runs, along these lines:
    //   Messenger::SetHelperFactory([] { MakePersistent("[MessengerHelper]").Add<MessengerHelper>(); });
    // where MessengerHelper::Update calls Messenger::Update and its OnDisable calls Messenger::Cleanup.
    static void SetHelperFactory(std::function<void()> factory);

    // --- Inspection --------------------------------------------------------------------------------

    // Builds, without raising it, the error for a broadcast whose arguments do not match its
    // listeners. The hub itself never raises it.
    [[nodiscard]] static BroadcastException CreateBroadcastSignatureException(std::uint32_t id);

    // Whether id has a listener entry (possibly empty: adding a null handler creates one).
    [[nodiscard]] static bool IsRegistered(std::uint32_t id);
    // Deferred messages waiting for the next pump.
    [[nodiscard]] static std::size_t PendingCount();
    // Spare records kept for reuse, at most one per id.
    [[nodiscard]] static std::size_t PooledRecordCount();

    // Back to the state before first use, permanent ids, pool and helper factory included. For tests
    // that share a process; raises std::logic_error if called from a handler during a pump.
    static void ResetForTesting();

    // --- The MessageId forms: convert and forward ---------------------------------------------------

    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void AddListener(MessageId id, Callback<Args...> handler) {
        AddListener<Args...>(ToId(id), std::move(handler));
    }
    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void RemoveListener(MessageId id, const Callback<Args...>& handler) {
        RemoveListener<Args...>(ToId(id), handler);
    }
    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void Broadcast(MessageId id, Args... args) { Broadcast<Args...>(ToId(id), std::move(args)...); }
    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void BroadcastAsync(MessageId id, Args... args) {
        BroadcastAsync<Args...>(ToId(id), std::move(args)...);
    }
    template <class... Args>
    requires detail::MessengerArity<Args...>
    static void BroadcastSync(MessageId id, Args... args) {
        BroadcastSync<Args...>(ToId(id), std::move(args)...);
    }
    static void MarkAsPermanent(MessageId id) { MarkAsPermanent(ToId(id)); }
    [[nodiscard]] static BroadcastException CreateBroadcastSignatureException(MessageId id) {
        return CreateBroadcastSignatureException(ToId(id));
    }
    [[nodiscard]] static bool IsRegistered(MessageId id) { return IsRegistered(ToId(id)); }

private:
    using Record = std::unique_ptr<AsyncMsgInfoBase>;

    // Steps 1-2 of AddListener: the id's slot, created if absent; raises on a signature clash.
    static CallbackListPtr& OnListenerAdding(std::uint32_t id, const CallbackSignature& adding);
    // Steps 1-3 of RemoveListener: the id's slot, or null if the id has no entry; raises on an empty
    // entry or a signature clash.
    static CallbackListPtr* OnListenerRemoving(std::uint32_t id, const CallbackSignature& removing);
    // Drops the id's queued messages and its listener entry.
    static void Remove(std::uint32_t id);

    // The id's handler list if it can take a broadcast of Args, else null.
    template <class... Args>
    [[nodiscard]] static std::shared_ptr<const CallbackList<Args...>> ListenersFor(std::uint32_t id) {
        const CallbackListPtr* slot = FindListeners(id);
        if (slot == nullptr || *slot == nullptr || !HasSignature<Args...>((*slot)->Signature()))
            return nullptr;
        return TypedList<Args...>(*slot);
    }
    [[nodiscard]] static const CallbackListPtr* FindListeners(std::uint32_t id);

    template <class... Args> [[nodiscard]] static Record GetMsgInfo(std::uint32_t id, Args... args);
    template <class... Args> static void DoBroadcast(std::uint32_t id, bool async, Args... args) {
        Record record = GetMsgInfo<Args...>(id, std::move(args)...);
        if (record == nullptr) return;
        ReadyBroadcast(std::move(record), async);
    }
    static void ReadyBroadcast(Record record, bool async);
    static void DoProcessCallbacks();

    [[nodiscard]] static Record GetFromPool(std::uint32_t id);
    static void AddToPool(Record record);
    static void RemoveMsgInfo(Record record) { AddToPool(std::move(record)); }
};

template <class... Args>
requires detail::MessengerArity<Args...>
void Messenger::AddListener(std::uint32_t id, Callback<Args...> handler) {
    CallbackListPtr& listeners = OnListenerAdding(id, SignatureOf<Args...>()); // 1-2
    AppendCallback(listeners, std::move(handler));                             // 3
}

template <class... Args>
requires detail::MessengerArity<Args...>
void Messenger::RemoveListener(std::uint32_t id, const Callback<Args...>& handler) {
    CallbackListPtr previous; // declared first so it is released last, once the table is consistent
    CallbackListPtr* listeners = OnListenerRemoving(id, SignatureOf<Args...>()); // 1-3
    if (listeners == nullptr) return;
    previous = RemoveLastCallback(*listeners, handler); // 4
    if (*listeners == nullptr) Remove(id);              // 5
}

template <class... Args> Messenger::Record Messenger::GetMsgInfo(std::uint32_t id, Args... args) {
    // 1. Only a broadcast of exactly the listeners' signature goes anywhere.
    std::shared_ptr<const CallbackList<Args...>> listeners = ListenersFor<Args...>(id);
    if (listeners == nullptr) return nullptr;

    // 2. The id's spare record, if it is of this signature's kind; one of another kind is discarded.
    Record spare = GetFromPool(id);
    std::unique_ptr<AsyncMsgInfo<Args...>> record;
    if (dynamic_cast<AsyncMsgInfo<Args...>*>(spare.get()) != nullptr) {
        record.reset(static_cast<AsyncMsgInfo<Args...>*>(spare.release()));
    }

    // 3.
    if (record == nullptr) record = std::make_unique<AsyncMsgInfo<Args...>>(id);

    // 4.
    record->SetParam(std::move(listeners), std::move(args)...);
    return record;
}

} // namespace bc
