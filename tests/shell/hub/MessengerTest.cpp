/*
 * Pins down the contract of the static message hub: typed handlers are registered under numeric
 * ids and reached either at once or through a queue that Update drains. The hub's state is global,
 * so the fixture resets it around each test, and several table-driven tests reset it again for
 * each case. Handlers mostly append to the fixture's log, which is then compared with the expected
 * order. Later tests call back into the hub from running handlers, to fix what happens to the
 * current batch, to nested sends and to errors.
 */
#include "shell/hub/Messenger.h"

#include <any>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bc {
namespace {

using Calls = std::vector<std::string>;

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override { Messenger::ResetForTesting(); }
    // Registered handlers capture the fixture or a test's locals, so they have to leave the hub
    // before another test could trigger them.
    void TearDown() override { Messenger::ResetForTesting(); }

    // A handler that logs its name.
    Callback<> Logger(std::string name) {
        // Each call wraps a new lambda, so two Loggers with the same name are different handlers
        // to the hub. A test that wants to remove one must keep the Callback it added.
        return Callback<>([this, name] { calls.push_back(name); });
    }
    Callback<int> IntLogger(std::string name) {
        // IntLogger("A") receiving 1 logs "A:1", so the log shows both who ran and with what
        // value.
        return Callback<int>([this, name](int n) { calls.push_back(name + ":" + std::to_string(n)); });
    }

    Calls calls;
};

// Lets a table-driven test choose the send function at run time.
enum class Mode { Broadcast, BroadcastAsync, BroadcastSync };

// Args is handed to the hub explicitly, so the message signature is exactly what was deduced or
// spelled at the call. Because args are taken by value, Send(mode, 20, "text") sends a const
// char*, not a std::string.
template <class... Args> void Send(Mode mode, std::uint32_t id, Args... args) {
    switch (mode) {
    case Mode::Broadcast:
        Messenger::Broadcast<Args...>(id, args...);
        break;
    case Mode::BroadcastAsync:
        Messenger::BroadcastAsync<Args...>(id, args...);
        break;
    case Mode::BroadcastSync:
        Messenger::BroadcastSync<Args...>(id, args...);
        break;
    }
}

