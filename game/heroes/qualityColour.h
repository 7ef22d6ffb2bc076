#pragma once
#include <cstdint>

#include "engine/core/ccTypes.h"

// The colour of an item's name by its row's "color": 1 green, 2 blue, 3 purple, 4 orange;
// black for any other.
ccColor3B qualityColour(int32_t colour);
