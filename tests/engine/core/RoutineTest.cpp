/*
 * Drives coroutines through a real World, one frame at a time, and reads from the shared journal
 * what ran and in which frame. A test starts a routine on a Runner, steps the world, then compares
 * the entries, many of which end in Time::frameCount. At 60 frames a second a wait of s seconds
 * should end s * 60 frames after it began. The cases also cover what ends a routine early:
 * stopping it, deactivating its object, destroying its component or an exception.
 */
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

// A component whose routines write into the journal.
class Runner : public Component {
public:
    std::function<void(Runner&)> onAwake;
    void Awake() override {
        if (onAwake) onAwake(*this);
    }
};

// The tag is taken by value because the coroutine keeps its own copy of a parameter; a reference
// to the caller's temporary string would dangle after the first wait.
Routine Steps(std::string tag, float seconds) {
    Journal().push_back(tag + ".begin");
    co_await WaitForSeconds(seconds);
    Journal().push_back(tag + ".after " + std::to_string(Time::frameCount));
}

Routine Realtime(std::string tag, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    Journal().push_back(tag + ".after " + std::to_string(Time::frameCount));
}

class RoutineTest : public ::testing::Test {
protected:
    // The journal is static and still holds the entries of earlier tests, while the world is built
    // afresh for each one.
    void SetUp() override { Journal().clear(); }
    Runner* MakeRunner(const char* name = "R") { return world.CreateObject(name)->AddComponent<Runner>(); }
    World world; // 60 frames a second
};

TEST_F(RoutineTest, StartedInAwakeRunsSynchronouslyToItsFirstWait) {
    GameObject* o = world.CreateObject("R");
    // The object is inactive while the component is added, so Awake waits until onAwake has been
    // set. Added to an active object, Runner would awaken with an empty callback and start
    // nothing.
    o->SetActive(false);
    auto* r = o->AddComponent<Runner>();
    r->onAwake = [](Runner& self) { self.StartCoroutine(Steps("a", 1.0f)); };
    o->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("a.begin"));
}

TEST_F(RoutineTest, WaitForSecondsResumesInTheFrameThatCoversTheTime) {
    MakeRunner()->StartCoroutine(Steps("a", 1.0f));
    // 59 frames cover 59/60, about 0.983 s, which is short of the second; the 60th frame completes
    // it.
    world.RunFrames(59);
    EXPECT_THAT(Journal(), ElementsAre("a.begin"));
    world.Step();
    EXPECT_THAT(Journal(), ElementsAre("a.begin", "a.after 60"));
}

TEST_F(RoutineTest, WaitForSecondsIsFrozenAtTimeScaleZeroButRealtimeIsNot) {
    Runner* r = MakeRunner();
    r->StartCoroutine(Steps("scaled", 0.5f));
    r->StartCoroutine(Realtime("real", 0.5f));
    // Only the realtime wait advances now, and it ends at frame 30 (0.5 * 60). The scaled one has
    // gained nothing after 120 frames; at scale 2 each frame then counts 1/30 s, so 0.5 s takes 15
    // more and ends at frame 135.
    Time::timeScale = 0.0f;
    world.RunFrames(120);
    EXPECT_THAT(Journal(), ElementsAre("scaled.begin", "real.after 30"));
    Time::timeScale = 2.0f;
    world.RunFrames(15);
    EXPECT_THAT(Journal(), ElementsAre("scaled.begin", "real.after 30", "scaled.after 135"));
}

