#pragma once
#include <cstdint>

namespace cc_engine {

// The village's source of chance, apart from the battle's generator (cc_random): every draw of
// the village's operations (workers' poses and spots, farmers, camp soldiers, animals' walks,
// heroes' and random building spots) comes from the C library's `rand()` through this one
// function, so the process-wide sequence they share is seeded with `std::srand`. What it decides
// never enters the checksum.
int32_t village_rand();

}  // namespace cc_engine
