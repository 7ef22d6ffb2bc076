/*
 * Links the village's records to units in the world. For each sort of object a registry pairs unit
 * id and object id, and look-ups go through ids, so a unit that has left the world is found as
 * null rather than as a stale pointer. populateWorld builds everything at the start: buildings
 * first, then workers, ground items, animals, heroes and camp soldiers, because the later ones are
 * sent to units made earlier. Units are made in the world first and registered after, and
 * replacing or removing one has to update its registry too. Animals, ground items and treasures
 * without a cell are placed by separate calls.
 */
#include <map>
#include <vector>

#include "engine/core/CCCommon.h"
#include "game/data/BuildingData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/SoldierSlotState.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/TreasureManager.h"
#include "game/data/copyRecordList.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_random_move_unit.h"
#include "game/sim/cc_soldier.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"

namespace {

// Building kinds the registry treats apart.
constexpr int32_t kWorkshopKind = 11;
// Kinds 14 and 16 are only searched for as heroes' places, while kind 10 gets soldier figures
// around it.
constexpr int32_t kCampKind = 10;
constexpr int32_t kHeroCampKind = 14;
constexpr int32_t kAltarKind = 16;
// The world's teams: the village's own units and the neutral ones.
constexpr int32_t kGameViewRegistryOwnTeam = 2;
constexpr int32_t kNeutralTeam = 4;
// The unit record of a treasure box of style 0; the others follow it.
constexpr int32_t kTreasureInfoId = 70111;
// Figures standing at a camp per soldier type.
constexpr int kFiguresPerType[] = {3, 3, 3, 2, 3, 1};
// Bounds the types that get figures. With all six unlocked and at level 1 or more, each camp shows
// 3+3+3+2+3+1 = 15 figures.
constexpr int32_t kCountedTypes = static_cast<int32_t>(std::size(kFiguresPerType));

// The platform picture of each ground-item kind that has one.
const std::map<int32_t, int> kPlatforms = {{4, 3}, {5, 2}, {8, 1}, {9, 4}, {10, 5}};

// Only these kinds get a fill provider on their view, so only they show how full they are.
bool isStorageKind(int32_t kind) {
    return kind == 2 || kind == 3 || kind == 5 || kind == 6;
}

// Team depends on level as well as kind, so rebuildBuildingUnit works it out anew for every
// rebuild.
int32_t buildingTeam(int32_t kind, int32_t level) {
    return BuildingData::instance()->inCombat(kind, level) ? kGameViewRegistryOwnTeam
                                                           : kNeutralTeam;
}

// A negative id alone is not reported: the log line appears only for a null unit or one the
// registry does not hold.
int32_t objectOfUnit(const UnitRegistry& registry, cc_engine::cc_unit* unit, const char* what) {
    const int32_t id = unit ? registry.objectOf(unit->id()) : -1;
    if (id < 0 && !(unit && registry.hasUnit(unit->id())))
        CCLog("GameView: a unit that is no %s was looked up as one", what);
    return id;
}

}  // namespace

// Accepts the negative id a registry gives for an unknown object, so the unitOf methods below can
// pass its answer on unchecked. Null also means that the unit has left the world.
cc_engine::cc_unit* GameView::unitOfId(int32_t unitId) const {
    return unitId < 0 ? nullptr : m_world.map().find_unit(unitId);
}

// Stays silent for a unit that is no building, unlike buildingIdOfUnit, so it can be used to test
// what a unit is.
const s_building_info* GameView::buildingRecordOfUnit(int32_t unitId) const {
    const int32_t id = m_buildingUnits.objectOf(unitId);
    return id < 0 ? nullptr : PlayerState::instance()->findBuilding(static_cast<uint32_t>(id));
}

int32_t GameView::buildingIdOfUnit(cc_engine::cc_unit* unit) const {
    return objectOfUnit(m_buildingUnits, unit, "building");
}

int32_t GameView::animalIdOfUnit(cc_engine::cc_unit* unit) const {
    return objectOfUnit(m_animalUnits, unit, "animal");
}

