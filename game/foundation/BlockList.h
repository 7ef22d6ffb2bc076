#pragma once
#include <cstdint>

#include "game/foundation/SizeClassPool.h"

// A first-in first-out list of byte blocks whose nodes and data come from a size-class pool of
// its own, which keeps at most kPoolBudget bytes of released blocks for reuse. The network
// session holds one for its whole life. No lock: one thread at a time. Owns its nodes, their
// data and its pool.
class BlockList {
public:
    // Bytes the list's pool keeps cached for reuse.
    static constexpr uint32_t kPoolBudget = 0x4000;

    BlockList() = default;
    // Clears the list; the pool then returns what it cached to the system.
    ~BlockList() { clear(); }
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;

    // Appends a copy of length bytes; false, appending nothing, when the pool cannot give a
    // node or a data block.
    bool push(const void* data, uint32_t length);
    // Every node's data block and then the node itself go back to the pool; the list is empty.
    void clear();

    int count() const { return m_count; }
    // Bytes of released blocks the pool holds for reuse.
    uint32_t cachedBytes() const { return m_pool.cached(); }

private:
    struct Node {
        void* data;  // a block of the pool
        Node* next;
    };

    SizeClassPool m_pool{kPoolBudget};  // declared first: it outlives the nodes
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};
