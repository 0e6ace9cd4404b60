// NodePool: the slow paths.
//
// Index
//   1. The central lists and slabs
//   2. Thread start and end
//   3. Allocation and deallocation beyond the inline fast paths

#include "framework/json/NodePool.h"

#include <mutex>
#include <vector>

namespace bc::detail::json {

// Constant-initialised to empty lists and the Fresh state, so both inline paths fall through to
// the slow ones on a thread's first use. It has no destructor to run, which keeps `state` readable
// while other thread-local objects are being destroyed.
constinit thread_local PoolThreadCache t_poolCache{};

#ifndef BC_JSON_POOL_BYPASS

namespace {

constexpr std::size_t SLAB_SIZE = 64 * 1024;
// Counted per size class: 64 batches of 64 blocks are 4096 free blocks.
constexpr std::uint32_t LOCAL_BATCHES = 64; // full batches a thread keeps before sharing them

// Checks both sides of the points where the step between classes changes, so that PoolClassOf and
// PoolBlockSize stay inverse to each other.
static_assert(PoolClassOf(1) == 0 && PoolClassOf(16) == 0 && PoolClassOf(17) == 1 && PoolClassOf(256) == 15);
static_assert(PoolClassOf(257) == 16 && PoolBlockSize(16) == 320 && PoolClassOf(1024) == 27);
static_assert(PoolBlockSize(27) == 1024 && PoolClassOf(1025) == 28 && PoolBlockSize(28) == 1280);
static_assert(PoolClassOf(POOL_MAX_BLOCK) == POOL_CLASSES - 1 &&
              PoolBlockSize(POOL_CLASSES - 1) == POOL_MAX_BLOCK);
// The links are stored inside the free block itself, so they must fit the smallest class.
static_assert(sizeof(PoolFreeBlock) <= 16);

// --- 1. The central lists and slabs ---------------------------------------------------------------

struct Central {
    // Guards every other member; the helpers that take a Central& expect it to be held already.
    std::mutex mutex;
    PoolFreeBlock* batches[POOL_CLASSES] = {};
    PoolFreeBlock* loose[POOL_CLASSES] = {}; // single blocks from ended threads
    std::vector<void*> slabs;                // keeps every slab reachable, for leak checkers too
};

// Never destroyed: nodes held by static objects are freed after every destructor has run.
Central& TheCentral() {
    static Central* const central = new Central;
    return *central;
}

unsigned char* NewSlab(Central& central) {
    auto* slab = static_cast<unsigned char*>(::operator new(SLAB_SIZE));
    try {
        // If the slab cannot be recorded it is given back and the exception goes on to the
        // allocating caller.
        central.slabs.push_back(slab);
    } catch (...) {
        ::operator delete(slab);
        throw;
    }
    return slab;
}

void PushLoose(Central& central, std::size_t sizeClass, PoolFreeBlock* block) noexcept {
    block->next = central.loose[sizeClass];
    central.loose[sizeClass] = block;
}

void PushLooseList(Central& central, std::size_t sizeClass, PoolFreeBlock* list) noexcept {
    while (list != nullptr) {
        // Read first, because PushLoose overwrites the link.
        PoolFreeBlock* const next = list->next;
        PushLoose(central, sizeClass, list);
        list = next;
    }
}

// --- 2. Thread start and end ----------------------------------------------------------------------

struct ThreadFlush {
    // Hands the ending thread's free blocks over. The partly filled current list goes block by
    // block to the loose list, since everything in central.batches must be a full POOL_BATCH; full
    // batches are relinked whole.
    ~ThreadFlush() {
        Central& central = TheCentral();
        const std::lock_guard lock(central.mutex);
        for (std::size_t c = 0; c < POOL_CLASSES; ++c) {
            PoolClassCache& cache = t_poolCache.classes[c];
            PushLooseList(central, c, cache.current);
            while (PoolFreeBlock* batch = cache.batches) {
                cache.batches = batch->nextBatch;
                batch->nextBatch = central.batches[c];
                central.batches[c] = batch;
            }
            // Leaves no block reachable from both this cache and the central lists, and an empty
            // `current` sends later inline allocations to the slow path.
            cache = PoolClassCache{};
        }
        // No second flush will come, so blocks freed on this thread from now on must not be
        // cached.
        t_poolCache.state = PoolThreadState::Retired;
    }
};

void StartThread() {
    t_poolCache.state = PoolThreadState::Active;
    // The first pass registers the destructor for this thread's end. It has to happen before
    // anything is cached, which is why both slow paths call StartThread while the state is Fresh.
    static thread_local ThreadFlush flush;
    (void)flush;
}

// During thread teardown, after the flush: everything goes through the central lists.
void* RetiredAllocate(std::size_t sizeClass) {
    Central& central = TheCentral();
    const std::lock_guard lock(central.mutex);
    if (PoolFreeBlock* block = central.loose[sizeClass]) {
        central.loose[sizeClass] = block->next;
        return block;
    }
    if (PoolFreeBlock* batch = central.batches[sizeClass]) {
        central.batches[sizeClass] = batch->nextBatch;
        // One block of the batch is used, so the other 63 no longer form a full batch and become
        // loose.
        PushLooseList(central, sizeClass, batch->next);
        return batch;
    }
    unsigned char* const slab = NewSlab(central);
    const std::size_t size = PoolBlockSize(sizeClass);
    // Starts at the second block, as the first is the return value. With 320-byte blocks a slab
    // yields 204, and the last 256 bytes stay unused.
    for (std::size_t offset = size; offset + size <= SLAB_SIZE; offset += size) {
        PushLoose(central, sizeClass, reinterpret_cast<PoolFreeBlock*>(slab + offset));
    }
    return slab;
}

} // namespace

// --- 3. Allocation and deallocation beyond the inline fast paths ----------------------------------

void* PoolAllocateSlow(std::size_t sizeClass) {
    // Entered with an empty current list. Sources are tried from cheapest to dearest: the thread's
    // own batches, the rest of its slab, then under the lock a shared batch, a loose block and
    // finally a new slab.
    if (t_poolCache.state == PoolThreadState::Retired) return RetiredAllocate(sizeClass);
    if (t_poolCache.state == PoolThreadState::Fresh) StartThread();
    PoolClassCache& cache = t_poolCache.classes[sizeClass];
    if (PoolFreeBlock* batch = cache.batches) {
        cache.batches = batch->nextBatch;
        --cache.batchCount;
        cache.current = batch->next;
        // The first block is returned at once, so 63 of the 64 remain.
        cache.count = POOL_BATCH - 1;
        return batch;
    }
    const std::size_t size = PoolBlockSize(sizeClass);
    if (cache.bump != nullptr && cache.bump + size <= cache.bumpEnd) {
        void* const block = cache.bump;
        cache.bump += size;
        return block;
    }
    Central& central = TheCentral();
    const std::lock_guard lock(central.mutex);
    if (PoolFreeBlock* batch = central.batches[sizeClass]) {
        // This batch becomes the current list directly, so batchCount, which counts only
        // cache.batches, does not change.
        central.batches[sizeClass] = batch->nextBatch;
        cache.current = batch->next;
        cache.count = POOL_BATCH - 1;
        return batch;
    }
    if (PoolFreeBlock* block = central.loose[sizeClass]) {
        central.loose[sizeClass] = block->next;
        return block;
    }
    // Fresh slabs are handed out front to back, which keeps a new tree in address order.
    unsigned char* const slab = NewSlab(central);
    // Reached only when the previous slab has no room for another block, so replacing its pointers
    // loses no usable one.
    cache.bump = slab + size;
    cache.bumpEnd = slab + SLAB_SIZE;
    return slab;
}

void PoolDeallocateSlow(void* block, std::size_t sizeClass) noexcept {
    auto* const freed = static_cast<PoolFreeBlock*>(block);
    if (t_poolCache.state == PoolThreadState::Retired) {
        Central& central = TheCentral();
        const std::lock_guard lock(central.mutex);
        PushLoose(central, sizeClass, freed);
        return;
    }
    // A thread may free a block before it ever allocates one, for example when it drops a tree
    // built elsewhere.
    if (t_poolCache.state == PoolThreadState::Fresh) StartThread();
    PoolClassCache& cache = t_poolCache.classes[sizeClass];
    freed->next = cache.current;
    cache.current = freed;
    // The inline path stops at 63 blocks, so the 64th free arrives here and completes the batch.
    if (++cache.count < POOL_BATCH) return;
    // The current list is a full batch now.
    freed->nextBatch = cache.batches;
    cache.batches = freed;
    cache.current = nullptr;
    cache.count = 0;
    // The 65th full batch goes over the bound, and the one just filled is passed on. The lock is
    // thus taken at most once per 64 frees of a class.
    if (++cache.batchCount <= LOCAL_BATCHES) return;
    PoolFreeBlock* const shared = cache.batches;
    cache.batches = shared->nextBatch;
    --cache.batchCount;
    Central& central = TheCentral();
    const std::lock_guard lock(central.mutex);
    shared->nextBatch = central.batches[sizeClass];
    central.batches[sizeClass] = shared;
}

#else

// Nothing in this build moves a thread out of Fresh, so the inline class functions find empty
// lists and end up here, each block being a separate heap allocation.
void* PoolAllocateSlow(std::size_t sizeClass) {
    return ::operator new(PoolBlockSize(sizeClass));
}
void PoolDeallocateSlow(void* block, std::size_t /*sizeClass*/) noexcept {
    ::operator delete(block);
}

#endif

} // namespace bc::detail::json