int32_t GameView::heroIdOfUnit(cc_engine::cc_unit* unit) const {
    return objectOfUnit(m_heroUnits, unit, "hero");
}

int32_t GameView::groundItemIdOfUnit(cc_engine::cc_unit* unit) const {
    return objectOfUnit(m_groundItemUnits, unit, "ground item");
}

int32_t GameView::treasureIdOfUnit(cc_engine::cc_unit* unit) const {
    return objectOfUnit(m_treasureUnits, unit, "treasure");
}

cc_engine::cc_unit* GameView::unitOfBuilding(int32_t buildingId) const {
    return unitOfId(m_buildingUnits.unitOf(buildingId));
}

cc_engine::cc_unit* GameView::unitOfAnimal(int32_t animalId) const {
    return unitOfId(m_animalUnits.unitOf(animalId));
}

cc_engine::cc_unit* GameView::unitOfHero(int32_t heroId) const {
    return unitOfId(m_heroUnits.unitOf(heroId));
}

cc_engine::cc_unit* GameView::unitOfGroundItem(int32_t itemId) const {
    return unitOfId(m_groundItemUnits.unitOf(itemId));
}

cc_engine::cc_unit* GameView::unitOfTreasure(int32_t treasureId) const {
    return unitOfId(m_treasureUnits.unitOf(treasureId));
}

// Has to run for every new unit of a building, rebuilt ones included, because the fill provider
// belongs to the unit's view and a new unit has a new view.
void GameView::registerBuildingUnit(cc_engine::cc_unit* unit, int32_t buildingId, int32_t kind) {
    m_buildingUnits.insert(unit->id(), buildingId);
    // Without a scene view the unit is still registered, but it gets no fill provider.
    if (!isStorageKind(kind) || !m_sceneView) return;
    if (UnitView* view = m_sceneView->findUnitView(unit)) {
        // Captures the building id rather than the unit, so the ratio is looked up afresh each
        // time. It also holds this view's pointer and must not be called after the GameView is
        // gone.
        view->setFillProvider([this, buildingId] { return storageFillRatio(buildingId); });
        view->updateFill(true);
    }
}

cc_engine::cc_unit* GameView::createBuildingUnit(int32_t buildingId, int32_t kind, int32_t level,
                                                 cc_engine::cc_point<int32_t> cell,
                                                 int32_t appearance) {
    // One building has at most one unit; a second would leave the look-up by building id
    // ambiguous.
    if (m_buildingUnits.hasObject(buildingId)) {
        CCLog("GameView: building %d has a unit already", buildingId);
        return nullptr;
    }
    const int32_t info = CombatUnitData::instance()->buildingUnitId(kind, level, appearance);
    cc_engine::cc_unit* unit =
        m_world.place_building(buildingTeam(kind, level), info, cell, kind == kWorkshopKind);
    if (!unit) {
        CCLog("GameView: building %d (kind %d, level %d, record %d) cannot stand at (%d, %d)",
              buildingId, kind, level, info, cell.x, cell.y);
        return nullptr;
    }
    registerBuildingUnit(unit, buildingId, kind);
    return unit;
}

// Takes the cell index as the records store it. An index that cellOfIndex refuses leaves the
// building without a unit, and the caller gets null.
cc_engine::cc_unit* GameView::createBuildingUnitAt(int32_t buildingId, int32_t kind, int32_t level,
                                                   int64_t index, int32_t appearance) {
    cc_engine::cc_point<int32_t> cell;
    if (!cellOfIndex(index, cell)) {
        CCLog("GameView: building %d stands on cell %lld, off the buildable area", buildingId,
              static_cast<long long>(index));
        return nullptr;
    }
    return createBuildingUnit(buildingId, kind, level, cell, appearance);
}

