/*
 * Tries a cached block before the system allocator, and on release offers the block to the lists
 * before freeing it.
 */
#include "game/foundation/SizeClassPool.h"

void* SizeClassPool::allocate(size_t n) {
    const SizeClassLists::SizeClass c = SizeClassLists::classOf(n);
    PoolBlock* block = nullptr;
    if (c.index != SizeClassLists::kOversize) block = m_lists.take(c.index);
    if (block == nullptr) block = SizeClassLists::fromSystem(n);
    return block != nullptr ? SizeClassLists::payload(block) : nullptr;
}

void SizeClassPool::release(void* data) {
    if (data == nullptr) return;
    PoolBlock* block = SizeClassLists::headerOf(data);
    bool trimmed = false;
    // Oversize blocks must skip keep, which indexes the lists by sizeClass and has no place for
    // -1.
    if (block->sizeClass != SizeClassLists::kOversize && m_lists.keep(block, trimmed)) return;
    SizeClassLists::toSystem(block);
}
