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

}  // namespace cc_engine