void GameView::removeBuildingUnit(cc_engine::cc_unit* unit) {
    // eraseUnit tests and unregisters in one step: a unit that was no building is left in the
    // world untouched.
    if (!unit || !m_buildingUnits.eraseUnit(unit->id())) {
        CCLog("GameView: removing a unit that is no building");
        return;
    }
    // Cleared before the world removes the unit, so that m_selected does not point to a destroyed
    // one.
    if (m_selected == unit) m_selected = nullptr;
    m_world.remove_unit(unit);
}

cc_engine::cc_unit* GameView::rebuildBuildingUnit(cc_engine::cc_unit* unit, int32_t kind,
                                                  int32_t level, int32_t appearance) {
    if (!unit || !m_buildingUnits.hasUnit(unit->id())) {
        CCLog("GameView: rebuilding a unit that is no building");
        return nullptr;
    }
    // Both ids are read before the replacement, because afterwards the old pointer can no longer
    // be used.
    const int32_t unitId = unit->id();
    const int32_t buildingId = m_buildingUnits.objectOf(unitId);
    const int32_t info = CombatUnitData::instance()->buildingUnitId(kind, level, appearance);
    const bool wasSelected = m_selected == unit;
    // The old unit is gone after the replacement, whether or not the new one stands.
    cc_engine::cc_unit* rebuilt = m_world.replace_building(unit, info, buildingTeam(kind, level));
    // The old entry goes in either case. If the new unit could not stand, the building is left
    // without one, m_selected becomes null where it held the old unit, and the caller gets null.
    m_buildingUnits.eraseUnit(unitId);
    if (wasSelected) m_selected = rebuilt;
    if (!rebuilt) {
        CCLog("GameView: building %d cannot become record %d; it has no unit", buildingId, info);
        return nullptr;
    }
    registerBuildingUnit(rebuilt, buildingId, kind);
    return rebuilt;
}

// Answers 1 with the index of a free random cell for this kind, or 0 with the index left as it
// was.
int GameView::randomAnimalCell(int32_t animalKind, int32_t& index) {
    cc_engine::cc_point<int32_t> cell;
    if (!m_world.find_random_spot_for(CombatUnitData::instance()->animalUnitId(animalKind), cell))
        return 0;
    index = cellIndex(cell);
    return 1;
}

// The record's hunt value decides how the animal is placed: 0 or more is a cell index to stand on,
// and -1 means no cell yet. In that case mayWait true puts the id in m_pendingAnimals, while false
// picks a random cell at once.
int GameView::createAnimalUnit(int32_t animalId, bool mayWait) {
    if (m_animalUnits.hasObject(animalId)) {
        CCLog("GameView: animal %d has a unit already", animalId);
        return 0;
    }
    const tagAnimal* record = PlayerState::instance()->findAnimal(animalId);
    if (!record) return 0;
    const int32_t info = CombatUnitData::instance()->animalUnitId(record->kind);
    // Shared by the fixed and the random cell. The cell is tested first, so an animal is not put
    // on top of another unit, and the registration follows only when the unit exists.
    const auto place = [&](cc_engine::cc_point<int32_t> cell) {
        if (m_world.unit_at_cell(cell)) {
            CCLog("GameView: animal %d's cell (%d, %d) is taken", animalId, cell.x, cell.y);
            return 0;
        }
        cc_engine::cc_random_move_unit* unit = m_world.create_animal(info, cell);
        if (!unit) {
            CCLog("GameView: animal %d has no unit record (%d)", animalId, info);
            return 0;
        }
        m_animalUnits.insert(unit->id(), animalId);
        return 1;
    };
    if (record->hunt >= 0) {
        cc_engine::cc_point<int32_t> cell;
        if (!cellOfIndex(record->hunt, cell)) {
            CCLog("GameView: animal %d stands on cell %d, off the buildable area", animalId,
                  record->hunt);
            return 0;
        }
        return place(cell);
    }
    if (record->hunt != -1) {
        CCLog("GameView: animal %d has cell %d, neither placed nor without cell", animalId,
              record->hunt);
        return 0;
    }
    // A waiting animal answers 0 and is not counted as placed; placePendingAnimals counts it
    // later.
    if (mayWait) {
        m_pendingAnimals.push_back(animalId);
        return 0;
    }
    int32_t index = -1;
    cc_engine::cc_point<int32_t> cell;
    if (!randomAnimalCell(record->kind, index) || !cellOfIndex(index, cell)) return 1;
    return place(cell) ? 1 : 0;
}

