// The attack's world, built from the opponent's village, and what its farmers are told.
#include "game/battle/CombatView.h"

#include "engine/core/CCCommon.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/placeRecordUnit.h"
#include "game/data/BuildingData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemData.h"
#include "game/foundation/AccountPlatform.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"
#include "game/world/collectNoDeployCells.h"

namespace {

// Team for the buildings that BuildingData reports as in combat and for the global buffs of the
// defending heroes.
constexpr int32_t kCombatViewWorldDefenders = 2;
// Team for ground items, animals and the buildings that take no part in combat; nothing on it
// enters the building total.
constexpr int32_t kNeutral = 4;
constexpr int16_t kLobbyKind = 1;
constexpr int16_t kWallKind = 8;
constexpr int16_t kWorkshopKind = 11;
constexpr int32_t kWallUnitType = 3;
constexpr int16_t kCombatViewWorldDefending = 1;
constexpr int32_t kCombatViewWorldNoAura = -1;
// The worker's job at an animal.
constexpr int32_t kAnimalJob = 2;

// The number plate of a platform ground item (kinds 4, 5, 8, 9, 10); 0 for any other kind.
int32_t platformNumber(int16_t kind) {
    switch (kind) {
        case 4: return 3;
        case 5: return 2;
        case 8: return 1;
        case 9: return 4;
        case 10: return 5;
        default: return 0;
    }
}

// Both ends belong to the range: 200 and 299 pass, 300 does not.
bool isGenerated(int32_t randPlayerId) {
    return randPlayerId >= 200 && randPlayerId <= 299;
}

}  // namespace

// Order matters here. The record maps are keyed by unit ids of the old world, so they are emptied
// along with the game. Buildings come first because assignWorkers and placeDefenders search
// m_buildingRecords. The place methods read m_opponent rather than the argument, so the copy has
// to be made before them.
void CombatView::setOpponent(const OpponentData& data) {
    m_opponent = data;
    m_loot.reset(data.buildings, data.heroes, data.isInstance, data.isContest);
    m_game.clear();
    m_buildingRecords.clear();
    m_groundItemRecords.clear();
    m_animalRecords.clear();
    // Raised only while the village is being placed; it is down again before buildArmy runs.
    m_sceneView->battleBarFlag = true;
    if (isGenerated(data.randPlayerId)) m_sceneView->mammonEffects = true;

    placeBuildings();
    assignWorkers();
    placeDefenders();
    placeGroundItems();
    placeAnimals();

    m_sceneView->battleBarFlag = false;
    buildArmy();
    // Runs once the village and the army are in place. The scene view receives the address of the
    // member, so m_noDeployCells has to outlive the view's use of it.
    collectNoDeployCells(m_game, m_noDeployCells);
    m_sceneView->setRegionCells(&m_noDeployCells);
    startFarmers();

    // The start checksum is taken after the last step that touches the game, so the effects of all
    // the placing above are in it. Moving a step below this line could change the recorded value.
    m_record.opponent = data;
    m_record.startChecksum = static_cast<int32_t>(m_game.checksum());
    if (m_hud) {
        m_hud->setNextCost(isGeneratedOpponent());
        m_hud->setContestMode(data.isContest);
    }
}

