#pragma once
#include <cstddef>
#include <cstdint>

#include "game/foundation/SizeClassLists.h"

// Heap blocks by power-of-two size class, recycled through free lists that hold at most a byte
// budget: the most recently freed block of a class is the first reused, and a steady stream of
// requests of similar sizes costs no system allocation. Single-threaded: the transport's receive
// thread keeps its frame buffers here. Owns the cached blocks; a handed-out block belongs to its
// caller until release, and blocks still held when the pool goes are not tracked.
class SizeClassPool {
public:
    explicit SizeClassPool(uint32_t budget) : m_lists(budget) {}

    // A block of at least n bytes, or null when the system allocator fails.
    void* allocate(size_t n);
    // Gives a block back: cached within the budget, or returned to the system. Null is ignored.
    void release(void* block);

    uint32_t cached() const { return m_lists.cached(); }

private:
    SizeClassLists m_lists;
};
