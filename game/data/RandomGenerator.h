#pragma once
#include <cstdint>

// The linear congruential generator that the server seeds and mirrors: whatever the client
// draws from it (animal kinds, ground-item rewards) the server draws the same, so the state
// advances exactly as the server's does.
class RandomGenerator {
public:
    // Starts a new sequence from the seed with no draws counted.
    void seed(uint32_t state);

    // 0 when a or b is negative; a when a >= b; otherwise one draw, uniform in a..b by the
    // server's formula (the state's upper 31 bits modulo the width of the range).
    int32_t next(int32_t a, int32_t b);

    uint32_t kind() const { return m_kind; }
    uint32_t state() const { return m_state; }
    uint32_t draws() const { return m_draws; }

private:
    uint32_t m_kind = 1;  // the server's generator kind; always 1
    uint32_t m_state = 0;
    uint32_t m_draws = 0;
};
