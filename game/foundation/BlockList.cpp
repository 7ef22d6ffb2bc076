/*
 * Appends at the tail and frees from the head, with node and data as separate pool allocations
 * that clear returns together.
 */
#include "game/foundation/BlockList.h"

#include <cstring>
#include <new>

bool BlockList::push(const void* data, uint32_t length) {
    void* nodeBytes = m_pool.allocate(sizeof(Node));
    if (nodeBytes == nullptr) return false;
    void* block = m_pool.allocate(length);
    if (block == nullptr) {
        // The node was allocated first, so it goes back before failing.
        m_pool.release(nodeBytes);
        return false;
    }
    if (length != 0) std::memcpy(block, data, length);
    Node* node = new (nodeBytes) Node{block, nullptr};
    if (m_tail != nullptr)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
    return true;
}

void BlockList::clear() {
    Node* node = m_head;
    while (node != nullptr) {
        // Read before the node's memory returns to the pool.
        Node* next = node->next;
        m_pool.release(node->data);
        m_pool.release(node);
        node = next;
    }
    m_head = nullptr;
    m_tail = nullptr;
    m_count = 0;
}
