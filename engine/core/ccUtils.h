#pragma once
#include <cstdint>

// The smallest power of two not below the value; 0 for 0 and for values above 2^31.
uint32_t ccNextPOT(uint32_t value);
