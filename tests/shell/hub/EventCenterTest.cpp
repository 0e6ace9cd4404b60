/*
 * Exercises the static event center, which keeps for an event one entry with a signature and an
 * ordered list of handlers. The first handler added fixes the signature; adding, removing or
 * broadcasting with another one raises a std::runtime_error, whose full text the tests compare. An
 * event without an entry accepts a broadcast silently but refuses a removal. Handlers write to the
 * fixture's calls list, so one comparison checks both who was called and in what order.
 */
#include "shell/hub/EventCenter.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace bc {
namespace {

using Calls = std::vector<std::string>;

// The event center is static, so it is reset on both sides of a test. The reset in TearDown
// matters for lifetime as well: the handlers capture this fixture and must not stay registered
// once it is gone.
class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override { EventCenter::ResetForTesting(); }
    void TearDown() override { EventCenter::ResetForTesting(); }

    // Makes a new identity with each call, even for the same name. A test that wants to remove its
    // handler has to keep the returned callback and pass that one.
    CallBack<> Logger(std::string name) {
        return CallBack<>([this, name] { calls.push_back(name); });
    }

    Calls calls;
};

// Runs f and returns the text of the std::runtime_error it raises ("" if none).
std::string ErrorOf(const std::function<void()>& f) {
    // Catches std::runtime_error alone; another kind of exception leaves this helper and fails the
    // test. The text is copied into the result before the exception object goes away.
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST_F(EventCenterTest, DeliversZeroToFiveArgumentsAtOnce) {
    EventCenter::AddListener(EventDefine::InGame, Logger("none"));
    EventCenter::AddListener(EventDefine::OutGame,
                             CallBack<int>([this](int a) { calls.push_back(std::to_string(a)); }));
    EventCenter::AddListener(
        EventDefine::Win, CallBack<int, std::string, char, bool, double>([this](int a, const std::string& b,
                                                                                char c, bool d, double e) {
            calls.push_back(std::to_string(a) + b + c + (d ? "T" : "F") + std::to_string(e));
        }));
    EventCenter::Broadcast(EventDefine::InGame);
    EventCenter::Broadcast(EventDefine::OutGame, 3);
    // The types are spelled out because "b" would otherwise be deduced as a character pointer and
    // not match the std::string in the entry. The handler joins 1, b, c, T and 0.500000, as
    // std::to_string writes a double with six decimals.
    EventCenter::Broadcast<int, std::string, char, bool, double>(EventDefine::Win, 1, "b", 'c', true, 0.5);
    EXPECT_EQ(calls, (Calls{"none", "3", "1bcT0.500000"}));
}

TEST_F(EventCenterTest, AddingAnotherSignatureRaisesAndKeepsTheListeners) {
    EventCenter::AddListener(EventDefine::InGame, Logger("A"));
    // The message names the signature of the entry first and the rejected one second.
    EXPECT_EQ(ErrorOf([] { EventCenter::AddListener(EventDefine::InGame, CallBack<int>([](int) {})); }),
              "尝试为事件InGame添加不同类型的委托，当前事件所对应的委托是bc::CallBack，要添加的委托类型为bc::"
              "CallBack<int>");
    // Both signatures hold the same two types, so this shows that their order is part of the
    // match.
    EventCenter::AddListener(EventDefine::Win, CallBack<int, std::string>([](int, const std::string&) {}));
    EXPECT_EQ(ErrorOf([] {
                  EventCenter::AddListener(EventDefine::Win,
                                           CallBack<std::string, int>([](const std::string&, int) {}));
              }),
              "尝试为事件Win添加不同类型的委托，当前事件所对应的委托是bc::CallBack<int,std::string>"
              "，要添加的委托类型为bc::"
              "CallBack<std::string,int>");
    // The refused registration left the entry as it was: A still answers a broadcast without
    // arguments.
    EventCenter::Broadcast(EventDefine::InGame);
    EXPECT_EQ(calls, (Calls{"A"}));
}

TEST_F(EventCenterTest, RemoveListenerErrors) {
    // A null callback still creates an entry and fixes its signature, here int, but there is no
    // handler in it.
    EventCenter::AddListener(EventDefine::WaterGenerateOver, CallBack<int>()); // empty entry
    EventCenter::AddListener(EventDefine::Win, Logger("A"));
    struct Case {
        const char* name;
        std::function<void()> remove;
        const char* message;
    };
    // The checks run in a fixed order: entry, handler, signature. The second row shows it, for
    // Logger has no parameters while the entry is for int, and yet the message reports the missing
    // handler and not the differing type.
    const std::vector<Case> cases = {
        {"no entry", [this] { EventCenter::RemoveListener(EventDefine::OutGame, Logger("A")); },
         "移除监听错误：没有事件码OutGame"},
        {"empty entry", [this] { EventCenter::RemoveListener(EventDefine::WaterGenerateOver, Logger("A")); },
         "移除监听错误：事件WaterGenerateOver没有对应的委托"},
        {"other signature",
         [] { EventCenter::RemoveListener(EventDefine::Win, CallBack<float>([](float) {})); },
         "移除监听错误：尝试为事件Win移除不同类型的委托，当前委托类型为bc::CallBack，要移除的委托类型为bc::"
         "CallBack<float>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.remove), c.message) << c.name;
    }
    // None of the failed removals touched the entry for Win, so its handler is still called once.
    EventCenter::Broadcast(EventDefine::Win);
    EXPECT_EQ(calls, (Calls{"A"}));
}

TEST_F(EventCenterTest, BroadcastErrors) {
    EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(EventDefine::InGame, 1); }), "")
        << "no entry: nothing happens";
    EventCenter::AddListener(EventDefine::OutGame, CallBack<std::string>()); // empty entry
    EventCenter::AddListener(EventDefine::Win, CallBack<int>([](int) {}));
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* message;
    };
    // An entry without a handler raises the type message even though the broadcast has the right
    // type, std::string. In the last row 1L is a long, which is not converted to the int of the
    // entry.
    const std::vector<Case> cases = {
        {"empty entry", [] { EventCenter::Broadcast<std::string>(EventDefine::OutGame, "x"); },
         "广播事件错误：事件OutGame对应委托具有不同的类型"},
        {"fewer arguments", [] { EventCenter::Broadcast(EventDefine::Win); },
         "广播事件错误：事件Win对应委托具有不同的类型"},
        {"other type", [] { EventCenter::Broadcast(EventDefine::Win, 1L); },
         "广播事件错误：事件Win对应委托具有不同的类型"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.send), c.message) << c.name;
    }
}

