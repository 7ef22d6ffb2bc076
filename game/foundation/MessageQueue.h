#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "game/foundation/SpinSizeClassPool.h"
#include "game/foundation/ThreadEvent.h"

// A first-in first-out queue of byte blocks from one producer thread to one consumer thread:
// the transport's requests from the main thread to its send thread, and its inflated frames
// from the receive thread to the main thread. push copies the bytes into a block of the queue's
// own pool (reserve and commit let the producer write them there in place instead); pop hands
// the oldest block to the consumer, who gives it back with releaseBlock. With the length
// prefix each block starts with the data's u32 little-endian length; with the event the
// consumer can sleep until something is pushed. The bytes of the blocks pushed and not yet
// released can be bounded. Owns its queued blocks and its pool: every popped block must be
// released before the queue goes.
class MessageQueue {
public:
    // Bytes the queue's pool keeps cached for reuse.
    static constexpr uint32_t kPoolBudget = 0x40000;
    // Width of the length prefix.
    static constexpr uint32_t kPrefixBytes = 4;
    // No bound on the bytes the queue's blocks hold.
    static constexpr uint64_t kUnbounded = UINT64_MAX;

    MessageQueue(bool useEvent, bool lengthPrefix, uint64_t maxHeldBytes = kUnbounded);
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Appends a copy of length bytes; false, queueing nothing, when no block can be had or the
    // block would take the bytes held past the bound.
    bool push(const void* data, uint32_t length);
    // Room for length bytes in a new block, for the producer to fill and then append with
    // commit or give back with discard; null on the same grounds as push.
    uint8_t* reserve(uint32_t length);
    void commit(uint8_t* data);
    void discard(uint8_t* data);
    // The oldest block and its length (the prefix included), or null and 0 when empty.
    uint8_t* pop(uint32_t& length);
    void releaseBlock(void* block);

    int count() const { return m_count.load(std::memory_order_acquire); }
    // Bytes of the blocks reserved or pushed and not yet released, prefixes included.
    uint64_t heldBytes() const { return m_heldBytes.load(std::memory_order_acquire); }
    // Set by every push; null when the queue was made without the event.
    ThreadEvent* event() { return m_event.get(); }

private:
    // Each block is one allocation of the pool: this header, then the block's bytes.
    struct Node {
        Node* next;
        uint32_t length;  // the block's, prefix included
    };
    static uint8_t* blockOf(Node* node) { return reinterpret_cast<uint8_t*>(node + 1); }
    static Node* nodeOf(void* block) { return static_cast<Node*>(block) - 1; }
    uint8_t* dataOf(Node* node) const {
        return blockOf(node) + (m_lengthPrefix ? kPrefixBytes : 0);
    }
    Node* nodeOfData(uint8_t* data) const {
        return nodeOf(data - (m_lengthPrefix ? kPrefixBytes : 0));
    }
    void free(Node* node);

    SpinSizeClassPool m_pool{kPoolBudget};
    std::recursive_mutex m_mutex;  // guards the list and the count's changes
    std::unique_ptr<ThreadEvent> m_event;
    const bool m_lengthPrefix;
    const uint64_t m_maxHeldBytes;
    std::atomic<int> m_count{0};  // also read without the mutex, as a quick empty test
    // Raised by the producer alone (which checks the bound), lowered by either thread.
    std::atomic<uint64_t> m_heldBytes{0};
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
};
