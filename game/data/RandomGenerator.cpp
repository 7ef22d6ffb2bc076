/*
 * Steps a 32-bit state and folds it into a range: from seed 1, next(1, 10) steps to 1103527590,
 * halves it to 551763795 and returns 6.
 */
#include "game/data/RandomGenerator.h"

void RandomGenerator::seed(uint32_t state) {
    m_state = state;
    m_draws = 0;
}

int32_t RandomGenerator::next(int32_t a, int32_t b) {
    if (a < 0 || b < 0) return 0;
    if (a >= b) return a;
    ++m_draws;
    // 32-bit wrap-around, as the server computes it.
    m_state = m_state * 1103515245u + 12345u;
    const uint32_t width = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
    return a + static_cast<int32_t>((m_state >> 1) % width);
}
