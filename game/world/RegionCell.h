#pragma once
#include <cstdint>

// One building cell of a region the scene view outlines, with the sides to draw: a side is
// flagged where the neighbour across it lies outside the region. Sides in simulation units:
// left x = x × 50, right x = x × 50 + 50, lower y = y × 50, upper y = y × 50 + 50.
struct RegionCell {
    int32_t x = 0;
    int32_t y = 0;
    bool left = false;
    bool right = false;
    bool lower = false;
    bool upper = false;
};
