#pragma once

namespace cc_engine {

// The simulation's point: world coordinates, fine path cells and building cells alike.
template <typename T>
struct cc_point {
    T x = 0;
    T y = 0;

    friend bool operator==(const cc_point& a, const cc_point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const cc_point& a, const cc_point& b) { return !(a == b); }
};

// The eight neighbours of a cell, in the order every search of the simulation visits them.
constexpr int kNeighbourCount = 8;
constexpr cc_point<int> kNeighbourOffsets[kNeighbourCount] = {
    {-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1},
};

}  // namespace cc_engine
