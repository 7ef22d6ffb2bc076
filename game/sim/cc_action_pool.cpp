#include "game/sim/cc_action_pool.h"

#include <algorithm>
#include <new>

namespace cc_engine {

cc_action_pool::~cc_action_pool() = default;

std::size_t cc_action_pool::class_of(std::size_t bytes) {
    std::size_t c = 0;
    while (c < kClasses && (kSmallestClass << c) < bytes) ++c;
    return c;
}

void* cc_action_pool::allocate(std::size_t bytes) {
    const std::size_t c = class_of(bytes);
    if (c == kClasses) return ::operator new(bytes);
    if (!m_free[c]) add_slab(c);
    free_block* block = m_free[c];
    m_free[c] = block->next;
    return block;
}

void cc_action_pool::add_slab(std::size_t c) {
    const std::size_t size = kSmallestClass << c;
    // Each slab of a class holds twice the blocks of the one before, up to a bound.
    const std::size_t bytes = kSlabBytes << std::min(m_class_slabs[c], kSlabDoublings);
    const std::size_t count = std::max(bytes / size, kSlabBlocks);
    ++m_class_slabs[c];
    // Left uninitialised: every block is written as it is threaded and again when it is used.
    m_slabs.push_back(std::unique_ptr<unsigned char[]>(new unsigned char[size * count]));
    unsigned char* slab = m_slabs.back().get();
    // Handed out from the slab's start, so that the blocks of one class lie in order.
    for (std::size_t i = count; i-- > 0;) m_free[c] = new (slab + i * size) free_block{m_free[c]};
}

void cc_action_pool::deallocate(void* block, std::size_t bytes) {
    const std::size_t c = class_of(bytes);
    if (c == kClasses) return ::operator delete(block);
    m_free[c] = new (block) free_block{m_free[c]};
}

}  // namespace cc_engine