TEST_F(MessengerTest, EachModeDeliversEveryArityWithItsArguments) {
    struct Case {
        const char* name;
        Mode mode;
        // True when the message has to wait in the queue for Update, false when it has been
        // delivered by the time the send returns.
        bool deferred;
    };
    const std::vector<Case> cases = {
        {"Broadcast", Mode::Broadcast, true},
        {"BroadcastAsync", Mode::BroadcastAsync, true},
        {"BroadcastSync", Mode::BroadcastSync, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the listeners of the previous case would still be registered and each
        // message would be logged twice.
        Messenger::ResetForTesting();
        calls.clear();
        Messenger::AddListener(10, Callback<>([this] { calls.push_back("none"); }));
        Messenger::AddListener(11, Callback<int>([this](int a) { calls.push_back(std::to_string(a)); }));
        Messenger::AddListener(12, Callback<std::string, double>([this](const std::string& a, double b) {
                                   calls.push_back(a + "/" + std::to_string(b));
                               }));
        Messenger::AddListener(13, Callback<bool, char, std::any>([this](bool a, char b, const std::any& c3) {
                                   calls.push_back(std::string(a ? "yes" : "no") + b +
                                                   std::any_cast<std::string>(c3));
                               }));

        Send(c.mode, 10);
        Send(c.mode, 11, 42);
        // The types are spelled out because "fries" would otherwise be deduced as const char*,
        // which does not match the std::string listener.
        Send<std::string, double>(c.mode, 12, "fries", 1.5);
        Send(c.mode, 13, true, '-', std::any(std::string("cola")));

        // std::to_string prints a double with six decimals, hence 1.500000. The last entry joins
        // the bool, the char and the unpacked std::any.
        const Calls expected = {"none", "42", "fries/1.500000", "yes-cola"};
        if (c.deferred) {
            EXPECT_TRUE(calls.empty());
            // One pending message for each of the four sends above, and none of them has reached a
            // handler yet.
            EXPECT_EQ(Messenger::PendingCount(), 4u);
            Messenger::Update();
        }
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(Messenger::PendingCount(), 0u);
        Messenger::Update();
        EXPECT_EQ(calls, expected) << "a message is delivered once";
    }
}

TEST_F(MessengerTest, HandlersRunInRegistrationOrderAndDuplicatesRunTwice) {
    const Callback<> a = Logger("A");
    Messenger::AddListener(1, a);
    Messenger::AddListener(1, Logger("B"));
    Messenger::AddListener(1, a);
    Messenger::BroadcastSync(1);
    EXPECT_EQ(calls, (Calls{"A", "B", "A"}));
}

TEST_F(MessengerTest, RemoveListenerTakesOutTheLastOccurrence) {
    const Callback<> a = Logger("A");
    Messenger::AddListener(1, a);
    Messenger::AddListener(1, Logger("B"));
    Messenger::AddListener(1, a);
    // The list is A, B, A at this point. Taking out the last A leaves A, B; taking out the first
    // would leave B, A, which the log would show.
    Messenger::RemoveListener(1, a);
    Messenger::BroadcastSync(1);
    EXPECT_EQ(calls, (Calls{"A", "B"}));
}

// Counts its own calls, so a test can tell which object a bound method ran on.
struct CoinDisplay {
    int redraws = 0;
    void Redraw() { ++redraws; }
};
// A plain function cannot capture anything, so its counter is global. It keeps its value between
// tests, and a test that uses it has to zero it first.
int g_freeCalls = 0;
void FreeHandler() {
    ++g_freeCalls;
}

TEST_F(MessengerTest, HandlersAreFoundAgainByTheirIdentity) {
    CoinDisplay display;
    CoinDisplay otherDisplay;
    g_freeCalls = 0;
    Messenger::AddListener(MessageId::UI_COIN_NUM_CHANGE, Callback(&display, &CoinDisplay::Redraw));
    Messenger::AddListener(MessageId::UI_COIN_NUM_CHANGE, Callback(&FreeHandler));
    const Callback<> lambda = Logger("lambda");
    Messenger::AddListener(MessageId::UI_COIN_NUM_CHANGE, lambda);

    // Look-alikes that are not the registered handlers change nothing.
    Messenger::RemoveListener(MessageId::UI_COIN_NUM_CHANGE, Callback(&otherDisplay, &CoinDisplay::Redraw));
    // The same name but a newly made lambda, so this is not the registered handler.
    Messenger::RemoveListener(MessageId::UI_COIN_NUM_CHANGE, Logger("lambda"));
    Messenger::BroadcastSync(MessageId::UI_COIN_NUM_CHANGE);
    EXPECT_EQ(display.redraws, 1);
    EXPECT_EQ(g_freeCalls, 1);
    EXPECT_EQ(calls, (Calls{"lambda"}));

    // Freshly built Callbacks of the same object and method, or function, are the registered ones.
    Messenger::RemoveListener(MessageId::UI_COIN_NUM_CHANGE, Callback(&display, &CoinDisplay::Redraw));
    Messenger::RemoveListener(MessageId::UI_COIN_NUM_CHANGE, Callback(&FreeHandler));
    Messenger::BroadcastSync(MessageId::UI_COIN_NUM_CHANGE);
    EXPECT_EQ(display.redraws, 1);
    EXPECT_EQ(g_freeCalls, 1);
    EXPECT_EQ(calls, (Calls{"lambda", "lambda"}));

    // A lambda can only be matched through the Callback that was registered, which is why it was
    // kept in a variable. It is also the last handler, so the id goes with it.
    Messenger::RemoveListener(MessageId::UI_COIN_NUM_CHANGE, lambda);
    EXPECT_FALSE(Messenger::IsRegistered(MessageId::UI_COIN_NUM_CHANGE));
}

TEST_F(MessengerTest, AddingAnotherSignatureRaisesAndKeepsTheListeners) {
    struct Case {
        const char* name;
        std::function<void(int&)> addExisting; // registers a handler that counts its calls
        // Sends with the signature of the existing handler, to show that it still works after the
        // clash.
        std::function<void()> sendToExisting;
        std::function<void()> addClashing;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no arguments, then one",
         [](int& hits) { Messenger::AddListener(7, Callback<>([&hits] { ++hits; })); },
         [] { Messenger::BroadcastSync(7); }, [] { Messenger::AddListener(7, Callback<int>([](int) {})); },
         "Attempting to add listener with inconsistent signature for event type 7. Current listeners have "
         "type "
         "Callback and listener being added has type Callback<int>"},
        {"int, then untyped",
         [](int& hits) { Messenger::AddListener(7, Callback<int>([&hits](int) { ++hits; })); },
         [] { Messenger::BroadcastSync(7, 1); },
         [] { Messenger::AddListener(7, Callback<std::any>([](auto&) {})); },
         "Attempting to add listener with inconsistent signature for event type 7. Current listeners have "
         "type "
         "Callback<int> and listener being added has type Callback<std::any>"},
        {"one argument, then two of the same type",
         [](int& hits) { Messenger::AddListener(7, Callback<int>([&hits](int) { ++hits; })); },
         [] { Messenger::BroadcastSync(7, 1); },
         [] { Messenger::AddListener(7, Callback<int, int>([](int, int) {})); },
         "Attempting to add listener with inconsistent signature for event type 7. Current listeners have "
         "type "
         "Callback<int> and listener being added has type Callback<int,int>"},
        {"same types, other order",
         [](int& hits) {
             // Both signatures hold the same two types, so this case shows that their order is
             // part of the signature.
             Messenger::AddListener(
                 7, Callback<std::string, float>([&hits](const std::string&, float) { ++hits; }));
         },
         [] { Messenger::BroadcastSync<std::string, float>(7, "x", 1.0f); },
         [] { Messenger::AddListener(7, Callback<float, std::string>([](float, const std::string&) {})); },
         "Attempting to add listener with inconsistent signature for event type 7. Current listeners have "
         "type "
         "Callback<std::string,float> and listener being added has type Callback<float,std::string>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messenger::ResetForTesting();
        // The handler refers to this local. Nothing sends to id 7 after the check below, and the
        // next reset drops the handler.
        int hits = 0;
        c.addExisting(hits);
        try {
            c.addClashing();
            // Reached only when the clashing add did not throw. The failure is recorded and the
            // test still goes on to check the listeners.
            ADD_FAILURE() << "no ListenerException";
        } catch (const ListenerException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Had the clashing handler replaced the first one, this send would not match it and hits
        // would stay 0.
        c.sendToExisting();
        EXPECT_EQ(hits, 1) << "the registered handler is still the only one";
    }
}

// An id without an entry is ignored whatever the signature of the handler, and the attempt must
// not create an entry either.
TEST_F(MessengerTest, RemovingFromAnUnknownIdDoesNothing) {
    EXPECT_NO_THROW(Messenger::RemoveListener(3, Logger("A")));
    EXPECT_NO_THROW(Messenger::RemoveListener(3, IntLogger("A")));
    EXPECT_FALSE(Messenger::IsRegistered(3));
}

TEST_F(MessengerTest, RemovingFromAnEmptyEntryRaises) {
    Messenger::AddListener(8, Callback<int>()); // a null handler leaves the entry empty
    ASSERT_TRUE(Messenger::IsRegistered(8));
    try {
        // Unlike an unknown id, an entry that exists but holds no handlers makes the removal
        // raise.
        Messenger::RemoveListener(8, IntLogger("A"));
        ADD_FAILURE() << "no ListenerException";
    } catch (const ListenerException& e) {
        EXPECT_STREQ(e.what(),
                     "Attempting to remove listener with for event type \"8\" but current listener is null.");
    }
    // The failed removal leaves the empty entry in place.
    EXPECT_TRUE(Messenger::IsRegistered(8));
}

TEST_F(MessengerTest, RemovingAnotherSignatureRaisesAndKeepsTheListeners) {
    Messenger::AddListener(9, IntLogger("A"));
    try {
        Messenger::RemoveListener(9, Logger("A"));
        ADD_FAILURE() << "no ListenerException";
    } catch (const ListenerException& e) {
        EXPECT_STREQ(e.what(),
                     "Attempting to remove listener with inconsistent signature for event type 9. Current "
                     "listeners have type Callback<int> and listener being removed has type Callback");
    }
    // The int listener must still be there and still take an int after the refused removal.
    Messenger::BroadcastSync(9, 1);
    EXPECT_EQ(calls, (Calls{"A:1"}));
}

TEST_F(MessengerTest, RemovingAHandlerThatIsNotRegisteredChangesNothing) {
    Messenger::AddListener(9, IntLogger("A"));
    Messenger::RemoveListener(9, IntLogger("B"));
    // A null Callback of the right signature is no error here: it matches no handler, so A stays.
    Messenger::RemoveListener(9, Callback<int>());
    EXPECT_TRUE(Messenger::IsRegistered(9));
    Messenger::BroadcastSync(9, 2);
    EXPECT_EQ(calls, (Calls{"A:2"}));
}

TEST_F(MessengerTest, RemovingTheLastHandlerDeletesTheId) {
    const Callback<> a = Logger("A");
    Messenger::AddListener(4, a);
    Messenger::RemoveListener(4, a);
    EXPECT_FALSE(Messenger::IsRegistered(4));
    // With the id gone there is nobody to deliver to, so the message is dropped at the send and
    // never enters the queue.
    Messenger::Broadcast(4);
    EXPECT_EQ(Messenger::PendingCount(), 0u);
    Messenger::BroadcastSync(4);
    Messenger::Update();
    EXPECT_TRUE(calls.empty());
    // Deleted, not merely emptied: another signature may take the id now.
    EXPECT_NO_THROW(Messenger::AddListener(4, IntLogger("B")));
}

TEST_F(MessengerTest, MessageWhoseOnlyHandlerLeavesBeforeThePumpIsNeverDelivered) {
    const Callback<> a = Logger("A");
    Messenger::AddListener(5, a);
    Messenger::Broadcast(5);
    Messenger::RemoveListener(5, a);
    // The queued message goes away together with the id, at the removal itself and not at the next
    // pump.
    EXPECT_EQ(Messenger::PendingCount(), 0u);
    Messenger::AddListener(5, a); // a new registration does not bring the old message back
    Messenger::Update();
    EXPECT_TRUE(calls.empty());
}

// A message is bound to the handler list as it stood when it was sent. The first one goes to A and
// B although A leaves and C joins before the pump; the second one sees the edited list, B and C.
TEST_F(MessengerTest, QueuedMessageKeepsTheHandlersOfItsBroadcast) {
    const Callback<int> a = IntLogger("A");
    Messenger::AddListener(6, a);
    Messenger::AddListener(6, IntLogger("B"));
    Messenger::Broadcast(6, 1);
    Messenger::AddListener(6, IntLogger("C"));
    Messenger::RemoveListener(6, a);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"A:1", "B:1"}));
    Messenger::Broadcast(6, 2);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"A:1", "B:1", "B:2", "C:2"}));
}

