#pragma once
#include <memory>

#include "engine/render/kmMat4.h"

// A stack of 4x4 matrices that grows by a fixed step and never shrinks. It owns its storage;
// top() points into it and is valid until the next push.
class kmMat4Stack {
public:
    // Capacity of a new stack, in matrices.
    static constexpr int kInitialCapacity = 30;
    // Matrices added to the capacity whenever a push fills the storage.
    static constexpr int kCapacityIncrement = 50;

    kmMat4Stack();
    kmMat4Stack(const kmMat4Stack&) = delete;
    kmMat4Stack& operator=(const kmMat4Stack&) = delete;

    // Pushes a copy of the matrix; it becomes the top.
    void push(const kmMat4& matrix);
    // Removes the top; the matrix below becomes the top. Popping an empty stack traps.
    void pop();

    int capacity() const { return m_capacity; }
    int itemCount() const { return m_itemCount; }
    // The last pushed matrix; null while the stack is empty.
    kmMat4* top() { return m_top; }

private:
    int m_capacity;
    int m_itemCount = 0;
    kmMat4* m_top = nullptr;
    std::unique_ptr<kmMat4[]> m_storage;
};
