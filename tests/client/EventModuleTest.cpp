// The client's event bus: registration order, removal, exceptions and
// listeners that change the bus while it triggers.
#include "client/EventModule.h"

#include "engine/core/Log.h"
#include "tests/support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The bus is tested by itself, without a world or a client. Listeners from Named write their name
// into heard, and the Trigger helper empties heard first, so each check sees the calls of a single
// trigger.
class EventModuleTest : public ::testing::Test {
protected:
    // Each call builds a separate listener, even for a name used before. To remove a listener
    // later, a test must keep the object it registered or a copy of it.
    ClientEventListener Named(const std::string& name) {
        return ClientEventListener(
            [this, name](const ClientEvent&, ClientEventArgs) { heard.push_back(name); });
    }
    // Because this clears heard, a listener that triggers from inside a trigger has to call the
    // bus directly, or it would erase the names recorded so far.
    void Trigger(const ClientEvent& which) {
        heard.clear();
        bus.Trigger(which, {});
    }

    EventModule bus;
    const ClientEvent evt;
    const ClientEvent other;
    std::vector<std::string> heard;
};

TEST_F(EventModuleTest, InitSignalsAtOnce) {
    bool done = false;
    bus.Init([&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(EventModuleTest, ListenersRunInRegistrationOrderAndOnlyForTheirEvent) {
    const ClientEventListener a = Named("a");
    const ClientEventListener b = Named("b");
    bus.Register(evt, a);
    bus.Register(evt, b);
    bus.Register(other, Named("other"));
    std::vector<int> received;
    bus.Register(evt, ClientEventListener([&](const ClientEvent& e, ClientEventArgs args) {
                     EXPECT_EQ(e.ID(), evt.ID());
                     for (const std::any& arg : args)
                         received.push_back(std::any_cast<int>(arg));
                 }));
    const std::vector<std::any> args{3, 4};
    // The arguments rule out the Trigger helper, so heard is cleared by hand here.
    heard.clear();
    bus.Trigger(evt, args);
    EXPECT_THAT(heard, ElementsAre("a", "b"));
    EXPECT_THAT(received, ElementsAre(3, 4));
    const ClientEvent nobody;
    Trigger(nobody);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(EventModuleTest, RemoveTakesTheLastRegistrationAndKeepsTheEntry) {
    const ClientEventListener a = Named("a");
    const ClientEventListener b = Named("b");
    bus.Register(evt, a);
    bus.Register(evt, b);
    bus.Register(evt, a);
    // The registrations are a, b, a. Removing from the end leaves a, b; removing the first match
    // would have left b, a, so the order heard below tells the two apart.
    bus.Remove(evt, ClientEventListener(a)); // a copy is the same listener
    Trigger(evt);
    EXPECT_THAT(heard, ElementsAre("a", "b")) << "the later a went";

    bus.Remove(evt, Named("a")); // another listener with the same body is not a
    Trigger(evt);
    EXPECT_THAT(heard, ElementsAre("a", "b"));

    bus.Remove(evt, a);
    bus.Remove(evt, b);
    bus.Remove(other, a); // no entry: nothing
    // An entry outlives its last listener, while removing from an event that never had one does
    // not create an entry.
    EXPECT_TRUE(bus.HasEntry(evt));
    EXPECT_EQ(bus.ListenerCount(evt), 0U);
    EXPECT_FALSE(bus.HasEntry(other));
    Trigger(evt);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(EventModuleTest, RemoveAllDropsOneEntryOrAll) {
    bus.Register(evt, Named("a"));
    bus.Register(other, Named("o"));
    bus.RemoveAll(evt);
    EXPECT_FALSE(bus.HasEntry(evt));
    Trigger(other);
    EXPECT_THAT(heard, ElementsAre("o"));
    bus.RemoveAll();
    EXPECT_FALSE(bus.HasEntry(other));
    Trigger(other);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(EventModuleTest, AFailingListenerIsLoggedAndEndsThatTriggerOnly) {
    bus.Register(evt, Named("before"));
    bus.Register(evt, ClientEventListener([](const ClientEvent&, ClientEventArgs) {
                     throw std::runtime_error("listener broke");
                 }));
    bus.Register(evt, Named("after"));
    (void)Log::TakeRecent();
    Trigger(evt);
    // The exception stops the list at the second listener, so "after" is not reached. It does not
    // leave the bus either: Trigger returns normally and the error is only logged.
    EXPECT_THAT(heard, ElementsAre("before"));
    const std::vector<std::string> errors = TakeLines("ERROR ");
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_NE(errors[0].find("listener broke"), std::string::npos);

    Trigger(evt);
    EXPECT_THAT(heard, ElementsAre("before")) << "the next trigger runs again up to the failure";
    bus.Register(other, Named("other"));
    Trigger(other);
    EXPECT_THAT(heard, ElementsAre("other")) << "other events are untouched";
}

TEST_F(EventModuleTest, ListenersThatChangeTheBusDuringATriggerChangeTheNextOne) {
    const ClientEventListener late = Named("late");
    const ClientEventListener victim = Named("victim");
    // The listener has to name itself in order to remove itself, but it does not exist while its
    // own lambda is being written. The optional gives the lambda something to refer to, and it is
    // filled before the first trigger.
    std::optional<ClientEventListener> self;
    self = ClientEventListener([&](const ClientEvent& e, ClientEventArgs) {
        heard.push_back("self");
        bus.Remove(e, *self);  // removes itself
        bus.Remove(e, victim); // and one still to come
        bus.Register(e, late); // adds one
        bus.RemoveAll(other);  // and drops another event's entry
    });
    bus.Register(evt, *self);
    bus.Register(evt, victim);
    bus.Register(other, Named("o"));

    // The trigger starts with self and victim. Self removes both and adds late, yet victim still
    // runs and late does not. The second trigger then finds only late.
    Trigger(evt);
    EXPECT_THAT(heard, ElementsAre("self", "victim"))
        << "this trigger runs on what was registered when it began";
    Trigger(evt);
    EXPECT_THAT(heard, ElementsAre("late"));
    EXPECT_FALSE(bus.HasEntry(other));
}

TEST_F(EventModuleTest, AListenerMayTriggerTheSameEventAgain) {
    int depth = 0;
    // Depth 0 and 1 each trigger again and depth 2 does not, so three calls are nested. The name
    // is recorded before the nested trigger, which gives d0, d1, d2 from the outside in.
    bus.Register(evt, ClientEventListener([&](const ClientEvent& e, ClientEventArgs) {
                     heard.push_back("d" + std::to_string(depth));
                     if (depth++ < 2) bus.Trigger(e, {});
                 }));
    Trigger(evt);
    EXPECT_THAT(heard, ElementsAre("d0", "d1", "d2"));
}

} // namespace
} // namespace bc::test
