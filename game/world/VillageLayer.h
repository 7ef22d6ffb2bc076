#pragma once
#include <cstdint>

class GameView;
struct s_building_info;
namespace cc_engine {
class cc_unit;
}  // namespace cc_engine

// The village world layer as the map's views see it. The village lives in a library above this
// one: its layer implements this interface and is the parent its scene view is attached to.
class VillageLayer {
public:
    virtual ~VillageLayer() = default;
    virtual GameView* villageView() = 0;
    // The player's building record behind a unit of the village world; null when none.
    virtual const s_building_info* buildingRecordOfUnit(int32_t unitId) const = 0;
    // Whether the player may drag the unit to another place: only buildings whose level allows
    // it; animals, heroes, ground items and treasures never.
    virtual bool isMovableUnit(cc_engine::cc_unit* unit) const = 0;
};
