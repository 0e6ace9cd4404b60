// Cost of the message hub's three delivery paths in the steady state (every id sent before), with the
// heap allocations each iteration makes reported as the "allocs" counter.

#include "shell/hub/Messenger.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <new>

// Counted replacement of the global allocator (malloc/free underneath, paired on purpose).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::uint64_t g_allocations = 0; // the benchmarks are single-threaded
} // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using bc::Callback;
using bc::Messenger;

struct Sink {
    std::int64_t total = 0;
    void OnNothing() { ++total; }
    void OnCoins(int coins) { total += coins; }
};

// Runs body per iteration after one warm-up call, and reports allocations per iteration.
template <class Body> void Measure(benchmark::State& state, Body body) {
    body();
    const std::uint64_t before = g_allocations;
    for (auto _ : state)
        body();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
}

void BM_DeferredBroadcastAndPump_NoArguments(benchmark::State& state) {
    Messenger::ResetForTesting();
    Sink sink;
    Messenger::AddListener(1, Callback(&sink, &Sink::OnNothing));
    Measure(state, [] {
        Messenger::Broadcast(1);
        Messenger::Update();
    });
    benchmark::DoNotOptimize(sink.total);
}
BENCHMARK(BM_DeferredBroadcastAndPump_NoArguments);

void BM_DeferredBroadcastAndPump_OneArgument(benchmark::State& state) {
    Messenger::ResetForTesting();
    Sink sink;
    Messenger::AddListener(1, Callback(&sink, &Sink::OnCoins));
    Measure(state, [] {
        Messenger::Broadcast(1, 5);
        Messenger::Update();
    });
    benchmark::DoNotOptimize(sink.total);
}
BENCHMARK(BM_DeferredBroadcastAndPump_OneArgument);

void BM_BroadcastSync_OneArgument(benchmark::State& state) {
    Messenger::ResetForTesting();
    Sink sink;
    Messenger::AddListener(1, Callback(&sink, &Sink::OnCoins));
    Measure(state, [] { Messenger::BroadcastSync(1, 5); });
    benchmark::DoNotOptimize(sink.total);
}
BENCHMARK(BM_BroadcastSync_OneArgument);

// The same as above with eight handlers under the id, to show the per-handler share.
void BM_BroadcastSync_OneArgumentEightHandlers(benchmark::State& state) {
    Messenger::ResetForTesting();
    Sink sinks[8];
    for (Sink& sink : sinks)
        Messenger::AddListener(1, Callback(&sink, &Sink::OnCoins));
    Measure(state, [] { Messenger::BroadcastSync(1, 5); });
    benchmark::DoNotOptimize(sinks[0].total);
}
BENCHMARK(BM_BroadcastSync_OneArgumentEightHandlers);

// A broadcast nobody can receive (signature mismatch): the cost of the lookup alone.
void BM_DroppedBroadcast(benchmark::State& state) {
    Messenger::ResetForTesting();
    Sink sink;
    Messenger::AddListener(1, Callback(&sink, &Sink::OnCoins));
    Measure(state, [] { Messenger::Broadcast(1); });
}
BENCHMARK(BM_DroppedBroadcast);

} // namespace

BENCHMARK_MAIN();
