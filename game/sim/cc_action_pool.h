#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace cc_engine {

// Blocks for a map's actions and their lists, kept for reuse when they are freed, so that a
// battle that has settled into walking and fighting allocates nothing for the actions its
// units take up. Free blocks are kept in lists by size class (powers of two from 16 to 4096
// bytes), and a class that runs out takes a slab from the heap at once: 32 KiB (at least eight
// blocks) the first time, twice the last one after, so that a battle whose crowd of attackers
// still grows allocates seldom, and one of 200 troops has room for their actions; larger
// requests go to the heap. Not thread-safe: it serves the thread that steps the
// map. Every pooled action and list holds its pool, so the pool outlives them all.
class cc_action_pool {
public:
    cc_action_pool() = default;
    cc_action_pool(const cc_action_pool&) = delete;
    cc_action_pool& operator=(const cc_action_pool&) = delete;
    ~cc_action_pool();

    void* allocate(std::size_t bytes);
    void deallocate(void* block, std::size_t bytes);

private:
    struct free_block {
        free_block* next;
    };
    static constexpr std::size_t kSmallestClass = 16;
    static constexpr std::size_t kClasses = 9;  // 16 .. 4096 bytes
    // A class's slab: this many bytes, or this many blocks when they are larger.
    static constexpr std::size_t kSlabBytes = 32768;
    static constexpr std::size_t kSlabBlocks = 8;
    // A class's later slabs double in size this many times at most.
    static constexpr std::size_t kSlabDoublings = 4;
    // The class of a size, or kClasses when it is larger than every class.
    static std::size_t class_of(std::size_t bytes);
    // Threads a new slab's blocks onto the free list of a class.
    void add_slab(std::size_t c);

    std::array<free_block*, kClasses> m_free{};
    std::array<std::size_t, kClasses> m_class_slabs{};  // the slabs each class took
    // Every slab taken, freed with the pool.
    std::vector<std::unique_ptr<unsigned char[]>> m_slabs;
};

// An allocator drawing on a pool; without one, on the heap.
template <class T>
class cc_pool_allocator {
public:
    using value_type = T;

    cc_pool_allocator() = default;
    explicit cc_pool_allocator(std::shared_ptr<cc_action_pool> pool) : m_pool(std::move(pool)) {}
    template <class U>
    cc_pool_allocator(const cc_pool_allocator<U>& other) : m_pool(other.pool()) {}

    T* allocate(std::size_t n) {
        if (!m_pool) return std::allocator<T>().allocate(n);
        return static_cast<T*>(m_pool->allocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) {
        if (!m_pool) return std::allocator<T>().deallocate(block, n);
        m_pool->deallocate(block, n * sizeof(T));
    }

    const std::shared_ptr<cc_action_pool>& pool() const { return m_pool; }

    template <class U>
    bool operator==(const cc_pool_allocator<U>& other) const {
        return m_pool == other.pool();
    }
    template <class U>
    bool operator!=(const cc_pool_allocator<U>& other) const {
        return m_pool != other.pool();
    }

private:
    std::shared_ptr<cc_action_pool> m_pool;
};

}  // namespace cc_engine
