/*
 * Keeps released memory blocks for reuse, sorted by size class and charged against one shared byte
 * budget. A block is made by fromSystem, handed out, and on release offered to keep, which links
 * it at its list's head or leaves it to the caller to free. take unlinks it from that head and
 * raises its reuse count, which trim later compares to choose what to free. Linking and unlinking
 * adjust the cached total, so the budget test needs no walk.
 */
#include "game/foundation/SizeClassLists.h"

#include <cstdlib>

// Doubles from 32 until the request fits: 100 bytes give index 2 and 128 bytes, 0 bytes give index
// 0.
SizeClassLists::SizeClass SizeClassLists::classOf(size_t n) {
    size_t bytes = kSmallestClassBytes;
    for (int index = 0; index < kClassCount; ++index, bytes <<= 1)
        if (n <= bytes) return {index, bytes};
    return {kOversize, n};
}

SizeClassLists::~SizeClassLists() {
    for (int c = 0; c < kClassCount; ++c) {
        PoolBlock* block = m_head[c];
        while (block != nullptr) {
            // Read before the block that holds it is freed.
            PoolBlock* next = block->next;
            toSystem(block);
            block = next;
        }
    }
}

PoolBlock* SizeClassLists::fromSystem(size_t n) {
    if (n > kMaxRequestBytes) return nullptr;
    const SizeClass c = classOf(n);
    auto* block = static_cast<PoolBlock*>(std::malloc(sizeof(PoolBlock) + c.bytes));
    if (block == nullptr) return nullptr;
    block->next = nullptr;
    block->prev = nullptr;
    block->sizeClass = c.index;
    block->capacity = static_cast<uint32_t>(c.bytes);
    block->reuse = 0;
    return block;
}

void SizeClassLists::toSystem(PoolBlock* block) {
    std::free(block);
}

void SizeClassLists::pushHead(PoolBlock* block) {
    const int c = block->sizeClass;
    block->prev = nullptr;
    block->next = m_head[c];
    if (m_head[c] != nullptr)
        m_head[c]->prev = block;
    else
        m_tail[c] = block;
    m_head[c] = block;
    m_cached += block->capacity;
}

void SizeClassLists::unlink(PoolBlock* block) {
    const int c = block->sizeClass;
    if (block->prev != nullptr)
        block->prev->next = block->next;
    else
        m_head[c] = block->next;
    if (block->next != nullptr)
        block->next->prev = block->prev;
    else
        m_tail[c] = block->prev;
    block->next = nullptr;
    block->prev = nullptr;
    m_cached -= block->capacity;
}

PoolBlock* SizeClassLists::take(int sizeClass) {
    PoolBlock* block = m_head[sizeClass];
    if (block == nullptr) return nullptr;
    unlink(block);
    ++block->reuse;
    return block;
}

bool SizeClassLists::keep(PoolBlock* block, bool& trimmed) {
    trimmed = false;
    // A block that was never reused does not push others out.
    if (!fits(block) && block->reuse != 0) {
        // A 4096-byte block reused 3 times asks for 8192 bytes from blocks reused fewer than 3
        // times.
        trim(uint64_t{block->capacity} * 2, block->reuse);
        trimmed = true;
    }
    // The trim may have freed too little, so the budget is tested again.
    if (!fits(block)) return false;
    pushHead(block);
    return true;
}

// Frees the least recently freed blocks of the largest classes first, sparing every block reused
// at least threshold times, until target bytes went back to the system.
void SizeClassLists::trim(uint64_t target, uint32_t threshold) {
    uint64_t freed = 0;
    for (int c = kClassCount - 1; c >= 0; --c) {
        PoolBlock* block = m_tail[c];
        while (block != nullptr) {
            // Saved first, because unlink clears prev and toSystem frees the block.
            PoolBlock* towardsHead = block->prev;
            if (block->reuse < threshold) {
                freed += block->capacity;
                unlink(block);
                toSystem(block);
                if (freed >= target) return;
            }
            block = towardsHead;
        }
    }
}

uint32_t SizeClassLists::nonEmptyClasses() const {
    uint32_t bits = 0;
    for (int c = 0; c < kClassCount; ++c)
        if (m_head[c] != nullptr) bits |= 1u << c;
    return bits;
}
