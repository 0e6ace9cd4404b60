/*
 * Checks how script-side listeners and broadcasts, whose arguments are all std::any, share one
 * event table with typed C++ listeners. Each test registers callbacks through the script messenger
 * or through Messenger itself, sends by either route, and compares the strings or counts the
 * callbacks collected. Broadcast and BroadcastAsync deliver at the next Messenger::Update, while
 * BroadcastSync runs the listeners before it returns. The table and the script instance are static
 * state, so the fixture resets both before each test.
 */
#include "shell/hub/ScriptMessenger.h"

#include "shell/hub/Messenger.h"

#include <any>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc {
namespace {

using Calls = std::vector<std::string>;

class ScriptMessengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messenger::ResetForTesting();
        ScriptMessenger::SetInstance(nullptr);
    }
    void TearDown() override { Messenger::ResetForTesting(); }

    ScriptMessenger& script() { return *ScriptMessenger::Instance(); }
};

// Matches the exact stored type, because the pointer form of any_cast gives null on a mismatch
// instead of throwing. An int 5 shows as "5" and an empty any as "nothing"; a literal stored as
// const char* would show as "?", which is why the tests wrap text in std::string.
std::string Show(const std::any& value) {
    if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (!value.has_value()) return "nothing";
    return "?";
}

TEST_F(ScriptMessengerTest, InstanceIsCreatedOnDemandAndCanBeReplaced) {
    const auto first = ScriptMessenger::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ScriptMessenger::Instance(), first);
    const auto mine = std::make_shared<ScriptMessenger>();
    ScriptMessenger::SetInstance(mine);
    EXPECT_EQ(ScriptMessenger::Instance(), mine);
    ScriptMessenger::SetInstance(nullptr);
    const auto fresh = ScriptMessenger::Instance();
    ASSERT_NE(fresh, nullptr);
    // mine still holds the replaced instance, so the new one cannot be given the same address and
    // compare equal by chance.
    EXPECT_NE(fresh, mine);
}

TEST_F(ScriptMessengerTest, WrappersReceiveUntypedArgumentsInEveryMode) {
    enum class Mode { Broadcast, BroadcastAsync, BroadcastSync };
    for (const Mode mode : {Mode::Broadcast, Mode::BroadcastAsync, Mode::BroadcastSync}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Drops the listeners of the previous mode, whose lambdas refer to a calls vector that has
        // since gone out of scope.
        Messenger::ResetForTesting();
        Calls calls;
        script().AddListener(10, Callback<>([&calls] { calls.push_back("none"); }));
        script().AddListener1(11, [&calls](const std::any& a) { calls.push_back(Show(a)); });
        script().AddListener2(
            12, [&calls](const std::any& a, const std::any& b) { calls.push_back(Show(a) + Show(b)); });
        script().AddListener3(13, [&calls](const std::any& a, const std::any& b, const std::any& c) {
            calls.push_back(Show(a) + Show(b) + Show(c));
        });

        const auto send = [&](auto&&... args) {
            switch (mode) {
            case Mode::Broadcast:
                script().Broadcast(args...);
                break;
            case Mode::BroadcastAsync:
                script().BroadcastAsync(args...);
                break;
            case Mode::BroadcastSync:
                script().BroadcastSync(args...);
                break;
            }
        };
        send(10u);
        send(11u, std::any(5));
        send(12u, std::any(std::string("bun")), std::any(2));
        // The empty std::any still counts as an argument, so the three-argument wrapper runs and
        // the pieces join as "1" + "nothing" + "x".
        send(13u, std::any(1), std::any(), std::any(std::string("x")));
        // The queued modes must have run nothing yet. Update then delivers in sending order, which
        // the comparison below relies on.
        if (mode != Mode::BroadcastSync) {
            EXPECT_TRUE(calls.empty());
            Messenger::Update();
        }
        EXPECT_EQ(calls, (Calls{"none", "5", "bun2", "1nothingx"}));
    }
}

TEST_F(ScriptMessengerTest, NullCallableRegistersAWrapperThatDoesNothing) {
    struct Case {
        const char* name;
        std::function<void()> addNull;
        std::function<void()> send;
        const char* registeredType;
    };
    const std::vector<Case> cases = {
        {"one argument", [this] { script().AddListener1(7, nullptr); },
         [this] { script().BroadcastSync(7, std::any(1)); }, "Callback<std::any>"},
        {"two arguments", [this] { script().AddListener2(7, nullptr); },
         [this] { script().BroadcastSync(7, std::any(1), std::any(2)); }, "Callback<std::any,std::any>"},
        {"three arguments", [this] { script().AddListener3(7, nullptr); },
         [this] { script().BroadcastSync(7, std::any(1), std::any(2), std::any(3)); },
         "Callback<std::any,std::any,std::any>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messenger::ResetForTesting();
        c.addNull();
        // A null callable still takes the id, because a wrapper is registered in its place.
        EXPECT_TRUE(Messenger::IsRegistered(7));
        EXPECT_NO_THROW(c.send());
        // Adding a Callback<int> is a probe: the clash it causes names the signature held for the
        // id. The exception is caught by hand so that its text can be compared.
        try {
            Messenger::AddListener(7, Callback<int>([](int) {}));
            ADD_FAILURE() << "the wrapper should hold the id's signature";
        } catch (const ListenerException& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Attempting to add listener with inconsistent signature for "
                                  "event type 7. Current listeners have type ") +
                          c.registeredType + " and listener being added has type Callback<int>");
        }
    }
}

TEST_F(ScriptMessengerTest, UntypedArgumentsReachOnlyUntypedListeners) {
    int typedHits = 0;
    Calls untyped;
    Messenger::AddListener(1, Callback<int>([&typedHits](int) { ++typedHits; }));
    script().AddListener1(2, [&untyped](const std::any& a) { untyped.push_back(Show(a)); });

    script().BroadcastSync(1, std::any(5));
    script().Broadcast(1, std::any(5));
    Messenger::BroadcastSync(2, 6); // typed int, not std::any
    // Delivers the queued Broadcast too, so the zero count covers both the immediate and the
    // queued route.
    Messenger::Update();
    EXPECT_EQ(typedHits, 0);
    EXPECT_TRUE(untyped.empty());

    Messenger::BroadcastSync(2, std::any(6)); // C++ code reaches script listeners with std::any
    EXPECT_EQ(untyped, (Calls{"6"}));
}

// An id keeps the signature of its first listener. Here that is Callback<int>, so both the
// std::any wrapper and the listener without arguments are refused.
TEST_F(ScriptMessengerTest, ScriptListenersClashWithTypedOnes) {
    Messenger::AddListener(3, Callback<int>([](int) {}));
    EXPECT_THROW(script().AddListener1(3, [](const std::any&) {}), ListenerException);
    EXPECT_THROW(script().AddListener(3, Callback<>([] {})), ListenerException);
}

} // namespace
} // namespace bc