void GameView::placeStartAnimals() {
    // Both are reset because the loop below counts and queues from the beginning.
    m_animalsPlaced = 0;
    m_pendingAnimals.clear();
    for (const auto& [id, animal] : PlayerState::instance()->animals())
        if (!animal.empty) m_animalsPlaced += createAnimalUnit(id, true);
    // Runs after all animals are placed, since setObjectBusy needs the unit. An animal still
    // waiting for a cell has none and is only logged there.
    for (const auto& [id, animal] : PlayerState::instance()->animals())
        if (!animal.empty && animal.hunting) setObjectBusy(id, 1);
}

void GameView::placePendingAnimals() {
    // The list is taken over as a whole, and the clear leaves the member in a known empty state
    // after the move.
    const std::vector<int32_t> pending = std::move(m_pendingAnimals);
    m_pendingAnimals.clear();
    for (int32_t id : pending) m_animalsPlaced += createAnimalUnit(id, false);
    // Asked after the waiting animals are counted, so the next one due is judged by the new total.
    // At most one further animal is added per call.
    const int32_t due = PlayerState::instance()->nextAnimalDue(m_animalsPlaced);
    if (due >= 0) m_animalsPlaced += createAnimalUnit(due, false);
}

// Takes the first altar in the order of the building map, and the lobby when the village has none.
int32_t GameView::altarId() const {
    for (const auto& [id, building] : PlayerState::instance()->buildings())
        if (building.kind == kAltarKind) return static_cast<int32_t>(id);
    return PlayerState::instance()->lobbyId;
}

int32_t GameView::heroCampId() const {
    for (const auto& [id, building] : PlayerState::instance()->buildings())
        if (building.kind == kHeroCampKind) return static_cast<int32_t>(id);
    return PlayerState::instance()->lobbyId;
}

// Only slot 1 with a standing building makes the hero guard; slots 0 and 2 let it wander. Slot 1
// with post 12 guards at the position of building 12's unit, and without such a unit the hero
// wanders too.
void GameView::postHero(int32_t heroId, int32_t defenceSlot, int32_t postBuildingId,
                        bool moveFirst) {
    const int32_t post = defenceSlot == 0   ? altarId()
                         : defenceSlot == 2 ? heroCampId()
                                            : postBuildingId;
    auto* hero = dynamic_cast<cc_engine::cc_hero*>(unitOfHero(heroId));
    if (!hero) {
        CCLog("GameView: hero %d has no unit to post", heroId);
        return;
    }
    cc_engine::cc_unit* building = unitOfBuilding(post);
    if (defenceSlot != 1 || !building) {
        if (defenceSlot == 1)
            CCLog("GameView: hero %d's post %d has no unit; it wanders", heroId, post);
        m_world.hero_wander(hero);
        return;
    }
    // Used when the village is first built, so that guards already stand at their posts instead of
    // starting elsewhere.
    if (moveFirst) hero->set_position(building->position());
    m_world.hero_guard_at(hero, building->position());
}

cc_engine::cc_unit* GameView::placeGroundItemUnit(int32_t itemId, int32_t kind, int32_t index) {
    cc_engine::cc_point<int32_t> cell;
    // Null means that nothing was placed or registered, whether the index was bad or the cell
    // could not take the item.
    if (!cellOfIndex(index, cell)) {
        CCLog("GameView: ground item %d stands on cell %d, off the buildable area", itemId, index);
        return nullptr;
    }
    const int32_t info = CombatUnitData::instance()->groundItemUnitId(kind);
    cc_engine::cc_unit* unit = m_world.place_building(kNeutralTeam, info, cell, false);
    if (!unit) {
        CCLog("GameView: ground item %d (record %d) cannot stand at (%d, %d)", itemId, info, cell.x,
              cell.y);
        return nullptr;
    }
    m_groundItemUnits.insert(unit->id(), itemId);
    // The platform picture under the kinds that have one, in the main channel only.
    if (AccountPlatform::instance()->channelId() == 0) {
        // Kinds missing from the table simply get no picture.
        const auto platform = kPlatforms.find(kind);
        if (platform != kPlatforms.end()) m_tipsManager->showPlatform(itemId, platform->second);
    }
    return unit;
}

