#pragma once
#include <cstdint>

#include "engine/core/CCGeometry.h"

class SceneView;
class UnitView;
struct s_building_info;
namespace cc_engine {
class cc_unit;
}  // namespace cc_engine

// The lookups through which the scripted guide finds what it points at. Each answers null (or
// false) when nothing fits, and when no scene view runs.

// The unit's view in the current scene view.
UnitView* unitViewOfUnit(cc_engine::cc_unit* unit);
// Whether the scene view's world has a unit of the team that matches: any unit for a negative
// info id; otherwise one of that info id that is a soldier or hero, or a building whose record
// exists with a level other than 0.
bool sceneHasUnit(SceneView* view, int32_t infoId, int32_t team);
// The player's first building of the kind, in id order.
const s_building_info* findBuildingOfKind(int32_t kind);
// The first unit of the current scene view's world, in id order, of the info id.
cc_engine::cc_unit* findUnitByInfoId(int32_t infoId);
// The unit standing on the buildable cell under a screen point of the current scene view.
cc_engine::cc_unit* unitAtPoint(const CCPoint& worldPoint);

// The building record behind a unit of the scene view's world: the village's record of the
// player, or the attack screen's loot record; null in any other scene or when none is known.
const s_building_info* buildingRecordOfUnitIn(const SceneView* view, int32_t unitId);
// The same in the current scene view.
const s_building_info* buildingRecordOfUnit(int32_t unitId);
// The view of the unit of that id in the current scene view; null without one.
UnitView* unitViewOfUnitId(int32_t unitId);
