/*
 * Finds work places for the village's farmers, makes soldiers near the screen centre cheer for a
 * global buff, and scrolls the scene to a unit. The position lists walk the view's unit-to-object
 * tables, look each unit up again and collect its origin work point, so an entry whose unit is
 * gone drops out. The lobby's position is the fallback when no random cell is found. Cheering and
 * scrolling both start from the visible screen size and go through the scene view to convert
 * between screen and map.
 */
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/PlayerState.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "game/world/EffectManager.h"
#include "game/world/MyScrollView.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "game/world/scrollSceneViewBy.h"

namespace {

// Cheering: the soldiers nearest the screen centre considered, and the most that cheer.
constexpr size_t kCheerNearest = 10;
constexpr size_t kCheerMost = 5;
// The range of buff record ids that name a soldier kind.
constexpr int32_t kSoldierBuffFirst = 100;
constexpr int32_t kSoldierBuffLast = 299;

}  // namespace

// The point is filled either way: on failure it becomes the lobby's position, and only the flag,
// also returned, tells the two cases apart.
bool GameView::randomWorkCell(cc_engine::cc_point<int32_t>& point, bool& found) {
    found = findRandomWorkCell(m_world, point);
    if (!found) point = lobbyPosition();
    return found;
}

void GameView::plantPositions(WorkPositions& list, int32_t plantType) {
    freshWorkPositions(list);
    for (const auto& [unitId, itemId] : m_groundItemUnits.byUnit()) {
        const s_plant_data* plant = GroundItemManager::instance()->find(itemId);
        // The row lookup depends on the record, so a missing record leaves the row null too and
        // the check below covers both.
        const GroundItemInfo* row = plant ? GroundItemData::instance()->find(plant->kind) : nullptr;
        const cc_engine::cc_unit* unit = unitOfId(unitId);
        if (!plant || !row || !unit) {
            CCLog("GameView: ground item %d lacks its record, row or unit", itemId);
            continue;
        }
        if (row->type == plantType) list->push_back(originWorkPoint(*unit));
    }
}

// An entry without a unit is skipped without a log line, unlike in plantPositions.
void GameView::treasurePositions(WorkPositions& list) {
    freshWorkPositions(list);
    for (const auto& [unitId, treasureId] : m_treasureUnits.byUnit())
        if (const cc_engine::cc_unit* unit = unitOfId(unitId))
            list->push_back(originWorkPoint(*unit));
}

void GameView::animalPositions(WorkPositions& list) {
    freshWorkPositions(list);
    for (const auto& [unitId, animalId] : m_animalUnits.byUnit()) {
        const tagAnimal* animal = PlayerState::instance()->findAnimal(animalId);
        const cc_engine::cc_unit* unit = unitOfId(unitId);
        // Animals whose hunt field is -1 are left out of the list.
        if (animal && unit && animal->hunt != -1) list->push_back(originWorkPoint(*unit));
    }
}

cc_engine::cc_point<int32_t> GameView::lobbyPosition() const {
    const s_building_info* lobby = PlayerState::instance()->lobby();
    const cc_engine::cc_unit* unit =
        lobby ? unitOfBuilding(static_cast<int32_t>(lobby->id)) : nullptr;
    // Covers both a player without a lobby and a lobby that has no unit on the map.
    if (!unit) {
        CCLog("GameView: no lobby on the map; its position is taken as (0, 0)");
        return {0, 0};
    }
    return originWorkPoint(*unit);
}

void GameView::createFarmers() {
    m_world.create_farmers(farmerWorkPositionFunction(*this));
}

cc_engine::cc_point<int32_t> GameView::screenCentreMapPoint() {
    const CCSize size = CCDirector::sharedDirector()->getVisibleSize();
    return m_sceneView->worldToMap(CCPoint(size.width / 2, size.height / 2));
}