// Turns each building record into a unit and counts those that score. An instance looks its unit
// up by instanceId, a generated opponent by randPlayerId (250, say), and any other village by the
// record's own kind, level and variant.
void CombatView::placeBuildings() {
    CombatUnitData* units = CombatUnitData::instance();
    int32_t counted = 0;
    bool hasLobby = false;
    bool lobbyPlaced = false;
    m_mainBuildingUnit = -1;
    for (const s_building_info& record : m_opponent.buildings) {
        hasLobby = hasLobby || record.kind == kLobbyKind;
        int32_t info = -1;
        if (m_opponent.isInstance)
            info = units->instanceBuildingUnitId(m_opponent.instanceId, record.kind, record.level);
        else if (isGenerated(m_opponent.randPlayerId))
            info =
                units->instanceBuildingUnitId(m_opponent.randPlayerId, record.kind, record.level);
        // Reached with -1 by an ordinary village, which asked for no instance unit, and by an
        // instance lookup that gave none; both fall back to the ordinary unit.
        if (info == -1) info = units->buildingUnitId(record.kind, record.level, record.variant);
        const cc_engine::cc_unit_info* unitInfo = units->unitInfo(info);
        // Left in, a wall record that leads to another unit type could pass the isCounted test
        // below and raise the total. A missing unit info is not stopped here but goes on to
        // placeRecordUnit.
        if (record.kind == kWallKind && unitInfo && unitInfo->type != kWallUnitType) {
            CCLog("CombatView: wall %u has a unit record (%d) that is no wall; left out", record.id,
                  info);
            continue;
        }
        const int32_t team = BuildingData::instance()->inCombat(record.kind, record.level)
                                 ? kCombatViewWorldDefenders
                                 : kNeutral;
        cc_engine::cc_unit* unit =
            placeRecordUnit(m_game, "CombatView", "building", record.id, team, info, record.cell,
                            record.kind == kWorkshopKind);
        if (!unit) continue;
        // The key is the simulation's unit id, not record.id, because the hit point handlers and
        // findBuildingLoot start from a unit. Walls and neutral buildings are kept too.
        m_buildingRecords[unit->id()] = record;
        // Mines and storages show the loot they still hold.
        if (record.kind == 2 || record.kind == 3 || record.kind == 5 || record.kind == 6)
            if (UnitView* view = m_sceneView->findUnitView(unit)) {
                // Copied by value, since the callback can run after the loop's record reference
                // has moved on.
                const uint32_t buildingId = record.id;
                view->setFillProvider([this, buildingId] { return buildingFillValue(buildingId); });
                view->updateFill(true);
            }
        // Walls and neutral buildings stay out of the total and get no handler, so damage to them
        // gives neither score nor loot through onBuildingHpChanged. Three fighting buildings, a
        // wall and a neutral one make a total of 3.
        const bool isCounted =
            team == kCombatViewWorldDefenders && unit->info().type != kWallUnitType;
        if (isCounted) {
            ++counted;
            watchCounted(unit);
        }
        // Only the first lobby is the main building: a second one (server data) is a plain
        // building, so that the main building falls once.
        if (record.kind == kLobbyKind && !lobbyPlaced) {
            lobbyPlaced = true;
            // A lobby that is not counted leaves m_mainBuildingUnit at -1, although it still sets
            // the lobby point.
            if (isCounted) m_mainBuildingUnit = unit->id();
            // Half the building's width to the left of its position: a width of 4 moves the point
            // by two building cells. randomWorkCell falls back on it.
            m_lobbyPoint = {
                unit->position().x - unit->info().building_width * cc_engine::kBuildingCellSize / 2,
                unit->position().y};
        }
    }
    // The score is replaced as a whole, so nothing of the previous opponent's fight remains in it.
    m_score = BattleScore();
    m_score.hasMainBuilding = hasLobby;
    m_score.buildingsTotal = counted;
    m_score.changed = true;
}

// The handler hangs on the unit's own signal and captures the bare pointer, so it relies on the
// unit being alive whenever the signal fires.
void CombatView::watchCounted(cc_engine::cc_unit* unit) {
    unit->signals().hp_changed.connect(
        [this, unit](int32_t oldHp, int32_t newHp) { onBuildingHpChanged(unit, oldHp, newHp); });
}

// Needs the records that placeBuildings filled; a record whose unit is no longer on the map is
// skipped.
void CombatView::assignWorkers() {
    for (const auto& [unitId, record] : m_buildingRecords)
        if (record.upgrading())
            if (cc_engine::cc_unit* unit = m_game.map().find_unit(unitId))
                m_game.assign_worker(unit, true);
}

// Places only the heroes assigned to defend, each at the building it guards. A hero whose post
// matches no placed building stands at (0, 0).
void CombatView::placeDefenders() {
    CombatUnitData* units = CombatUnitData::instance();
    for (const tagHero& hero : m_opponent.heroes) {
        if (hero.assignment != kCombatViewWorldDefending) continue;
        cc_engine::cc_point<int32_t> guard{0, 0};
        for (const auto& [unitId, record] : m_buildingRecords)
            if (static_cast<int64_t>(record.id) == hero.post) {
                if (const cc_engine::cc_unit* unit = m_game.map().find_unit(unitId))
                    guard = unit->position();
                break;
            }
        const int32_t info =
            units->heroUnitId(hero.type, hero.quality, hero.starLevel, hero.elite != 0,
                              hero.yellowDamage, hero.yellowHitPoints);
        // An unknown unit info and a failed placement both end as null, so one check covers them.
        cc_engine::cc_unit* unit = units->unitInfo(info) ? m_game.place_hero(info, guard) : nullptr;
        if (!unit) {
            CCLog("CombatView: defending hero %d has no unit record (%d); left out", hero.type,
                  info);
            continue;
        }
        // The handler outlives the loop's hero reference, so it keeps a copy of the type.
        const int32_t type = hero.type;
        unit->signals().hp_changed.connect([this, unit, type](int32_t oldHp, int32_t newHp) {
            onDefenderHeroHpChanged(unit, type, oldHp, newHp);
        });
        // The buff goes to the whole defending team, not just this hero. A hero left out above
        // adds none.
        if (hero.skill != kCombatViewWorldNoAura)
            m_game.map().add_global_buff(kCombatViewWorldDefenders, hero.skill);
    }
}

