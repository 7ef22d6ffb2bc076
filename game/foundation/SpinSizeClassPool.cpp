/*
 * Shares size-class lists between threads, with a bit mask that lets an allocation skip the lock
 * when its class looks empty. Allocation clears a class's bit once its list is empty, and release
 * sets it after caching a block; both write the mask while holding the lock that guards the lists.
 */
#include "game/foundation/SpinSizeClassPool.h"

#include <mutex>

void* SpinSizeClassPool::allocate(size_t n) {
    const SizeClassLists::SizeClass c = SizeClassLists::classOf(n);
    // A stale bit costs little: a cached block that is missed, or a list found empty, leads to a
    // fresh block from the system.
    if (c.index != SizeClassLists::kOversize &&
        (m_nonEmpty.load(std::memory_order_relaxed) & (1u << c.index)) != 0) {
        std::lock_guard<SpinLock> hold(m_lock);
        // Another thread may have taken the last block since the look without the lock.
        PoolBlock* block = m_lists.take(c.index);
        // A separate load and store suffice, because the mask is written only under the lock.
        if (!m_lists.holds(c.index))
            m_nonEmpty.store(m_nonEmpty.load(std::memory_order_relaxed) & ~(1u << c.index),
                             std::memory_order_relaxed);
        if (block != nullptr) return SizeClassLists::payload(block);
    }
    PoolBlock* block = SizeClassLists::fromSystem(n);
    if (block == nullptr) return nullptr;
    m_freshAllocations.fetch_add(1, std::memory_order_relaxed);
    return SizeClassLists::payload(block);
}

void SpinSizeClassPool::release(void* data) {
    if (data == nullptr) return;
    PoolBlock* block = SizeClassLists::headerOf(data);
    if (block->sizeClass != SizeClassLists::kOversize) {
        bool kept = false;
        bool trimmed = false;
        {
            std::lock_guard<SpinLock> hold(m_lock);
            kept = m_lists.keep(block, trimmed);
            // A trim may empty any class; otherwise only the kept block's class changes.
            if (trimmed)
                m_nonEmpty.store(m_lists.nonEmptyClasses(), std::memory_order_relaxed);
            else if (kept)
                m_nonEmpty.store(
                    m_nonEmpty.load(std::memory_order_relaxed) | (1u << block->sizeClass),
                    std::memory_order_relaxed);
        }
        // Counted even when the block was then refused, since keep can trim and still find no
        // room.
        if (trimmed) m_trims.fetch_add(1, std::memory_order_relaxed);
        if (kept) return;
    }
    SizeClassLists::toSystem(block);
}

uint32_t SpinSizeClassPool::cached() {
    std::lock_guard<SpinLock> hold(m_lock);
    return m_lists.cached();
}
