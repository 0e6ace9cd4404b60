#pragma once
// Owns the started routines of a world and resumes them once per frame, in the
// order they were started.

#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bc {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Takes the routine and runs it synchronously up to its first wait. The
    // owner (may be null for engine-owned routines) ends it when it goes away.
    Coroutine Start(Routine routine, Component* owner, std::string name = {});
    // Ends a routine. One that is running right now ends at its next wait.
    void Stop(Coroutine c);
    void StopAllOf(const Component* owner);
    void StopAll();

    // Resumes every routine whose wait is over (frame step 5).
    void ResumeReady();

    [[nodiscard]] bool IsRunning(Coroutine c) const;
    [[nodiscard]] std::size_t Count() const;

private:
    friend struct Routine::promise_type;

    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        std::string name;
        bool running = false; // inside a resume right now
        bool stopped = false; // ends at its next suspension
    };

    Entry* FindEntry(std::uint64_t id);
    [[nodiscard]] const Entry* FindEntry(std::uint64_t id) const;
    [[nodiscard]] bool IsReady(Entry& e);
    // Resumes one routine and handles what follows: its end, errors, waiters.
    void Resume(std::uint64_t id);
    void Finish(std::uint64_t id);
    void NotifyEnded(std::uint64_t id, bool resumeWaitersNow);
    void Compact();
    Coroutine StartChild(Routine routine, std::uint64_t parentId);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0; // nesting of Resume calls; entries are compacted only at depth 0
};

} // namespace bc
