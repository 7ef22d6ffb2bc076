#include "game/foundation/MessageQueue.h"

#include <cstring>
#include <new>

MessageQueue::MessageQueue(bool useEvent, bool lengthPrefix)
    : m_event(useEvent ? std::make_unique<ThreadEvent>(false, true) : nullptr),
      m_lengthPrefix(lengthPrefix) {}

MessageQueue::~MessageQueue() {
    Node* node = m_head;
    while (node != nullptr) {
        Node* next = node->next;
        m_pool.release(node->data);
        m_pool.release(node);
        node = next;
    }
}

bool MessageQueue::push(const void* data, uint32_t length) {
    const uint64_t blockBytes = uint64_t{length} + (m_lengthPrefix ? kPrefixBytes : 0);
    if (blockBytes > UINT32_MAX) return false;
    void* nodeBytes = m_pool.allocate(sizeof(Node));
    if (nodeBytes == nullptr) return false;
    auto* block = static_cast<uint8_t*>(m_pool.allocate(blockBytes));
    if (block == nullptr) {
        m_pool.release(nodeBytes);
        return false;
    }
    // The block is the producer's alone until it is linked, so it is filled outside the lock.
    uint8_t* body = block;
    if (m_lengthPrefix) {
        for (uint32_t i = 0; i < kPrefixBytes; ++i)
            block[i] = static_cast<uint8_t>(length >> (8 * i));
        body += kPrefixBytes;
    }
    if (length != 0) std::memcpy(body, data, length);
    Node* node = new (nodeBytes) Node{static_cast<uint32_t>(blockBytes), block, nullptr};

    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    if (m_tail != nullptr)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    m_count.fetch_add(1, std::memory_order_release);
    if (m_event) m_event->set();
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
        if (m_head == nullptr) m_tail = nullptr;
        m_count.fetch_sub(1, std::memory_order_release);
    }
    length = node->length;
    uint8_t* data = node->data;
    m_pool.release(node);
    return data;
}
