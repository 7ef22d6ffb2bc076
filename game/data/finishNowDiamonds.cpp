/*
 * Prices the remaining seconds by a power below one, so longer waits cost less per second: 3600
 * seconds give 52.7, cut to 52 diamonds.
 */
#include "game/data/finishNowDiamonds.h"

#include <algorithm>
#include <cmath>

int32_t finishNowDiamonds(int32_t secondsLeft) {
    // A negative base with a fractional exponent would make pow return NaN, so negative time
    // counts as 0 and costs the minimum of 1.
    const double seconds = std::max(0, secondsLeft);
    return std::max(1, static_cast<int32_t>(std::pow(seconds, 0.85) * 5 / 100));
}
