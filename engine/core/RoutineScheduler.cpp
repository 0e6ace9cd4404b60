/*
 * Keeps started routines in a list sorted by id and drives them. Start runs a routine to its first
 * wait; ResumeReady then tests each wait and resumes those that are over. An ending passes through
 * Finish or Stop, which empty the entry's handle and notify the waiting routines. A resumed body
 * may start or stop others, so code works with ids and indices rather than kept pointers, and
 * emptied entries stay in place until no resume is active.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace bc {
namespace {

// Frame steps are sums of floats; a wait of 1 s over 60 steps of 1/60 s must
// not miss its frame by a rounding error.
constexpr double WAIT_EPSILON = 1e-6;

} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
    // Entries are appended in id order and only removed, so they stay sorted.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    return (it != entries_.end() && it->id == id) ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->FindEntry(id);
}

Coroutine RoutineScheduler::Start(Routine routine, Component* owner, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Ids only grow, which keeps the list sorted for FindEntry and leaves 0 free to mean no
    // routine.
    const std::uint64_t id = nextId_++;
    // Set before the first Resume, because the body may already await a child there and needs
    // both.
    h.promise().scheduler = this;
    h.promise().id = id;
    entries_.push_back(Entry{h, owner, id, std::move(name)});
    Resume(id);
    return Coroutine{id};
}

// The child takes over the parent's owner and name, so StopAllOf reaches both. It has its own
// entry, though: stopping just the parent leaves it running.
Coroutine RoutineScheduler::StartChild(Routine routine, std::uint64_t parentId) {
    const Entry* parent = FindEntry(parentId);
    return Start(std::move(routine), parent ? parent->owner : nullptr, parent ? parent->name : std::string());
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
    const Entry* e = FindEntry(c.id);
    return e != nullptr && e->handle && !e->stopped;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return e.handle && !e.stopped; }));
}

void RoutineScheduler::Stop(Coroutine c) {
    Entry* e = FindEntry(c.id);
    if (e == nullptr || !e->handle || e->stopped) return;
    if (e->running) {
        // Its frame is on the stack: it ends when it next suspends.
        e->stopped = true;
        return;
    }
    e->handle.destroy();
    e->handle = {};
    // Waiters are only flagged here, so Stop never runs another routine's body.
    NotifyEnded(c.id, false);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Stop empties handles but erases no entry, so the index stays valid.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner && entries_[i].handle) Stop(Coroutine{entries_[i].id});
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].handle) Stop(Coroutine{entries_[i].id});
}

bool RoutineScheduler::IsReady(Entry& e) {
    Routine::WaitState& w = e.handle.promise().wait;
    // Tested before the frame check, so waiting on a routine needs no new frame once that routine
    // has ended.
    if (w.kind == WaitKind::Routine) return w.awaitedEnded || !IsRunning(Coroutine{w.awaitedId});
    if (Time::frameCount <= w.sinceFrame) return false;
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Seconds:
        // Time adds up on each call, so this must run once per frame. With steps of 0.02 s, a wait
        // of 0.05 s ends on the third check at 0.06. While deltaTime is 0 the wait stands still.
        w.elapsed += static_cast<double>(Time::deltaTime);
        return w.elapsed + WAIT_EPSILON >= w.duration;
    case WaitKind::SecondsRealtime:
        w.elapsed += static_cast<double>(Time::unscaledDeltaTime);
        return w.elapsed + WAIT_EPSILON >= w.duration;
    case WaitKind::Until: {
        const bool value = w.predicate ? w.predicate() : true;
        // For WaitWhile the flag is true, so a predicate returning true gives false and the wait
        // goes on.
        return value != w.predicateNegated;
    }
    case WaitKind::Routine:
        break;
    }
    return true;
}

void RoutineScheduler::Resume(std::uint64_t id) {
    Entry* e = FindEntry(id);
    // The running test stops a routine from being resumed again from inside its own body.
    if (e == nullptr || !e->handle || e->running) return;
    const Routine::Handle h = e->handle;
    e->running = true;
    // A nonzero depth keeps a nested ResumeReady from compacting, so the entry looked up after the
    // resume still exists.
    ++depth_;
    h.resume();
    --depth_;
    e = FindEntry(id); // the vector may have grown while it ran
    e->running = false;
    if (h.done() || e->stopped) Finish(id);
}

void RoutineScheduler::Finish(std::uint64_t id) {
    Entry* e = FindEntry(id);
    const Routine::Handle h = e->handle;
    // A routine that failed with an exception is also done and so counts as completed; one with
    // the stop flag does not, even if it reached its end.
    const bool completed = h.done() && !e->stopped;
    if (h.promise().error) {
        // A routine's failure is reported, never swallowed; the routine ends.
        std::string where = e->name.empty() ? std::string("routine") : "routine '" + e->name + "'";
        if (e->owner != nullptr && e->owner->gameObject() != nullptr)
            where += " of " + e->owner->gameObject()->GetPath();
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(where + " failed: " + ex.what());
        } catch (...) {
            Log::Error(where + " failed with an unknown exception");
        }
    }
    // Emptied before the frame is destroyed, so destructors running in it already see the routine
    // as ended.
    e->handle = {};
    e->stopped = false;
    h.destroy();
    NotifyEnded(id, completed);
}

void RoutineScheduler::NotifyEnded(std::uint64_t id, bool resumeWaitersNow) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = entries_[i];
        if (!w.handle || w.stopped || w.running) continue;
        Routine::WaitState& state = w.handle.promise().wait;
        if (state.kind != WaitKind::Routine || state.awaitedId != id) continue;
        state.awaitedEnded = true;
        // A routine that finishes hands control straight back to the one that
        // awaited it, within the same frame; a stopped one lets it go on at the
        // next resume pass.
        if (resumeWaitersNow) Resume(w.id);
    }
}

void RoutineScheduler::ResumeReady() {
    ++depth_;
    // Fixed before the loop: routines started during this pass have had their first run and are
    // first checked in the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped || e.running) continue;
        bool ready = false;
        try {
            ready = IsReady(e);
        } catch (const std::exception& ex) {
            Log::Error("routine wait condition failed: " + std::string(ex.what()));
            // A throwing predicate ends only its own routine, and the pass continues with the
            // next.
            Stop(Coroutine{entries_[i].id});
            continue;
        }
        if (ready) Resume(entries_[i].id);
    }
    --depth_;
    // Only the outermost pass removes emptied entries, since callers further up may still be using
    // indices.
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

} // namespace bc
