#include "game/sim/cc_action.h"

namespace cc_engine {

void cc_action::checksum(cc_checksum& sum) const {
    if (m_continuation) m_continuation->checksum(sum);
}

cc_action_ptr cc_action::then(const cc_action_ptr& first, cc_action_ptr next) {
    first->set_continuation(std::move(next));
    return first;
}

void cc_action::destroy() {
    if (!m_pool) {
        delete this;
        return;
    }
    // Held until the block is back: the action may hold the last other reference to its pool.
    const std::shared_ptr<cc_action_pool> pool = std::move(m_pool);
    const std::size_t bytes = m_block_bytes;
    void* block = dynamic_cast<void*>(this);
    this->~cc_action();
    pool->deallocate(block, bytes);
}

}  // namespace cc_engine