TEST_F(RoutineTest, NextFrameAndZeroSecondsResumeOnTheFollowingFrame) {
    auto body = []() -> Routine {
        co_await NextFrame();
        Journal().push_back("f" + std::to_string(Time::frameCount));
        co_await WaitForSeconds(0.0f);
        Journal().push_back("f" + std::to_string(Time::frameCount));
    };
    world.Step(); // frame 1
    // Started between frames 1 and 2, so the first wait ends in frame 2. A wait of zero seconds
    // still gives up the rest of that frame and resumes in frame 3.
    MakeRunner()->StartCoroutine(body());
    world.RunFrames(3);
    EXPECT_THAT(Journal(), ElementsAre("f2", "f3"));
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyWereStarted) {
    Runner* a = MakeRunner("A");
    Runner* b = MakeRunner("B");
    // B's routine starts first although A was created first, so the order of objects cannot pass
    // for the order of starting.
    b->StartCoroutine(Steps("first", 0.1f));
    a->StartCoroutine(Steps("second", 0.1f));
    world.RunFrames(6);
    EXPECT_THAT(Journal(), ElementsAre("first.begin", "second.begin", "first.after 6", "second.after 6"));
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesAndDisablingDoesNot) {
    Runner* r = MakeRunner();
    r->StartCoroutine(Steps("kept", 0.1f));
    r->SetEnabled(false);
    world.RunFrames(6);
    EXPECT_THAT(Journal(), ElementsAre("kept.begin", "kept.after 6"));
    Journal().clear();
    r->SetEnabled(true);
    r->StartCoroutine(Steps("ended", 0.1f));
    // Switching the object off and straight on again, with no frame between, is enough to end the
    // routine. The ten frames that follow exceed the six its wait needed, so a survivor would have
    // written "ended.after".
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    world.RunFrames(10);
    EXPECT_THAT(Journal(), ElementsAre("ended.begin"));
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithALogLine) {
    Runner* r = MakeRunner();
    r->gameObject()->SetActive(false);
    (void)Log::TakeRecent();
    // The returned handle is invalid and the body does not run even to its first wait, which is
    // why "x.begin" is missing from the journal.
    EXPECT_FALSE(r->StartCoroutine(Steps("x", 1.0f)).valid());
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(Log::RecentContains("inactive"));
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsRoutines) {
    Runner* r = MakeRunner();
    r->StartCoroutine(Steps("x", 0.5f));
    world.Destroy(r);
    world.RunFrames(60);
    EXPECT_THAT(Journal(), ElementsAre("x.begin"));
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentInTheFrameItEnds) {
    Runner* r = MakeRunner();
    auto parent = [](Runner* self) -> Routine {
        Journal().push_back("parent.begin");
        // The child ends in frame 30 and the parent goes on within that same frame. The directly
        // awaited routine then waits zero seconds, which costs one frame, so both it and the
        // parent finish in frame 31.
        co_await self->StartCoroutine(Steps("child", 0.5f));
        Journal().push_back("parent.after " + std::to_string(Time::frameCount));
        co_await Steps("inline", 0.0f); // a Routine awaited directly
        Journal().push_back("parent.end " + std::to_string(Time::frameCount));
    };
    r->StartCoroutine(parent(r));
    world.RunFrames(40);
    EXPECT_THAT(Journal(), ElementsAre("parent.begin", "child.begin", "child.after 30", "parent.after 30",
                                       "inline.begin", "inline.after 31", "parent.end 31"));
}

TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceDoesNotSuspend) {
    auto instant = []() -> Routine {
        Journal().push_back("instant");
        co_return;
    };
    auto parent = [&]() -> Routine {
        // The awaited routine finishes without waiting, so the parent carries on inside
        // StartCoroutine itself. No frame has been stepped yet, hence "parent 0".
        co_await instant();
        Journal().push_back("parent " + std::to_string(Time::frameCount));
    };
    MakeRunner()->StartCoroutine(parent());
    EXPECT_THAT(Journal(), ElementsAre("instant", "parent 0"));
}

