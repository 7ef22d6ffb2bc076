/*
 * Passes byte blocks along a linked list whose nodes sit directly in front of their bytes, so a
 * pointer to the one is enough to find the other. A block counts as held from reserve until free,
 * where discard, releaseBlock and the destructor all end, while the queue's count covers only the
 * time from commit to pop. Blocks are filled and read outside the mutex, which guards just the
 * linking and unlinking.
 */
#include "game/foundation/MessageQueue.h"

#include <cstring>
#include <new>

MessageQueue::MessageQueue(bool useEvent, bool lengthPrefix, uint64_t maxHeldBytes)
    : m_event(useEvent ? std::make_unique<ThreadEvent>(false, true) : nullptr),
      m_lengthPrefix(lengthPrefix),
      m_maxHeldBytes(maxHeldBytes) {}

MessageQueue::~MessageQueue() {
    Node* node = m_head;
    while (node != nullptr) {
        Node* next = node->next;
        free(node);
        node = next;
    }
}

void MessageQueue::free(Node* node) {
    m_heldBytes.fetch_sub(node->length, std::memory_order_acq_rel);
    m_pool.release(node);
}

uint8_t* MessageQueue::reserve(uint32_t length) {
    const uint64_t blockBytes = uint64_t{length} + (m_lengthPrefix ? kPrefixBytes : 0);
    if (blockBytes > UINT32_MAX - sizeof(Node)) return nullptr;
    // The first test keeps the subtraction from wrapping. With a bound of 100 and 90 bytes held, a
    // block of 10 passes and one of 11 is refused.
    if (blockBytes > m_maxHeldBytes || heldBytes() > m_maxHeldBytes - blockBytes) return nullptr;
    void* bytes = m_pool.allocate(sizeof(Node) + blockBytes);
    if (bytes == nullptr) return nullptr;
    m_heldBytes.fetch_add(blockBytes, std::memory_order_acq_rel);
    Node* node = new (bytes) Node{nullptr, static_cast<uint32_t>(blockBytes)};
    if (m_lengthPrefix) {
        uint8_t* prefix = blockOf(node);
        for (uint32_t i = 0; i < kPrefixBytes; ++i)
            prefix[i] = static_cast<uint8_t>(length >> (8 * i));
    }
    return dataOf(node);
}

void MessageQueue::discard(uint8_t* data) {
    free(nodeOfData(data));
}

// The block was the producer's alone until now, so it was filled outside the lock.
void MessageQueue::commit(uint8_t* data) {
    Node* node = nodeOfData(data);
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    if (m_tail != nullptr)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    m_count.fetch_add(1, std::memory_order_release);
    if (m_event) m_event->set();
}

bool MessageQueue::push(const void* data, uint32_t length) {
    uint8_t* room = reserve(length);
    if (room == nullptr) return false;
    if (length != 0) std::memcpy(room, data, length);
    commit(room);
    return true;
}

uint8_t* MessageQueue::pop(uint32_t& length) {
    length = 0;
    if (count() == 0) return nullptr;
    Node* node = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(m_mutex);
        if (m_head == nullptr) return nullptr;
        node = m_head;
        m_head = node->next;
        // Otherwise the next commit would link its node behind one the consumer may already have
        // released.
        if (m_head == nullptr) m_tail = nullptr;
        m_count.fetch_sub(1, std::memory_order_release);
    }
    // With the prefix on, a push of 10 bytes comes out as 14, and the returned pointer is to the
    // prefix.
    length = node->length;
    return blockOf(node);
}

void MessageQueue::releaseBlock(void* block) {
    if (block != nullptr) free(nodeOf(block));
}
