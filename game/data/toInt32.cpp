#include "game/data/toInt32.h"

// Written out because the library call, with its locale look-ups, cost more than the rest of a
// table look-up together.
int32_t toInt32(const char* text) {
    constexpr int64_t kBound = int64_t{INT32_MAX} + 1;  // the magnitude of INT32_MIN
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > kBound) magnitude = kBound;
    }
    if (negative) return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(magnitude > INT32_MAX ? INT32_MAX : magnitude);
}
