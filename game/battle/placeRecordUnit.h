#pragma once
#include <cstdint>

namespace cc_engine {
class cc_game;
class cc_unit;
}  // namespace cc_engine

// The unit of a village record (building, ground item, animal) placed on the world's grid at a
// cell index of the record; null, logged under the screen's name, when the index lies off the
// grid, the unit record is unknown or the footprint is taken: server data is skipped, never
// trusted. With worker, a worker comes to live in it.
cc_engine::cc_unit* placeRecordUnit(cc_engine::cc_game& world, const char* screen, const char* what,
                                    int64_t id, int32_t team, int32_t info, int64_t index,
                                    bool worker);