void CombatView::placeGroundItems() {
    CombatUnitData* units = CombatUnitData::instance();
    for (const s_plant_data& plant : m_opponent.plants) {
        if (!plant.present || plant.cell == -1) continue;
        cc_engine::cc_unit* unit =
            placeRecordUnit(m_game, "CombatView", "ground item", plant.id, kNeutral,
                            units->groundItemUnitId(plant.kind), plant.cell, false);
        if (!unit) continue;
        m_groundItemRecords[unit->id()] = plant;
        const int32_t number = platformNumber(plant.kind);
        // Only kinds that platformNumber knows get a plate, and only on channel 0: kind 8 shows
        // plate 1.
        if (number != 0 && AccountPlatform::instance()->channelId() == 0)
            showPlatformPlate(static_cast<int32_t>(plant.id), number, unit);
    }
}

void CombatView::placeAnimals() {
    CombatUnitData* units = CombatUnitData::instance();
    for (const tagAnimal& animal : m_opponent.animals) {
        // hunt is also the cell the animal is placed on, so -1 means there is nowhere to put it.
        if (animal.empty != 0 || animal.hunt == -1) continue;
        cc_engine::cc_unit* unit =
            placeRecordUnit(m_game, "CombatView", "animal", animal.id, kNeutral,
                            units->animalBodyUnitId(animal.kind), animal.hunt, false);
        if (!unit) continue;
        m_animalRecords[unit->id()] = animal;
        m_game.dispatch_worker(unit, kAnimalJob, true);
    }
}

// The pointer leads into m_buildingRecords and dies when setOpponent clears the map. Null means
// the unit is no building of this village.
const s_building_info* CombatView::findBuildingLoot(int32_t unitId) const {
    const auto found = m_buildingRecords.find(unitId);
    return found != m_buildingRecords.end() ? &found->second : nullptr;
}

// ---- Farmers' work places: only while the village lives (preparing or waiting) ---------------

bool CombatView::randomWorkCell(cc_engine::cc_point<int32_t>& point, bool& found) {
    // The phase is tested first, so outside preparing and waiting no cell is searched for. The
    // caller then gets false, with the lobby point as a usable position.
    found = (m_phase == kPreparing || m_phase == kWaiting) && findRandomWorkCell(m_game, point);
    if (!found) point = m_lobbyPoint;
    return found;
}

void CombatView::plantPositions(WorkPositions& list, int32_t plantType) {
    // Done before the phase check, so a caller in a later phase gets a fresh list with nothing
    // added rather than its earlier one.
    freshWorkPositions(list);
    if (m_phase != kPreparing && m_phase != kWaiting) return;
    for (const auto& [unitId, plant] : m_groundItemRecords) {
        // Records hold a kind while the caller asks for a type, so the data row translates between
        // them. Plants without a row or a living unit on the map are passed over.
        const GroundItemInfo* row = GroundItemData::instance()->find(plant.kind);
        const cc_engine::cc_unit* unit = m_game.map().find_unit(unitId);
        if (row && unit && row->type == plantType) list->push_back(originWorkPoint(*unit));
    }
}

// Adds no work place in any phase.
void CombatView::treasurePositions(WorkPositions& list) {
    freshWorkPositions(list);
}

// Works like plantPositions but without a type filter: each recorded animal still on the map gives
// one point.
void CombatView::animalPositions(WorkPositions& list) {
    freshWorkPositions(list);
    if (m_phase != kPreparing && m_phase != kWaiting) return;
    for (const auto& [unitId, animal] : m_animalRecords)
        if (const cc_engine::cc_unit* unit = m_game.map().find_unit(unitId))
            list->push_back(originWorkPoint(*unit));
}