TEST_F(MessengerTest, TwoBroadcastsInOneFrameAreBothDeliveredInOrderAndLeaveOneSpareRecord) {
    Messenger::AddListener(2, IntLogger("A"));
    Messenger::Broadcast(2, 1);
    Messenger::Broadcast(2, 2);
    EXPECT_EQ(Messenger::PendingCount(), 2u);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"A:1", "A:2"}));
    // Both messages were queued at once and so needed a record each, but only one record is kept
    // for the id afterwards.
    EXPECT_EQ(Messenger::PooledRecordCount(), 1u);
}

TEST_F(MessengerTest, SyncDeliveryAlsoLeavesASpareRecord) {
    Messenger::AddListener(2, IntLogger("A"));
    Messenger::AddListener(3, Logger("B"));
    EXPECT_EQ(Messenger::PooledRecordCount(), 0u);
    Messenger::BroadcastSync(2, 1);
    Messenger::BroadcastSync(3);
    // Spare records are kept per id, so two ids that have each been used once leave two.
    EXPECT_EQ(Messenger::PooledRecordCount(), 2u);
}

TEST_F(MessengerTest, SpareRecordOfAnotherSignatureIsNotReused) {
    const Callback<> a = Logger("A");
    Messenger::AddListener(2, a);
    Messenger::Broadcast(2);
    Messenger::Update(); // the spare record of id 2 now takes no arguments
    Messenger::RemoveListener(2, a);
    Messenger::AddListener(2, IntLogger("B"));
    // The spare record left by the first message has no room for an int, so this message needs one
    // of its own signature. The count of 1 at the end shows that the old spare was replaced, not
    // kept beside the new one.
    Messenger::Broadcast(2, 5);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"A", "B:5"}));
    EXPECT_EQ(Messenger::PooledRecordCount(), 1u);
}

