/*
 * Pins down how UnityEvent runs its two kinds of callback: persistent calls, which name a target
 * path and a method, and listeners that code adds as lambdas. Invoke runs the persistent calls
 * first and then the listeners in the order they were added. The tests observe this through the
 * fixture's journal, the Receiver's list of calls and, for exceptions, the log.
 */
#include "engine/ui/UnityEvent.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/Receiver.h"
#include "tests/support/Widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Events : public ::testing::Test {
protected:
    // Lines logged earlier are taken and dropped here, so the test that counts log lines sees just
    // its own.
    void SetUp() override {
        RegisterUiTypes();
        Receiver::RegisterOnce();
        (void)Log::TakeRecent();
    }
    World world;
    // Members are initialised in declaration order and before SetUp runs: canvas needs world, and
    // button needs canvas, so these lines cannot be swapped.
    GameObject* canvas = MakeCanvas(world);
    Button* button = MakeButton(canvas, "Play");
    std::vector<std::string> journal;
};

TEST_F(Events, ListenersRunInTheOrderTheyWereAdded) {
    UnityEvent<int> e;
    e.AddListener([this](int v) { journal.push_back("a" + std::to_string(v)); });
    e.AddListener([this](int v) { journal.push_back("b" + std::to_string(v)); });
    e.Invoke(7);
    EXPECT_THAT(journal, ElementsAre("a7", "b7"));
}

TEST_F(Events, RemoveListenerTakesOutOnlyThatOne) {
    UnityEvent<> e;
    // The returned id is the only handle for removing a lambda, as lambdas cannot be compared.
    const int a = e.AddListener([this] { journal.push_back("a"); });
    e.AddListener([this] { journal.push_back("b"); });
    e.RemoveListener(a);
    e.RemoveListener(a); // twice is harmless
    e.Invoke();
    EXPECT_THAT(journal, ElementsAre("b"));
}

TEST_F(Events, RemoveAllListenersKeepsTheCallsFromContent) {
    auto* receiver = canvas->AddComponent<Receiver>();
    button->onClick.persistentCalls.push_back(PersistentCall::Make("/Canvas", "Receiver.Ping"));
    button->onClick.AddListener([this] { journal.push_back("code"); });
    button->onClick.RemoveAllListeners();
    button->onClick.Invoke();
    EXPECT_TRUE(journal.empty());
    EXPECT_THAT(receiver->calls, ElementsAre("Ping()"));
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1u);
}

TEST_F(Events, CallsFromContentRunBeforeListenersFromCode) {
    auto* receiver = canvas->AddComponent<Receiver>();
    // The count is read when the listener runs, not when it is added: 1 proves that Ping came
    // first, while the opposite order would give 0.
    button->onClick.AddListener(
        [&] { journal.push_back("code saw " + std::to_string(receiver->calls.size())); });
    button->onClick.persistentCalls.push_back(PersistentCall::Make("/Canvas", "Receiver.Ping"));
    button->onClick.Invoke();
    EXPECT_THAT(journal, ElementsAre("code saw 1"));
}

TEST_F(Events, ChangesMadeByAListenerApplyFromTheNextInvoke) {
    UnityEvent<> e;
    int second = 0;
    e.AddListener([&] {
        journal.push_back("first");
        // 0 stands for "not added yet"; without this guard each Invoke would add one more
        // listener.
        if (second == 0) second = e.AddListener([this] { journal.push_back("second"); });
    });
    // The listener added during this call must not join the run in progress. The next Invoke
    // appends "first" and "second", which makes three entries in all.
    e.Invoke();
    EXPECT_THAT(journal, ElementsAre("first"));
    e.Invoke();
    EXPECT_THAT(journal, ElementsAre("first", "first", "second"));
}

TEST_F(Events, ThrowingListenerIsLoggedWithTheOwnerAndTheOthersStillRun) {
    // The throwing listener is added first on purpose: "after" is reached only if Invoke catches
    // the exception and goes on.
    button->onClick.AddListener([] { throw std::runtime_error("no coins"); });
    button->onClick.AddListener([this] { journal.push_back("after"); });
    button->onClick.Invoke();
    EXPECT_THAT(journal, ElementsAre("after"));
    const std::vector<std::string> lines = Log::TakeRecent();
    // Has to stop the test on a mismatch, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("Button /Canvas/Play onClick"));
    EXPECT_THAT(lines[0], HasSubstr("no coins"));
}

} // namespace
} // namespace bc::test
