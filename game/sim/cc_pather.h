#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/sim/cc_point.h"

namespace cc_engine {

class cc_map;
class cc_unit;

// One goal of a path search: a fine cell, the range around it in world units within which the
// search may end, and the caller's unit carried back with the result (null when none).
struct cc_path_goal {
    int32_t x = 0;
    int32_t y = 0;
    float range = 0.0f;
    cc_unit* target = nullptr;
};

struct cc_path_request {
    int32_t start_x = 0;
    int32_t start_y = 0;
    std::vector<cc_path_goal> goals;
};

// The goal reached (a pointer into the request's goals, null when none was) and the fine cells
// from the start cell to the last real cell, both included.
struct cc_path_result {
    const cc_path_goal* goal = nullptr;
    std::vector<cc_point<int32_t>> path;
};

// Finds paths over the map's 88 x 88 fine grid, where blocked cells are expensive but never
// impassable. Each map owns one and resets it whenever a cell's blocked flag changes.
class cc_pather {
public:
    virtual ~cc_pather() = default;
    // A path from a cell to within `range` of one target cell; the cells go to `path`.
    virtual bool find_path(cc_point<int32_t> start, cc_point<int32_t> target, float range,
                           std::vector<cc_point<int32_t>>& path) = 0;
    // Forgets every cached search state.
    virtual void reset() = 0;
    // A path from the request's start to within range of the nearest of its goals.
    virtual void find_path_to_any(const cc_path_request& request, cc_path_result& result) = 0;
    // True when the path find_path would answer for the same query is sure to cross no blocked
    // cell, known without the search; false when that cannot be told so cheaply.
    virtual bool path_avoids_blocked(cc_point<int32_t> start, cc_point<int32_t> target, float range) {
        static_cast<void>(start), static_cast<void>(target), static_cast<void>(range);
        return false;
    }
};

// The path finder of a map, searching over that map's grid.
std::shared_ptr<cc_pather> make_pather(cc_map& map);

}  // namespace cc_engine