// Each pump delivers only what was queued when it began. The first pump runs id 1 and queues id 2,
// the second runs id 2 and queues it again, and the third runs it once more.
TEST_F(MessengerTest, BroadcastMadeDuringThePumpWaitsForTheNextPump) {
    Messenger::AddListener(1, Callback<>([this] {
                               calls.push_back("first");
                               Messenger::Broadcast(2);
                           }));
    // A handler that sends its own id again gets it once per frame, not in a loop.
    Messenger::AddListener(2, Callback<>([this] {
                               calls.push_back("second");
                               Messenger::Broadcast(2);
                           }));
    Messenger::Broadcast(1);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"first"}));
    EXPECT_EQ(Messenger::PendingCount(), 1u);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"first", "second"}));
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"first", "second", "second"}));
}

TEST_F(MessengerTest, BroadcastsThatDoNotMatchTheListenersAreDroppedSilently) {
    Messenger::AddListener(MessageId::EmptyForLocal, IntLogger("int"));
    Messenger::AddListener(20, Callback<std::string>([this](const std::string& s) { calls.push_back(s); }));
    // Send takes a plain number, so the enumerator is converted once here.
    const std::uint32_t emptyForLocal = ToId(MessageId::EmptyForLocal);
    struct Case {
        const char* name;
        std::function<void(Mode)> send;
    };
    // Signatures have to match exactly. A long or an unsigned is not converted to int, and a
    // string literal arrives as const char*, not as std::string.
    const std::vector<Case> cases = {
        {"no arguments to one-argument listeners", [&](Mode m) { Send(m, emptyForLocal); }},
        {"long to int listeners", [&](Mode m) { Send(m, emptyForLocal, 1L); }},
        {"unsigned to int listeners", [&](Mode m) { Send(m, emptyForLocal, 1u); }},
        {"two arguments to one-argument listeners", [&](Mode m) { Send(m, emptyForLocal, 1, 2); }},
        {"string literal to std::string listeners", [](Mode m) { Send(m, 20, "text"); }},
        {"id nobody listens to", [](Mode m) { Send(m, 21, 1); }},
    };
    for (const Case& c : cases) {
        for (const Mode mode : {Mode::Broadcast, Mode::BroadcastAsync, Mode::BroadcastSync}) {
            SCOPED_TRACE(c.name);
            EXPECT_NO_THROW(c.send(mode));
            // Checked straight after each send: a mismatched message must not even wait in the
            // queue until the pump.
            EXPECT_EQ(Messenger::PendingCount(), 0u);
        }
    }
    Messenger::Update();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Messenger::IsRegistered(21)) << "broadcasting does not create entries";
}