// Duplicates are kept and removal takes the last match: A, B, A becomes A, B. The entry lives as
// long as one handler is left in it, and the second half of the test shows what changes once it is
// gone.
TEST_F(EventCenterTest, RemovingTheLastHandlerDeletesTheEntry) {
    const CallBack<> a = Logger("A");
    EventCenter::AddListener(EventDefine::InGame, a);
    EventCenter::AddListener(EventDefine::InGame, Logger("B"));
    EventCenter::AddListener(EventDefine::InGame, a);
    EventCenter::RemoveListener(EventDefine::InGame, a); // the last occurrence
    EventCenter::Broadcast(EventDefine::InGame);
    EXPECT_EQ(calls, (Calls{"A", "B"}));

    // Takes the remaining A and leaves B alone in the list, so the next broadcast adds a single B
    // to the record.
    EventCenter::RemoveListener(EventDefine::InGame, a);
    // This callback has the name and signature of the registered one but another identity. The
    // removal finds no match, leaves the list alone and raises nothing, because the entry exists
    // and the signature fits.
    EventCenter::RemoveListener(EventDefine::InGame, Logger("B")); // not the registered B
    EventCenter::Broadcast(EventDefine::InGame);
    EXPECT_EQ(calls, (Calls{"A", "B", "B"}));

    // Drops the B that is still registered, so that A is the single handler and removing it
    // empties the entry.
    EventCenter::ResetForTesting();
    EventCenter::AddListener(EventDefine::InGame, a);
    EventCenter::RemoveListener(EventDefine::InGame, a);
    // Without an entry a mismatched broadcast is silent and a removal is an error.
    EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(EventDefine::InGame, 1); }), "");
    // The same call that succeeded a moment ago now raises, which proves that the entry itself is
    // gone and not just its handler.
    EXPECT_EQ(ErrorOf([&] { EventCenter::RemoveListener(EventDefine::InGame, a); }),
              "移除监听错误：没有事件码InGame");
}

TEST_F(EventCenterTest, HandlerRemovingItselfDoesNotDisturbTheBroadcast) {
    // Declared before it is assigned, because the lambda has to refer to the very callback that
    // gets registered. It captures the variable by reference and reads it when called, by which
    // time it holds the final value.
    CallBack<> self;
    self = CallBack<>([this, &self] {
        calls.push_back("self");
        EventCenter::RemoveListener(EventDefine::InGame, self);
    });
    EventCenter::AddListener(EventDefine::InGame, self);
    EventCenter::AddListener(EventDefine::InGame, Logger("next"));
    // The first broadcast must still reach "next" although "self" leaves the list while it runs.
    // The second one finds "next" alone, which gives self, next, next.
    EventCenter::Broadcast(EventDefine::InGame);
    EventCenter::Broadcast(EventDefine::InGame);
    EXPECT_EQ(calls, (Calls{"self", "next", "next"}));
}

// Fixes the numbers as well as the names, so reordering the enum would fail here. A value without
// a name is written as its decimal number, as -7 shows.
TEST(EventDefine, ValuesAndNames) {
    struct Case {
        EventDefine type;
        int value;
        const char* name;
    };
    const std::vector<Case> cases = {
        {EventDefine::InGame, 0, "InGame"},
        {EventDefine::OutGame, 1, "OutGame"},
        {EventDefine::WaterGenerateOver, 2, "WaterGenerateOver"},
        {EventDefine::Win, 3, "Win"},
        {static_cast<EventDefine>(-7), -7, "-7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(EventDefineName(c.type), c.name);
    }
}

} // namespace
} // namespace bc
