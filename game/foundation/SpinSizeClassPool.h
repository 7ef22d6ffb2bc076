#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "game/foundation/SizeClassLists.h"
#include "game/foundation/SpinLock.h"

// SizeClassPool for two threads: a producer that allocates and a consumer that releases, as a
// MessageQueue's two ends do. A spin lock guards the free lists and their byte total; the system
// allocator is called outside it. An allocation whose class looks empty takes no lock at all.
// Owns the cached blocks; a handed-out block belongs to its caller until release.
class SpinSizeClassPool {
public:
    explicit SpinSizeClassPool(uint32_t budget) : m_lists(budget) {}

    // A block of at least n bytes, or null when the system allocator fails.
    void* allocate(size_t n);
    // Gives a block back: cached within the budget, or returned to the system. Null is ignored.
    void release(void* block);

    uint32_t cached();
    // Statistics: blocks that came from the system allocator, and trims of the free lists.
    int freshAllocations() const { return m_freshAllocations.load(std::memory_order_relaxed); }
    int trims() const { return m_trims.load(std::memory_order_relaxed); }

private:
    SizeClassLists m_lists;  // guarded by m_lock
    SpinLock m_lock;
    // The lists' non-empty classes, one bit each, written under the lock and read without it
    // to skip the lock when a class has nothing cached.
    std::atomic<uint32_t> m_nonEmpty{0};
    std::atomic<int> m_freshAllocations{0};
    std::atomic<int> m_trims{0};
};
