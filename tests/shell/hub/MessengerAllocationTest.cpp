// The pool's promise: once every id has been sent once, deferred and immediate delivery allocate
// nothing. This binary replaces the global operator new to count allocations while a flag is set.

#include "shell/hub/Messenger.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>

// The replacement pairs malloc with free on purpose; GCC cannot see that once it inlines them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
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

namespace bc {
namespace {

// Counts what happens between construction and Stop(); nothing else may run in that window.
class AllocationWindow {
public:
    AllocationWindow() {
        g_allocations = 0;
        g_counting = true;
    }
    std::size_t Stop() {
        g_counting = false;
        return g_allocations.load();
    }
};

int g_freeCalls = 0;
void FreeHandler() {
    ++g_freeCalls;
}

struct Shelf {
    long total = 0;
    void Refresh(int n) { total += n; }
};

TEST(MessengerAllocation, SteadyStateDeliveryAllocatesNothing) {
    Messenger::ResetForTesting();
    g_freeCalls = 0;
    Shelf shelf;
    std::size_t textLength = 0;
    int echoes = 0;
    // A capture far beyond std::function's inline buffer: the handler's own storage is paid for once,
    // at registration, never per message.
    const std::array<char, 96> bigCapture{};

    Messenger::AddListener(MessageId::SET_SIDE_FOOD, Callback(&FreeHandler));
    Messenger::AddListener(2, Callback(&shelf, &Shelf::Refresh));
    Messenger::AddListener(3, Callback<std::string>([&textLength, bigCapture](const std::string& s) {
                               textLength += s.size() + bigCapture.size() - 96;
                           }));
    // Re-sends itself from inside the pump, every frame.
    Messenger::AddListener(4, Callback<int, float>([&echoes](int n, float) {
                               ++echoes;
                               Messenger::Broadcast(4, n + 1, 0.5f);
                           }));
    Messenger::Broadcast(4, 0, 0.5f);

    const auto frame = [](int i) {
        Messenger::Broadcast(MessageId::SET_SIDE_FOOD);
        Messenger::BroadcastAsync(2, i);
        Messenger::Broadcast<std::string>(3, "fries"); // short enough for the string's inline buffer
        Messenger::Update();
        Messenger::BroadcastSync(2, 1);
        Messenger::BroadcastSync(MessageId::SET_SIDE_FOOD);
    };
    for (int i = 0; i < 3; ++i)
        frame(i);

    constexpr int kFrames = 500;
    AllocationWindow window;
    for (int i = 0; i < kFrames; ++i)
        frame(i);
    const std::size_t allocations = window.Stop();

    EXPECT_EQ(allocations, 0u);
    // The frames were really delivered.
    EXPECT_EQ(g_freeCalls, 2 * (kFrames + 3));
    EXPECT_EQ(shelf.total, 3 + 3 + kFrames + static_cast<long>(kFrames) * (kFrames - 1) / 2);
    EXPECT_EQ(textLength, 5u * (kFrames + 3));
    EXPECT_EQ(echoes, kFrames + 3);
}

TEST(MessengerAllocation, SpareRecordLeftByABusyFrameIsReused) {
    Messenger::ResetForTesting();
    int hits = 0;
    Messenger::AddListener(1, Callback<int>([&hits](int) { ++hits; }));
    Messenger::Broadcast(1, 1);
    Messenger::Update();

    AllocationWindow busy;
    Messenger::Broadcast(1, 2);
    Messenger::Broadcast(1, 3); // the spare is taken: this one needs a record of its own
    Messenger::Update();
    EXPECT_GT(busy.Stop(), 0u) << "the counter sees the hub's allocations";

    AllocationWindow calm;
    Messenger::Broadcast(1, 4);
    Messenger::Update();
    const std::size_t allocations = calm.Stop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(hits, 4);
}

TEST(MessengerAllocation, SpareRecordKeepsNoListenerAlive) {
    Messenger::ResetForTesting();
    const auto owned = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = owned;
    {
        const Callback<> handler([keep = owned] {});
        Messenger::AddListener(1, handler);
        Messenger::Broadcast(1);
        Messenger::Update();
        Messenger::RemoveListener(1, handler);
    }
    ASSERT_EQ(Messenger::PooledRecordCount(), 1u);
    EXPECT_EQ(watch.use_count(), 1) << "only the test holds the capture now";
}

} // namespace
} // namespace bc
