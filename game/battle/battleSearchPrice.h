#pragma once
#include <cstdint>

// The gold a player search costs: 40, and 80 more for every three lobby levels.
int32_t battleSearchPrice();