void GameView::placeStartGroundItems() {
    // Only items with a cell are placed here; those at -1 are left for placeNewGroundItems.
    for (const auto& [id, plant] : GroundItemManager::instance()->plants())
        if (plant.present && plant.cell != -1) placeGroundItemUnit(id, plant.kind, plant.cell);
}

int32_t GameView::randomGroundItemCell(int32_t itemKind) {
    cc_engine::cc_point<int32_t> cell;
    if (!m_world.find_random_spot_for(CombatUnitData::instance()->groundItemUnitId(itemKind), cell))
        return -1;
    return cellIndex(cell);
}

void GameView::placeNewGroundItems() {
    // Collected before anything is posted, so a change that a handler of the assign event makes to
    // the plants cannot disturb the walk over them.
    std::vector<std::pair<int32_t, int32_t>> unplaced;
    for (const auto& [id, plant] : GroundItemManager::instance()->plants())
        if (plant.present && plant.cell == -1) unplaced.emplace_back(id, plant.kind);
    for (const auto& [id, kind] : unplaced) {
        const int32_t index = randomGroundItemCell(kind);
        // An item without a free spot keeps its cell of -1 and is tried again at the next call.
        if (index < 0) continue;
        GameEventBus::instance()->post(GroundItemAssignEvent(id, index));
        placeGroundItemUnit(id, kind, index);
    }
}

// Places at most one treasure per call, the first in the created list. It leaves that list only
// when its box stands or when its box has no unit record.
void GameView::placeWaitingTreasure() {
    TreasureManager* treasures = TreasureManager::instance();
    if (treasures->created().empty()) return;
    const int32_t id = treasures->created().front();
    const auto chest = treasures->chests().find(id);
    if (chest == treasures->chests().end()) return;
    // The chest's style is added to the first record: style 2 gives 70111 + 2 = 70113.
    const int32_t info = kTreasureInfoId + chest->second;
    if (!CombatUnitData::instance()->unitInfo(info)) {
        CCLog("GameView: treasure %d's box (record %d) has no unit record; left out", id, info);
        // Taken off the list although nothing was placed; otherwise it would stay in front and
        // hold up the treasures behind it.
        treasures->takeCreated(id);
        return;
    }
    cc_engine::cc_point<int32_t> cell;
    // With no free spot the treasure stays first in the list, and the next call tries again.
    if (!m_world.find_random_spot_for(info, cell)) return;
    cc_engine::cc_unit* unit = m_world.place_building(kGameViewRegistryOwnTeam, info, cell, false);
    if (!unit) {
        CCLog("GameView: treasure %d (record %d) cannot stand at (%d, %d)", id, info, cell.x,
              cell.y);
        return;
    }
    m_treasureUnits.insert(unit->id(), id);
    treasures->takeCreated(id);
}

// Takes the figures out of the world but keeps the camp's entry. refreshCampSoldiers relies on
// that, as it calls this while walking over the same list.
void GameView::removeCampSoldiers(int32_t campId) {
    for (CampSoldiers& camp : m_campSoldiers) {
        if (camp.campId != campId) continue;
        for (cc_engine::cc_soldier* figure : camp.figures) m_world.remove_soldier(figure);
        camp.figures.clear();
    }
}