// A null handler creates the entry but does not fix its signature. Sends to it are dropped, even
// with the int it was made with, and a handler without arguments can still be added later.
TEST_F(MessengerTest, AnEmptyEntryTakesNoMessagesButAcceptsAnySignature) {
    Messenger::AddListener(8, Callback<int>());
    Messenger::Broadcast(8, 1);
    Messenger::BroadcastSync(8, 1);
    EXPECT_EQ(Messenger::PendingCount(), 0u);
    Messenger::AddListener(8, Logger("A"));
    Messenger::BroadcastSync(8);
    EXPECT_EQ(calls, (Calls{"A"}));
}

TEST_F(MessengerTest, CleanupKeepsPermanentIdsWithTheirQueuedMessages) {
    // An id can be marked before it has any listener; the mark then covers listeners added
    // afterwards.
    Messenger::MarkAsPermanent(1);
    Messenger::AddListener(1, Logger("permanent"));
    Messenger::AddListener(2, Logger("scene"));
    Messenger::Broadcast(1);
    Messenger::Broadcast(2);
    Messenger::Cleanup();
    EXPECT_TRUE(Messenger::IsRegistered(1));
    EXPECT_FALSE(Messenger::IsRegistered(2));
    // Two messages were queued. The one for id 2 left with its listeners, the one for id 1 stayed.
    EXPECT_EQ(Messenger::PendingCount(), 1u);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"permanent"}));
    Messenger::BroadcastSync(1);
    EXPECT_EQ(calls, (Calls{"permanent", "permanent"}));
}

// All three messages are in the batch when the first handler cleans up. That removes ids 1 and 2,
// so message 2 is skipped, while message 3 belongs to a permanent id and still arrives.
TEST_F(MessengerTest, CleanupDuringThePumpSkipsTheRemovedIdsOfTheBatch) {
    Messenger::MarkAsPermanent(3);
    Messenger::AddListener(1, Callback<>([this] {
                               calls.push_back("cleaner");
                               Messenger::Cleanup();
                           }));
    Messenger::AddListener(2, Logger("removed"));
    Messenger::AddListener(3, Logger("permanent"));
    Messenger::Broadcast(1);
    Messenger::Broadcast(2);
    Messenger::Broadcast(3);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"cleaner", "permanent"}));
}