TEST_F(RoutineTest, StopCoroutineEndsOneRoutineAndFreesItsLocals) {
    auto guarded = []() -> Routine {
        // A local whose destructor writes to the journal shows when the coroutine's frame is
        // destroyed: at the stop in frame 1, before "other.after 6", not when the ten seconds are
        // over.
        struct Sentinel {
            ~Sentinel() { Journal().push_back("freed"); }
        } sentinel;
        co_await WaitForSeconds(10.0f);
        Journal().push_back("never");
    };
    Runner* r = MakeRunner();
    const Coroutine c = r->StartCoroutine(guarded());
    r->StartCoroutine(Steps("other", 0.1f));
    world.Step();
    r->StopCoroutine(c);
    EXPECT_FALSE(world.routines().IsRunning(c));
    world.RunFrames(10);
    EXPECT_THAT(Journal(), ElementsAre("other.begin", "freed", "other.after 6"));
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    Runner* r = MakeRunner();
    auto selfStopping = [](Runner* self) -> Routine {
        co_await NextFrame();
        // The routine is executing when it is stopped, so its frame cannot be freed under it. The
        // code runs on to the next co_await and ends there.
        self->StopAllCoroutines();
        Journal().push_back("still runs to the wait");
        co_await NextFrame();
        Journal().push_back("never");
    };
    r->StartCoroutine(selfStopping(r));
    world.RunFrames(5);
    EXPECT_THAT(Journal(), ElementsAre("still runs to the wait"));
}

// A predicate that owns what it looks at (a shared handle, as a load's
// progress is), written as a named local the way Routine.h asks for it: the
// wait holds it exactly as long as it lasts, and the routine's end lets go
// of it (the sanitizer build sees a double release or a leak).
TEST_F(RoutineTest, AWaitOwnsItsNamedPredicateUntilTheRoutineEnds) {
    auto done = std::make_shared<bool>(false);
    const std::weak_ptr<bool> watch = done;
    auto body = [](std::shared_ptr<bool> shared) -> Routine {
        const std::shared_ptr<bool> state = std::move(shared);
        const auto isDone = [state] { return *state; };
        // The flag turns true after frame 2, so this wait ends in frame 3. The next predicate is
        // false from the start, yet that wait still takes a frame and ends in frame 4.
        co_await WaitUntil(isDone);
        Journal().push_back("until " + std::to_string(Time::frameCount));
        const auto isNotDone = [state] { return !*state; };
        co_await WaitWhile(isNotDone);
        Journal().push_back("while " + std::to_string(Time::frameCount));
    };
    MakeRunner()->StartCoroutine(body(done));
    world.RunFrames(2);
    *done = true;
    world.RunFrames(2);
    EXPECT_THAT(Journal(), ElementsAre("until 3", "while 4"));
    // The test's own handle must go first, or the weak pointer could not expire even with the
    // routine's copies released.
    done.reset();
    EXPECT_TRUE(watch.expired()) << "the routine has ended and let go of its predicates";
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        Journal().push_back("until " + std::to_string(Time::frameCount));
        co_await WaitWhile([&] { return flag; });
        Journal().push_back("while " + std::to_string(Time::frameCount));
    };
    MakeRunner()->StartCoroutine(body());
    // The flag is false for frames 1 to 3, so frame 4 sees it true. It stays true through frame 5,
    // and the second wait ends in frame 6.
    world.RunFrames(3);
    flag = true;
    world.RunFrames(2);
    flag = false;
    world.Step();
    EXPECT_THAT(Journal(), ElementsAre("until 4", "while 6"));
}

TEST_F(RoutineTest, InvokeCallsAfterTheDelayInScaledTime) {
    int calls = 0;
    MakeRunner()->Invoke([&] { ++calls; }, 0.25f);
    // 14 frames make about 0.233 s, and the 15th reaches 0.25 s.
    world.RunFrames(14);
    EXPECT_EQ(calls, 0);
    world.Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, ExceptionEscapingARoutineIsReportedAndEndsIt) {
    auto failing = []() -> Routine {
        // Waiting first makes the exception escape while the world is stepping, not inside the
        // StartCoroutine call.
        co_await NextFrame();
        throw std::runtime_error("broken order");
    };
    Runner* r = MakeRunner("Shelf");
    (void)Log::TakeRecent();
    r->StartCoroutine(failing(), "Refill");
    world.RunFrames(2);
    EXPECT_TRUE(Log::RecentContains("routine 'Refill' of /Shelf failed: broken order"));
    EXPECT_EQ(world.routines().Count(), 0u);
}

} // namespace
} // namespace bc::test
