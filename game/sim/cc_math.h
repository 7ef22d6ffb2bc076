#pragma once
#include <cmath>
#include <cstdint>

namespace cc_engine {

// 32-bit arithmetic as the battle verifier computes it: sums and products wrap around instead
// of being undefined, so every compiler and optimisation level gets the same value.
inline int32_t add32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t sub32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t mul32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Division truncating toward zero; the one overflowing quotient, INT32_MIN / -1, wraps to
// INT32_MIN. The divisor must not be 0.
inline int32_t div32(int32_t a, int32_t b) {
    if (b == -1) return sub32(0, a);
    return a / b;
}

// Squared distance between two points, in wrapping 32-bit arithmetic.
inline int32_t dist2(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    const int32_t dx = sub32(ax, bx);
    const int32_t dy = sub32(ay, by);
    return add32(mul32(dx, dx), mul32(dy, dy));
}

// Floor of the square root of a non-negative value; 0 for 0 and for negative values. The
// double square root is correctly rounded and so already exact for every 31-bit value; the two
// corrections make the answer the integer floor whatever the rounding, on every compiler.
inline int32_t int_sqrt(int32_t value) {
    if (value <= 0) return 0;
    auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value) --root;
    while ((root + 1) * (root + 1) <= value) ++root;
    return static_cast<int32_t>(root);
}

}  // namespace cc_engine
