#pragma once
// Timed sequences as C++20 coroutines.
//
//   Routine Blink(GameObject* o) {
//       o->SetActive(false);
//       co_await WaitForSeconds(0.5f);       // scaled game time
//       o->SetActive(true);
//       co_await WaitForSecondsRealtime(1);  // unscaled time
//       co_await NextFrame();
//       co_await Other();                    // nested, resumes when it ends
//   }
//   StartCoroutine(Blink(obj));               // runs synchronously up to its first co_await
//
// A Routine is only a handle to a suspended coroutine frame until it is given
// to StartCoroutine; the world's RoutineScheduler then owns and resumes it.
// Waits begun in frame N are first checked in frame N+1.
//
// A WaitUntil / WaitWhile predicate that captures something with a destructor
// (a shared_ptr, a string) is a named local, not a lambda written inside the
// co_await: GCC 12 destroys such a temporary of a co_await expression twice,
// or never.
//
//   const auto loaded = [operation] { return operation->isDone; };
//   co_await WaitUntil(loaded);             // not WaitUntil([operation] { ... })

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace bc {

class Component;
class RoutineScheduler;

enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, Until, Routine };

// Identifies a started routine; an empty handle (id 0) names none.
struct Coroutine {
    std::uint64_t id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
    friend bool operator==(const Coroutine&, const Coroutine&) = default;
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine is waiting for, set by its awaiters and read by the scheduler.
    struct WaitState {
        WaitKind kind = WaitKind::None;
        double duration = 0.0;
        double elapsed = 0.0;
        std::int64_t sinceFrame = 0;
        std::function<bool()> predicate;
        bool predicateNegated = false;
        std::uint64_t awaitedId = 0;
        bool awaitedEnded = false; // the awaited routine was stopped
    };

    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        RoutineScheduler* scheduler = nullptr; // set once started
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        struct TimedAwaiter {
            promise_type& p;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        TimedAwaiter await_transform(WaitForSeconds w);
        TimedAwaiter await_transform(WaitForSecondsRealtime w);
        TimedAwaiter await_transform(NextFrame);
        TimedAwaiter await_transform(WaitUntil w);
        TimedAwaiter await_transform(WaitWhile w);

        // Waiting on another routine: a handle from StartCoroutine, or a
        // Routine started here as a child with the same owner.
        struct ChildAwaiter {
            promise_type& p;
            std::uint64_t childId;
            bool await_ready() const noexcept;
            void await_suspend(Handle) const noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Coroutine c);
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over (to the scheduler).
    [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

} // namespace bc
