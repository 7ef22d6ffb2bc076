/*
 * Hands out `std::rand` unchanged, from 0 up to `RAND_MAX`.
 */
#include "game/sim/cc_village_random.h"

#include <cstdlib>

namespace cc_engine {

int32_t village_rand() {
    return std::rand();
}

}  // namespace cc_engine