// A message already taken into the running batch is skipped as well when an earlier handler of
// that batch removes the last listener of its id.
TEST_F(MessengerTest, RemovingTheLastListenerDuringThePumpSkipsItsQueuedMessage) {
    const Callback<> later = Logger("later");
    Messenger::AddListener(1, Callback<>([this, later] {
                               calls.push_back("remover");
                               Messenger::RemoveListener(2, later);
                           }));
    Messenger::AddListener(2, later);
    Messenger::Broadcast(1);
    Messenger::Broadcast(2);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"remover"}));
}

TEST_F(MessengerTest, HandlersMayEditTheirOwnIdDuringBroadcastSync) {
    // The first handler removes itself, adds a third one and sends the id again, nested.
    Callback<> first;
    // Captured by reference because the lambda has to pass its own Callback to RemoveListener, and
    // that Callback is assigned only after the lambda has been built.
    first = Callback<>([this, &first] {
        calls.push_back("first");
        Messenger::RemoveListener(1, first);
        Messenger::AddListener(1, Logger("third"));
        Messenger::BroadcastSync(1);
    });
    Messenger::AddListener(1, first);
    Messenger::AddListener(1, Logger("second"));
    // The outer call starts with first and second. While first runs, the list becomes second and
    // third, and the nested call logs both; the outer call then goes on to its own second. The
    // nesting ends there because first removed itself before sending again.
    Messenger::BroadcastSync(1);
    // The nested call sees the list as edited; the outer one finishes the list it started with.
    EXPECT_EQ(calls, (Calls{"first", "second", "third", "second"}));
    calls.clear();
    Messenger::BroadcastSync(1);
    EXPECT_EQ(calls, (Calls{"second", "third"}));
}

// Eight handlers join a list of two while it is being delivered, and the running call must still
// stop after the original two.
TEST_F(MessengerTest, HandlerAddedDuringBroadcastSyncWaitsForTheNextCall) {
    bool added = false;
    Messenger::AddListener(1, Callback<>([this, &added] {
                               calls.push_back("adder");
                               if (!added) {
                                   added = true;
                                   for (int i = 0; i < 8; ++i)
                                       Messenger::AddListener(1, Logger("late"));
                               }
                           }));
    Messenger::AddListener(1, Logger("second"));
    Messenger::BroadcastSync(1);
    EXPECT_EQ(calls, (Calls{"adder", "second"}));
    calls.clear();
    Messenger::BroadcastSync(1);
    // The two original handlers plus the eight late ones. The added flag keeps the adder from
    // registering eight more during this call.
    EXPECT_EQ(calls.size(), 10u);
}

TEST_F(MessengerTest, HandlerErrorReachesTheSyncBroadcaster) {
    bool fail = true;
    Messenger::AddListener(1, Callback<int>([&fail](int) {
                               if (fail) throw std::runtime_error("shelf broke");
                           }));
    Messenger::AddListener(1, IntLogger("after"));
    // The exception passes through BroadcastSync to the caller, which is not the case for a
    // signature mismatch: that is dropped silently.
    EXPECT_THROW(Messenger::BroadcastSync(1, 1), std::runtime_error);
    EXPECT_TRUE(calls.empty()) << "handlers after the throwing one do not run";
    fail = false;
    // The error leaves the hub usable. Both handlers are still registered, and this time the
    // second one is reached.
    Messenger::BroadcastSync(1, 2);
    EXPECT_EQ(calls, (Calls{"after:2"}));
}

TEST_F(MessengerTest, HandlerErrorDuringThePumpKeepsTheRestOfTheBatchForTheNextPump) {
    bool fail = true;
    Messenger::AddListener(1, Callback<>([this] {
                               calls.push_back("A");
                               Messenger::Broadcast(4); // broadcast during the failing pump
                           }));
    Messenger::AddListener(2, Callback<>([this, &fail] {
                               calls.push_back("B");
                               if (fail) throw std::runtime_error("B failed");
                           }));
    Messenger::AddListener(2, Logger("B-after"));
    Messenger::AddListener(3, Logger("C"));
    Messenger::AddListener(4, Logger("D"));
    Messenger::Broadcast(1);
    Messenger::Broadcast(2);
    Messenger::Broadcast(3);

    // A runs and queues id 4, then B throws. That ends the pump with message 3 undelivered and
    // message 4 newly sent, so two are pending.
    EXPECT_THROW(Messenger::Update(), std::runtime_error);
    // B-after shares the message with B, so it is passed over now, and also later because that
    // message is not retried.
    EXPECT_EQ(calls, (Calls{"A", "B"}));
    EXPECT_EQ(Messenger::PendingCount(), 2u);

    fail = false;
    Messenger::Update();
    // B's message is not delivered again; the rest comes in its order, before what was sent meanwhile.
    EXPECT_EQ(calls, (Calls{"A", "B", "C", "D"}));
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"A", "B", "C", "D"}));
}

