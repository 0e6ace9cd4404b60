/*
 * Translates each co_await operand into the WaitState on the promise, which the scheduler reads to
 * decide when to resume. Timed waits are recorded before the suspension, waits on another routine
 * only if it is still running.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace bc {
namespace {

// Starting from a fresh WaitState clears the elapsed time and flags of the previous wait.
Routine::WaitState Timed(WaitKind kind, double duration) {
    Routine::WaitState w;
    w.kind = kind;
    w.duration = duration;
    w.sinceFrame = Time::frameCount;
    return w;
}

} // namespace

using P = Routine::promise_type;

P::TimedAwaiter P::await_transform(WaitForSeconds w) {
    wait = Timed(WaitKind::Seconds, w.seconds);
    return {*this};
}

P::TimedAwaiter P::await_transform(WaitForSecondsRealtime w) {
    wait = Timed(WaitKind::SecondsRealtime, w.seconds);
    return {*this};
}

P::TimedAwaiter P::await_transform(NextFrame) {
    wait = Timed(WaitKind::NextFrame, 0.0);
    return {*this};
}

P::TimedAwaiter P::await_transform(WaitUntil w) {
    wait = Timed(WaitKind::Until, 0.0);
    wait.predicate = std::move(w.predicate);
    return {*this};
}

P::TimedAwaiter P::await_transform(WaitWhile w) {
    wait = Timed(WaitKind::Until, 0.0);
    wait.predicate = std::move(w.predicate);
    // Shares the Until kind; the flag makes the wait end when the predicate turns false.
    wait.predicateNegated = true;
    return {*this};
}

P::ChildAwaiter P::await_transform(Coroutine c) {
    return {*this, c.id};
}

P::ChildAwaiter P::await_transform(Routine child) {
    // The child runs at once up to its first wait. If it ends there, await_ready is true and the
    // parent continues without suspending.
    const Coroutine c = scheduler->StartChild(std::move(child), id);
    return {*this, c.id};
}

bool P::ChildAwaiter::await_ready() const noexcept {
    return childId == 0 || p.scheduler == nullptr || !p.scheduler->IsRunning(Coroutine{childId});
}

void P::ChildAwaiter::await_suspend(Handle) const noexcept {
    p.wait = Timed(WaitKind::Routine, 0.0);
    p.wait.awaitedId = childId;
}

} // namespace bc
