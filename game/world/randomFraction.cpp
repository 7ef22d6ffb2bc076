#include "game/world/randomFraction.h"

#include <cstdlib>

float randomFraction() {
    // rand() stays below 2^31, so the float never rounds up to 1.
    return static_cast<float>(static_cast<double>(std::rand()) * 0x1p-31);
}
