#pragma once
#include <cstddef>
#include <cstdint>

// The header in front of every block a size-class pool hands out; the caller gets the address
// just behind it. next and prev link the block into its class's free list while it is cached.
struct alignas(16) PoolBlock {
    PoolBlock* next;
    PoolBlock* prev;
    int sizeClass;      // 0..15, or SizeClassLists::kOversize
    uint32_t capacity;  // usable bytes: the class size, or the exact request for an oversize block
    uint32_t reuse;     // times the block was taken from a free list again; 0 when fresh
};

// The free lists behind SizeClassPool and SpinSizeClassPool: 16 classes of the powers of two
// from 32 bytes to 1 MB, each list ordered from the most recently freed block (head) to the
// least recently freed (tail), holding at most a byte budget together. No lock: the spin-locked
// pool takes its own around every call. Owns the blocks on its lists; blocks handed out belong
// to their caller until released.
class SizeClassLists {
public:
    static constexpr int kClassCount = 16;
    static constexpr int kOversize = -1;
    static constexpr size_t kSmallestClassBytes = 32;
    static constexpr size_t kLargestClassBytes = size_t{1} << 20;
    // Largest request a pool serves: the block's capacity is a 32-bit field.
    static constexpr size_t kMaxRequestBytes = UINT32_MAX;

    struct SizeClass {
        int index;     // 0..15, or kOversize above 1 MB
        size_t bytes;  // the class size, or the request itself for an oversize block
    };
    // The smallest class that holds n bytes.
    static SizeClass classOf(size_t n);

    explicit SizeClassLists(uint32_t budget) : m_budget(budget) {}
    // Every cached block goes back to the system.
    ~SizeClassLists();
    SizeClassLists(const SizeClassLists&) = delete;
    SizeClassLists& operator=(const SizeClassLists&) = delete;

    // The most recently freed block of the class, unlinked and with its reuse raised; null when
    // the class's list is empty.
    PoolBlock* take(int sizeClass);
    // Caches a released block of a class 0..15 when it fits the budget. A reused block that does
    // not fit first trims blocks reused less often than itself; trimmed tells whether it did.
    // False when the block must go back to the system.
    bool keep(PoolBlock* block, bool& trimmed);

    // One bit per class whose free list holds a block.
    uint32_t nonEmptyClasses() const;
    // Whether the class's free list holds a block.
    bool holds(int sizeClass) const { return m_head[sizeClass] != nullptr; }
    uint32_t cached() const { return m_cached; }
    uint32_t budget() const { return m_budget; }

    // A fresh block of the class from the system allocator; null when it fails or the request
    // is above kMaxRequestBytes.
    static PoolBlock* fromSystem(size_t n);
    static void toSystem(PoolBlock* block);
    static void* payload(PoolBlock* block) { return block + 1; }
    static PoolBlock* headerOf(const void* data) {
        return const_cast<PoolBlock*>(static_cast<const PoolBlock*>(data) - 1);
    }
    // What a handed-out block's header says, for tests and statistics.
    static uint32_t capacityOf(const void* data) { return headerOf(data)->capacity; }
    static uint32_t reuseOf(const void* data) { return headerOf(data)->reuse; }

private:
    bool fits(const PoolBlock* block) const {
        return uint64_t{m_cached} + block->capacity <= m_budget;
    }
    void pushHead(PoolBlock* block);
    void unlink(PoolBlock* block);
    void trim(uint64_t target, uint32_t threshold);

    PoolBlock* m_head[kClassCount] = {};
    PoolBlock* m_tail[kClassCount] = {};
    uint32_t m_budget;
    uint32_t m_cached = 0;  // the capacities of every cached block together
};
