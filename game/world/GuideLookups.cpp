/*
 * Finds units, their views and building records, mostly by going from the current scene view to
 * its world. The unit lookups hand out pointers that the world owns, so callers must not delete
 * them. Records come by another path: from the player state for a kind, or from the scene view's
 * parent layer for a unit id.
 */
#include "game/world/GuideLookups.h"

#include "engine/CCNode.h"

#include "game/data/PlayerState.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/world/LootRecordSource.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"
#include "game/world/VillageLayer.h"

namespace {
// Unit info types that sceneHasUnit accepts without a building record.
constexpr int32_t kSoldierType = 4;
constexpr int32_t kHeroType = 5;
}  // namespace

UnitView* unitViewOfUnit(cc_engine::cc_unit* unit) {
    SceneView* view = currentSceneView();
    return view && unit ? view->findUnitView(unit) : nullptr;
}

bool sceneHasUnit(SceneView* view, int32_t infoId, int32_t team) {
    if (!view || !view->world()) return false;
    for (const auto& [id, unit] : view->world()->map().units()) {
        if (unit->team() != team) continue;
        if (infoId < 0) return true;
        const cc_engine::cc_unit_info& info = unit->info();
        if (info.id != infoId) continue;
        if (info.type == kSoldierType || info.type == kHeroType) return true;
        // Other types need a record. A missing one, or one at level 0, only passes over this unit,
        // so a second unit of the same info id at level 1 still gives true.
        const s_building_info* record = buildingRecordOfUnit(unit->id());
        if (record && record->level != 0) return true;
    }
    return false;
}

const s_building_info* findBuildingOfKind(int32_t kind) {
    for (const auto& [id, building] : PlayerState::instance()->buildings())
        if (building.kind == kind) return &building;
    return nullptr;
}

cc_engine::cc_unit* findUnitByInfoId(int32_t infoId) {
    SceneView* view = currentSceneView();
    if (!view || !view->world()) return nullptr;
    for (const auto& [id, unit] : view->world()->map().units())
        if (unit->info().id == infoId) return unit.get();
    return nullptr;
}

cc_engine::cc_unit* unitAtPoint(const CCPoint& worldPoint) {
    SceneView* view = currentSceneView();
    if (!view || !view->world()) return nullptr;
    // The screen point becomes a map point, then a cell; a cell that is not buildable answers null
    // before the world is asked for its unit.
    const cc_engine::cc_point<int32_t> cell =
        cc_engine::cc_game::world_to_cell(view->worldToMap(worldPoint));
    if (!cc_engine::cc_game::is_buildable_cell(cell)) return nullptr;
    return view->world()->unit_at_cell(cell);
}

const s_building_info* buildingRecordOfUnitIn(const SceneView* view, int32_t unitId) {
    // Without a view the parent is null, so both casts below give null and so does the function.
    CCNode* parent = view ? view->parent() : nullptr;
    if (auto* village = dynamic_cast<VillageLayer*>(parent))
        return village->buildingRecordOfUnit(unitId);
    if (auto* loot = dynamic_cast<LootRecordSource*>(parent)) return loot->findBuildingLoot(unitId);
    return nullptr;
}

const s_building_info* buildingRecordOfUnit(int32_t unitId) {
    return buildingRecordOfUnitIn(currentSceneView(), unitId);
}

UnitView* unitViewOfUnitId(int32_t unitId) {
    SceneView* view = currentSceneView();
    if (!view || !view->world()) return nullptr;
    cc_engine::cc_unit* unit = view->world()->map().find_unit(unitId);
    return unit ? view->findUnitView(unit) : nullptr;
}
