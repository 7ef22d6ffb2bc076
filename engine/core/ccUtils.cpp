/*
 * Rounds up to powers of two and lowers letter case.
 */
#include "engine/core/ccUtils.h"

#include <cctype>

uint32_t ccNextPOT(uint32_t value) {
    uint32_t x = value - 1;
    // Copies the top bit into all lower ones: for 5, 4 becomes 7 and the result 8.
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return x + 1;
}

std::string ccLowerCase(const std::string& text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