// Rebuilds all figures from scratch, so any change of camps, unlocked types or levels is covered
// by the same call. Camps at level 0 get none.
void GameView::refreshCampSoldiers() {
    std::vector<int32_t> camps;
    for (const auto& [id, building] : PlayerState::instance()->buildings())
        if (building.kind == kCampKind && building.level > 0)
            camps.push_back(static_cast<int32_t>(id));
    for (int32_t camp : camps) removeCampSoldiers(camp);
    // Figures of camps that left the village go with them.
    for (CampSoldiers& camp : m_campSoldiers) removeCampSoldiers(camp.campId);
    // Safe to drop only now that all figures are out of the world, because the entries hold the
    // only list of them here.
    m_campSoldiers.clear();

    const int32_t unlocked = SoldierSlotState::instance()->unlockedCount();
    if (unlocked > kCountedTypes)
        CCLog("GameView: %d soldier types unlocked; figures show for the first %d", unlocked,
              kCountedTypes);
    for (int32_t camp : camps) {
        cc_engine::cc_unit* campUnit = unitOfBuilding(camp);
        if (!campUnit) {
            CCLog("GameView: soldier camp %d has no unit", camp);
            continue;
        }
        CampSoldiers entry;
        entry.campId = camp;
        // Bounded by the table as well as by the unlocked count: with four types unlocked a camp
        // shows 3+3+3+2 = 11 figures.
        for (int32_t type = 0; type < unlocked && type < kCountedTypes; ++type) {
            const int32_t level = SoldierUpManager::instance()->soldierLevel(type);
            if (level < 1) {
                CCLog("GameView: soldier type %d at level %d; no figures", type, level);
                continue;
            }
            const int32_t info = CombatUnitData::instance()->soldierUnitId(type, level);
            for (int i = 0; i < kFiguresPerType[type]; ++i) {
                cc_engine::cc_soldier* figure =
                    m_world.create_soldier(kGameViewRegistryOwnTeam, info);
                if (!figure) {
                    CCLog("GameView: soldier type %d level %d has no unit record", type, level);
                    // A missing record would fail for each further figure of this type too, so the
                    // loop goes on to the next type.
                    break;
                }
                m_world.send_soldier(figure, campUnit->id(), false, true, true);
                entry.figures.push_back(figure);
            }
        }
        m_campSoldiers.push_back(std::move(entry));
    }
}

// Meant for an empty world: nothing is cleared first, and createBuildingUnit refuses a building
// that already has a unit.
void GameView::populateWorld() {
    std::vector<s_building_info> records;
    copyRecordList(PlayerState::instance()->buildings(), records);
    for (const s_building_info& record : records) {
        const auto id = static_cast<int32_t>(record.id);
        // A building without a cell gets no unit; its id is kept in m_unplacedBuildings instead.
        if (static_cast<int32_t>(record.cell) == -1) {
            m_unplacedBuildings.push_back(id);
            continue;
        }
        createBuildingUnitAt(id, record.kind, record.level, record.cell, record.variant);
    }
    // A second pass, so that all buildings stand before the first worker is assigned. A building
    // that could not be placed has no unit and is skipped.
    for (const s_building_info& record : records)
        if (record.upgrading())
            if (cc_engine::cc_unit* unit = unitOfBuilding(static_cast<int32_t>(record.id)))
                m_world.assign_worker(unit, true);

    placeStartGroundItems();
    placeStartAnimals();

    // Heroes come after the buildings because postHero looks up the unit of the post; earlier,
    // every guard would be left wandering.
    for (const auto& [type, hero] : HeroManager::instance()->heroes()) {
        const int32_t info = CombatUnitData::instance()->heroUnitId(
            hero.type, hero.quality, hero.starLevel, hero.elite != 0, hero.yellowDamage,
            hero.yellowHitPoints);
        cc_engine::cc_hero* unit = m_world.create_hero(info);
        if (!unit) {
            CCLog("GameView: hero %d has no unit record (%d)", type, info);
            // One hero without a record does not stop the others from being placed.
            continue;
        }
        m_heroUnits.insert(unit->id(), type);
        postHero(type, hero.assignment, hero.post, true);
    }
    // Comes after the buildings, since the figures are sent to the units of their camps.
    refreshCampSoldiers();
}
