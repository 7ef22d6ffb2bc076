#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

// A lock word for sections of a few pointer operations: taken by swapping 0 for 1, yielding
// the processor between attempts; released by writing 0.
class SpinLock {
public:
    void lock() {
        uint32_t expected = 0;
        while (!m_word.compare_exchange_weak(expected, 1, std::memory_order_acquire,
                                             std::memory_order_relaxed)) {
            expected = 0;
            std::this_thread::yield();
        }
    }
    void unlock() { m_word.store(0, std::memory_order_release); }

private:
    std::atomic<uint32_t> m_word{0};  // 0 free, 1 held
};