TEST_F(MessengerTest, AfterAHandlerErrorMessagesOfRemovedIdsStayUndelivered) {
    const Callback<> c = Logger("C");
    // The copy captured here still counts as the registered handler, because copying a Callback
    // keeps its identity.
    Messenger::AddListener(1, Callback<>([c] { Messenger::RemoveListener(3, c); }));
    Messenger::AddListener(2, Callback<>([] { throw std::runtime_error("B failed"); }));
    Messenger::AddListener(3, c);
    Messenger::Broadcast(1);
    Messenger::Broadcast(2);
    Messenger::Broadcast(3);
    EXPECT_THROW(Messenger::Update(), std::runtime_error);
    // Message 3 was still in the batch when the error struck, but its id had already been removed
    // by the first handler, so it must not go back into the queue.
    EXPECT_EQ(Messenger::PendingCount(), 0u);
    // Registering the same handler again would reveal a leftover message, since the next pump
    // would then log C.
    Messenger::AddListener(3, c);
    Messenger::Update();
    EXPECT_TRUE(calls.empty());
}

// The nested Update returns without delivering anything. If it drained the queue, C would be
// logged before B; instead B finishes the current batch and C waits for the next pump.
TEST_F(MessengerTest, UpdateCalledFromAHandlerDoesNothing) {
    Messenger::AddListener(1, Callback<>([this] {
                               calls.push_back("A");
                               Messenger::Broadcast(3);
                               Messenger::Update();
                           }));
    Messenger::AddListener(2, Logger("B"));
    Messenger::AddListener(3, Logger("C"));
    Messenger::Broadcast(1);
    Messenger::Broadcast(2);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"A", "B"}));
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"A", "B", "C"}));
}

TEST_F(MessengerTest, ResetFromAHandlerDuringThePumpIsRefused) {
    Messenger::AddListener(1, Callback<>([] { Messenger::ResetForTesting(); }));
    Messenger::Broadcast(1);
    // The refusal is a logic_error thrown inside the handler, and it travels out through Update
    // like other handler errors.
    EXPECT_THROW(Messenger::Update(), std::logic_error);
}

// Releasing a handler runs the destructors of what it captured; those may call into the hub.
struct RegistersOnDestruction {
    // Adding a listener from a destructor means that the hub is entered again at the very moment
    // it lets go of a handler. Finding id 99 registered afterwards proves that the destructor ran.
    ~RegistersOnDestruction() {
        Messenger::AddListener(99, Callback<>([] {}));
    }
};

TEST_F(MessengerTest, HandlerReleasedByCleanupMayCallIntoTheHub) {
    // The shared_ptr lets copies of the handler share one guard, so the destructor runs when the
    // last copy is gone and not for each temporary copy.
    Messenger::AddListener(5, Callback<>([guard = std::make_shared<RegistersOnDestruction>()] {}));
    Messenger::Broadcast(5); // the queued message shares the handler
    // This drops both the entry and the queued message, and with them the last owners of the
    // guard. Its destructor then adds id 99, which has to survive the cleanup in progress.
    Messenger::Cleanup();
    EXPECT_FALSE(Messenger::IsRegistered(5));
    EXPECT_TRUE(Messenger::IsRegistered(99));
    EXPECT_EQ(Messenger::PendingCount(), 0u);
}

TEST_F(MessengerTest, HandlerThatRemovesItsOwnIdDuringThePumpFinishesSafely) {
    Messenger::AddListener(5, Callback<>([this, guard = std::make_shared<RegistersOnDestruction>()] {
                               // The next line still reads the captured this, so the lambda must
                               // stay alive until it returns, even though its id is gone.
                               Messenger::Cleanup(); // the running handler's last owner is its message now
                               calls.push_back("still alive");
                           }));
    Messenger::Broadcast(5);
    Messenger::Update();
    EXPECT_EQ(calls, (Calls{"still alive"}));
    EXPECT_FALSE(Messenger::IsRegistered(5));
    // The guard is released once the message is finished, and its destructor can use the hub from
    // within the pump.
    EXPECT_TRUE(Messenger::IsRegistered(99));
}

