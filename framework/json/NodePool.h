#pragma once
// NodePool: where the model's nodes live. Internal to the JSON library.
//
// A parsed document is hundreds of thousands of small objects that are made and dropped together.
// The general-purpose heap handles that badly (per-block headers, scattered placement, expensive
// consolidation when a whole tree is freed), so nodes, names and the arrays of members and
// elements come from size classes (up to POOL_MAX_BLOCK bytes) carved out of 64 KB slabs:
//   - each thread takes and returns blocks through its own free lists, without locking, and
//     hands out fresh slabs front to back, so a new tree lies in address order;
//   - free blocks are kept in batches; a thread holding more than a bound of them shares whole
//     batches through a central list, and threads that run dry take batches from it, so one
//     thread freeing what another parses stays bounded, at constant cost per batch;
//   - a thread's lists go to the central list when the thread ends;
//   - slabs are kept for the life of the process (blocks are recycled, never returned).
// Under AddressSanitizer the pool steps aside and every block is an ordinary allocation, so
// use-after-free and leaks of nodes are still found.
//
// The common cases (a free block at hand, room in the current batch) are inline here, with the
// size class of a node folded at compile time; everything else is in NodePool.cpp.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define BC_JSON_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BC_JSON_POOL_BYPASS 1
#endif
#endif

namespace bc::detail::json {

inline constexpr std::size_t POOL_MAX_BLOCK = 4096;

// --- size classes: 16-byte steps up to 256 (nodes), 64-byte steps up to 1 KB and 256-byte steps
// up to 4 KB (member and element arrays). Every class is a multiple of 16, so blocks are 16-aligned.
inline constexpr std::size_t POOL_CLASSES = 16 + 12 + 12;
inline constexpr std::uint32_t POOL_BATCH = 64; // blocks per batch moved between threads at once

constexpr std::size_t PoolClassOf(std::size_t size) noexcept {
    if (size <= 16) return 0;
    if (size <= 256) return (size + 15) / 16 - 1;
    if (size <= 1024) return 16 + (size - 256 + 63) / 64 - 1;
    return 28 + (size - 1024 + 255) / 256 - 1;
}

constexpr std::size_t PoolBlockSize(std::size_t sizeClass) noexcept {
    if (sizeClass < 16) return (sizeClass + 1) * 16;
    if (sizeClass < 28) return 256 + (sizeClass - 15) * 64;
    return 1024 + (sizeClass - 27) * 256;
}

// A free block links to the next block of its batch; the first block of a batch also links to the
// next batch, so whole batches move between lists in constant time.
struct PoolFreeBlock {
    PoolFreeBlock* next;
    PoolFreeBlock* nextBatch;
};

struct PoolClassCache {
    PoolFreeBlock* current; // the batch being used up or filled, `count` blocks
    std::uint32_t count;
    std::uint32_t batchCount;
    PoolFreeBlock* batches; // full batches of POOL_BATCH blocks
    unsigned char* bump;    // the untouched rest of this thread's newest slab of this class
    unsigned char* bumpEnd;
};

enum class PoolThreadState : std::uint8_t {
    Fresh, // the flush at thread end is not set up yet
    Active,
    Retired, // the thread is ending: blocks go through the central lists
};

struct PoolThreadCache {
    PoolClassCache classes[POOL_CLASSES];
    PoolThreadState state;
};

extern constinit thread_local PoolThreadCache t_poolCache;

[[nodiscard]] void* PoolAllocateSlow(std::size_t sizeClass);
void PoolDeallocateSlow(void* block, std::size_t sizeClass) noexcept;

inline void PoolPrefetch(const void* address) noexcept {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address, 1);
#else
    (void)address;
#endif
}

[[nodiscard]] inline void* PoolAllocateClass(std::size_t sizeClass) {
    PoolClassCache& cache = t_poolCache.classes[sizeClass];
    if (PoolFreeBlock* block = cache.current) {
        cache.current = block->next;
        --cache.count;
        // A free list after a large tree was dropped is a chain through cold memory; fetching the
        // next block now overlaps its miss with the work done on this one.
        PoolPrefetch(cache.current);
        return block;
    }
    return PoolAllocateSlow(sizeClass);
}

inline void PoolDeallocateClass(void* block, std::size_t sizeClass) noexcept {
    PoolClassCache& cache = t_poolCache.classes[sizeClass];
    if (cache.count + 1 < POOL_BATCH && t_poolCache.state == PoolThreadState::Active) {
        auto* const freed = static_cast<PoolFreeBlock*>(block);
        freed->next = cache.current;
        cache.current = freed;
        ++cache.count;
        return;
    }
    PoolDeallocateSlow(block, sizeClass);
}

#ifdef BC_JSON_POOL_BYPASS
[[nodiscard]] inline void* PoolAllocate(std::size_t size) {
    return ::operator new(size);
}
inline void PoolDeallocate(void* block, std::size_t /*size*/) noexcept {
    ::operator delete(block);
}
#else
[[nodiscard]] inline void* PoolAllocate(std::size_t size) {
    if (size > POOL_MAX_BLOCK) return ::operator new(size);
    return PoolAllocateClass(PoolClassOf(size));
}
inline void PoolDeallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size > POOL_MAX_BLOCK) return ::operator delete(block);
    PoolDeallocateClass(block, PoolClassOf(size));
}
#endif

template <class T> struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= 16, "pool blocks are 16-byte aligned");

    PoolAllocator() noexcept = default;
    template <class U> PoolAllocator(const PoolAllocator<U>& /*other*/) noexcept {}

    [[nodiscard]] T* allocate(std::size_t count) { return static_cast<T*>(PoolAllocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { PoolDeallocate(block, count * sizeof(T)); }

    template <class U>
    friend bool operator==(const PoolAllocator& /*a*/, const PoolAllocator<U>& /*b*/) noexcept {
        return true;
    }
};

/// make_shared with the node and its control block in one pool block.
template <class T, class... Args> [[nodiscard]] std::shared_ptr<T> MakeNode(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

} // namespace bc::detail::json
