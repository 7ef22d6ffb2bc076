#pragma once
#include <cstdint>

// A float truncated toward zero as a cast does, with what a cast cannot hold bounded instead of
// undefined: values beyond the 32-bit range give its ends, not-a-number gives 0. For figures
// computed in floats from table values that may be out of all proportion.
inline int32_t truncatedToInt32(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}