// The hub takes an id either as an enumerator or as a plain number, and both must reach the same
// entry. The table also fixes the numeric values, so inserting or reordering enumerators makes
// this test fail.
TEST_F(MessengerTest, MessageIdFormsUseTheEnumeratorValues) {
    struct Case {
        MessageId id;
        std::uint32_t value;
    };
    const std::vector<Case> cases = {
        {MessageId::BACK_TO_WORLDCHOOSE, 0},
        {MessageId::SET_SIDE_FOOD, 1},
        {MessageId::SET_INGREDIENT_FOOD, 2},
        {MessageId::EmptyForLocal, 3},
        {MessageId::UI_START, 4},
        {MessageId::UI_FORM_LOADED, 5},
        {MessageId::UI_COIN_NUM_CHANGE, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Messenger::ResetForTesting();
        calls.clear();
        const Callback<int> handler = IntLogger("h");
        Messenger::AddListener(c.id, handler);
        EXPECT_TRUE(Messenger::IsRegistered(c.value));
        // Registered through the enumerator and sent through the number. The values 1 to 4 tell
        // the four sends apart; 2 and 3 wait in the queue until Update.
        Messenger::BroadcastSync(c.value, 1);
        Messenger::Broadcast(c.id, 2);
        Messenger::BroadcastAsync(c.id, 3);
        Messenger::Update();
        Messenger::BroadcastSync(c.id, 4);
        EXPECT_EQ(calls, (Calls{"h:1", "h:2", "h:3", "h:4"}));
        Messenger::MarkAsPermanent(c.id);
        Messenger::Cleanup();
        EXPECT_TRUE(Messenger::IsRegistered(c.id));
        // The permanent mark protects against Cleanup only. Removing the last handler still
        // deletes the id.
        Messenger::RemoveListener(c.value, handler);
        EXPECT_FALSE(Messenger::IsRegistered(c.id));
    }
}

// The exception is returned as a value for the caller to use, so the test can read its text
// without a try block.
TEST_F(MessengerTest, BroadcastSignatureExceptionIsBuiltNotRaised) {
    const BroadcastException small = Messenger::CreateBroadcastSignatureException(42);
    EXPECT_STREQ(small.what(),
                 "Broadcasting message \"42\" but listeners have a different signature than the "
                 "broadcaster.");
    // The largest 32-bit unsigned value, which would print as -1 if the id were treated as signed.
    const BroadcastException large = Messenger::CreateBroadcastSignatureException(4294967295u);
    EXPECT_STREQ(large.what(),
                 "Broadcasting message \"4294967295\" but listeners have a different signature than "
                 "the broadcaster.");
    const BroadcastException named =
        Messenger::CreateBroadcastSignatureException(MessageId::UI_COIN_NUM_CHANGE);
    // The text shows the number of the enumerator, not its name.
    EXPECT_STREQ(named.what(), "Broadcasting message \"6\" but listeners have a different signature than the "
                               "broadcaster.");
}

TEST_F(MessengerTest, HelperFactoryRunsOnceOnFirstUse) {
    int created = 0;
    // The factory calls the hub while the first use is still in progress. That inner call must not
    // start the factory again, or created would pass 1.
    Messenger::SetHelperFactory([&created] {
        ++created;
        Messenger::MarkAsPermanent(1); // the helper may use the hub while it is being created
    });
    EXPECT_EQ(created, 0) << "registering the factory is not a use";
    Messenger::AddListener(1, Logger("A"));
    EXPECT_EQ(created, 1);
    Messenger::Broadcast(1);
    Messenger::Update();
    Messenger::Cleanup();
    EXPECT_EQ(created, 1);
    // Surviving the Cleanup above shows that the mark set inside the factory took effect.
    EXPECT_TRUE(Messenger::IsRegistered(1));
}

TEST_F(MessengerTest, HelperFactoryRegisteredLateRunsAtOnce) {
    // Update counts as a first use too, even with no factory set, so the factory registered next
    // has nothing left to wait for.
    Messenger::Update();
    int created = 0;
    Messenger::SetHelperFactory([&created] { ++created; });
    EXPECT_EQ(created, 1);
    Messenger::Update();
    // If this second factory ran, created would be 11.
    Messenger::SetHelperFactory([&created] { created += 10; }); // the helper exists already
    EXPECT_EQ(created, 1);
}

} // namespace
} // namespace bc
