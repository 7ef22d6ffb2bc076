/*
 * Checks a village record in two steps, its cell and then its unit record, before asking the world
 * to place it. The world has the last word on whether the footprint fits, and each refusal logs
 * its own reason.
 */
#include "game/battle/placeRecordUnit.h"

#include "engine/core/CCCommon.h"
#include "game/data/CombatUnitData.h"
#include "game/sim/cc_game.h"

cc_engine::cc_unit* placeRecordUnit(cc_engine::cc_game& world, const char* screen, const char* what,
                                    int64_t id, int32_t team, int32_t info, int64_t index,
                                    bool worker) {
    const int32_t size = world.grid_size();
    // The size is tested first because the cell below divides by it, and the square is taken in 64
    // bits so that a large size cannot overflow.
    if (size <= 0 || index < 0 || index >= static_cast<int64_t>(size) * size) {
        CCLog("%s: %s %lld stands on cell %lld, off the grid; left out", screen, what,
              static_cast<long long>(id), static_cast<long long>(index));
        return nullptr;
    }
    if (!CombatUnitData::instance()->unitInfo(info)) {
        CCLog("%s: %s %lld has no unit record (%d); left out", screen, what,
              static_cast<long long>(id), info);
        return nullptr;
    }
    // Cells are numbered row by row: on a grid of size 40, index 85 gives x = 5 and y = 2.
    const cc_engine::cc_point<int32_t> cell{static_cast<int32_t>(index % size),
                                            static_cast<int32_t>(index / size)};
    cc_engine::cc_unit* unit = world.place_building(team, info, cell, worker);
    if (!unit)
        CCLog("%s: %s %lld (record %d) cannot stand at (%d, %d); left out", screen, what,
              static_cast<long long>(id), info, cell.x, cell.y);
    return unit;
}