void GameView::cheerSoldiers(int32_t buffId) {
    const cc_engine::cc_global_buff_info* buff = CombatUnitData::instance()->globalBuffInfo(buffId);
    if (!buff) {
        CCLog("GameView: global buff %d has no record; nobody cheers", buffId);
        return;
    }
    // Both ends of the range count; a buff for any other target ends here quietly.
    if (buff->target_indicate < kSoldierBuffFirst || buff->target_indicate > kSoldierBuffLast)
        return;
    const cc_engine::cc_point<int32_t> centre = screenCentreMapPoint();
    std::vector<std::pair<int64_t, cc_engine::cc_unit*>> soldiers;
    for (const auto& [id, unit] : m_world.map().units()) {
        // Integer division drops the last two digits of the unit's info id: 10203 / 100 gives 102,
        // which matches a target of 102.
        if (unit->info().id / 100 != buff->target_indicate) continue;
        const int64_t dx = unit->position().x - centre.x;
        const int64_t dy = unit->position().y - centre.y;
        // Squared distance is enough for ordering. The 64-bit product matters: a difference of
        // 50000 squares to 2500000000, more than int32_t holds.
        soldiers.emplace_back(dx * dx + dy * dy, unit.get());
    }
    // Compares distances only, so soldiers equally far away keep the order in which the map listed
    // them.
    std::stable_sort(soldiers.begin(), soldiers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The size check keeps resize from growing a short list, which would add null units that the
    // loop below dereferences.
    if (soldiers.size() > kCheerNearest) soldiers.resize(kCheerNearest);
    // Shuffles the nearest soldiers, so that the cut below keeps a random five of ten rather than
    // the closest five. With five or fewer, all of them stay.
    for (size_t i = 1; i < soldiers.size(); ++i)
        std::swap(soldiers[i], soldiers[static_cast<size_t>(std::rand()) % (i + 1)]);
    if (soldiers.size() > kCheerMost) soldiers.resize(kCheerMost);

    const char* effect = buff->mod_type == 1   ? "layout/interface/eff_weapons_model.ccbi"
                         : buff->mod_type == 0 ? "layout/interface/eff_heart_model.ccbi"
                                               : nullptr;
    for (const auto& [distance, unit] : soldiers) {
        UnitView* view = m_sceneView->findUnitView(unit);
        if (!view) {
            CCLog("GameView: soldier %d has no view to cheer", unit->id());
            continue;
        }
        if (effect) {
            EffectManager* effects = EffectManager::forNode(this);
            // Effects are keyed by unit id; the earlier one is removed before the new one is
            // added, so repeated buffs do not pile up on a soldier.
            EffectManager::removeEffectsByKey(effects, unit->id(), 0);
            EffectManager::addEffect(effects, effect, CCPoint(0, 0), -1, 0, unit->id(), nullptr);
        }
        // Runs for other mod_type values as well, where no effect layout was chosen.
        if (view->body()) UnitSprite::flash(view->body());
    }
}

// An unknown kind or an object without a unit does nothing, and does not reach the log line in
// scrollToUnit.
void GameView::scrollToObject(int kind, int32_t objectId, float duration) {
    cc_engine::cc_unit* unit = kind == 1   ? unitOfBuilding(objectId)
                               : kind == 2 ? unitOfAnimal(objectId)
                               : kind == 3 ? unitOfGroundItem(objectId)
                               : kind == 4 ? unitOfTreasure(objectId)
                                           : nullptr;
    if (unit) scrollToUnit(unit, duration);
}

void GameView::scrollToUnit(cc_engine::cc_unit* unit, float duration) {
    if (!unit) {
        CCLog("GameView: scrolling to no unit");
        return;
    }
    const CCPoint point = m_sceneView->mapToWorld(unit->position());
    const CCSize size = CCDirector::sharedDirector()->getVisibleSize();
    // The offset is the screen centre minus the unit's point: on a screen 1000 wide, a unit at x
    // 700 gives 500 - 700 = -200.
    scrollSceneViewBy(m_sceneView, size.width / 2 - point.x, size.height / 2 - point.y, duration);
}
