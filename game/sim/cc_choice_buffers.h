#pragma once
#include <cstdint>
#include <vector>

#include "game/sim/cc_pather.h"
#include "game/sim/cc_point.h"
#include "game/sim/cc_targeting.h"

namespace cc_engine {

class cc_unit;

// The storage a unit's choice of target fills, kept by the map from one choice to the next so
// that a settled battle chooses without allocating: the candidates of one kind, the valid
// ones among them, the sort's keys, the path request and its result, the cells of a path to
// one point, and the points walked. A move that plans its own path uses the cells and points
// too. One choice uses it at a time; each stage owns its own member.
struct cc_choice_buffers {
    std::vector<cc_unit*> candidates;
    std::vector<cc_unit*> valid;
    std::vector<cc_distance_key> keys;
    cc_path_request request;
    cc_path_result result;
    std::vector<cc_point<int32_t>> cells;
    std::vector<cc_point<int32_t>> points;
};

}  // namespace cc_engine
