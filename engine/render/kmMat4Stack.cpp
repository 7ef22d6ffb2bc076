#include "engine/render/kmMat4Stack.h"

#include <algorithm>

#include "engine/core/CCTrap.h"

kmMat4Stack::kmMat4Stack()
    : m_capacity(kInitialCapacity), m_storage(new kmMat4[kInitialCapacity]) {}

void kmMat4Stack::push(const kmMat4& matrix) {
    m_top = &m_storage[m_itemCount];
    kmMat4Assign(m_top, &matrix);
    ++m_itemCount;
    if (m_itemCount < m_capacity) return;

    // Full: grow now, so that the next push always has a free slot.
    const int grown = m_capacity + kCapacityIncrement;
    std::unique_ptr<kmMat4[]> storage(new kmMat4[grown]);
    std::copy(m_storage.get(), m_storage.get() + m_capacity, storage.get());
    m_storage = std::move(storage);
    m_capacity = grown;
    m_top = &m_storage[m_itemCount - 1];
}

void kmMat4Stack::pop() {
    // Popping what is not there would point the top outside the storage.
    if (m_itemCount == 0) CC_TRAP("pop of an empty matrix stack");
    --m_itemCount;
    m_top = m_itemCount > 0 ? &m_storage[m_itemCount - 1] : nullptr;
}
