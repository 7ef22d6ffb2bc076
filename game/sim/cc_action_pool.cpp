#include "game/sim/cc_action_pool.h"

#include <new>

namespace cc_engine {

cc_action_pool::~cc_action_pool() {
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (free_block* block = m_free[c]) {
            m_free[c] = block->next;
            ::operator delete(block);
        }
    }
}

std::size_t cc_action_pool::class_of(std::size_t bytes) {
    std::size_t c = 0;
    while (c < kClasses && (kSmallestClass << c) < bytes) ++c;
    return c;
}

void* cc_action_pool::allocate(std::size_t bytes) {
    const std::size_t c = class_of(bytes);
    if (c == kClasses) return ::operator new(bytes);
    if (free_block* block = m_free[c]) {
        m_free[c] = block->next;
        return block;
    }
    return ::operator new(kSmallestClass << c);
}

void cc_action_pool::deallocate(void* block, std::size_t bytes) {
    const std::size_t c = class_of(bytes);
    if (c == kClasses) return ::operator delete(block);
    m_free[c] = new (block) free_block{m_free[c]};
}

}  // namespace cc_engine
