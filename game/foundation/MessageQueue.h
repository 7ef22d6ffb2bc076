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
// own pool; pop hands the oldest block to the consumer, who gives it back with releaseBlock.
// With the length prefix each block starts with the data's u32 little-endian length; with the
// event the consumer can sleep until something is pushed. Owns its queued blocks and its pool:
// every popped block must be released before the queue goes.
class MessageQueue {
public:
    // Bytes the queue's pool keeps cached for reuse.
    static constexpr uint32_t kPoolBudget = 0x40000;
    // Width of the length prefix.
    static constexpr uint32_t kPrefixBytes = 4;

    MessageQueue(bool useEvent, bool lengthPrefix);
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Appends a copy of length bytes; false, queueing nothing, when no block can be had.
    bool push(const void* data, uint32_t length);
    // The oldest block and its length (the prefix included), or null and 0 when empty.
    uint8_t* pop(uint32_t& length);
    void releaseBlock(void* block) { m_pool.release(block); }

    int count() const { return m_count.load(std::memory_order_acquire); }
    // Set by every push; null when the queue was made without the event.
    ThreadEvent* event() { return m_event.get(); }

private:
    struct Node {
        uint32_t length;
        uint8_t* data;
        Node* next;
    };

    SpinSizeClassPool m_pool{kPoolBudget};
    std::recursive_mutex m_mutex;  // guards the list and the count's changes
    std::unique_ptr<ThreadEvent> m_event;
    const bool m_lengthPrefix;
    std::atomic<int> m_count{0};  // also read without the mutex, as a quick empty test
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
};
