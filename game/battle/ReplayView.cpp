/*
 * Replays a recorded battle by running the combat simulation again and giving it the recorded
 * landings at their ticks. load fills the simulation with the village, update steps it as far as
 * the elapsed time asks, and each step lands the due units before it ticks. Hits on buildings and
 * defenders come back through signals and drive the score, the remaining loot and the loot
 * effects. Maps keyed by unit id join simulated units to their saved records, and m_started shuts
 * off the farmers' work places once the fight runs.
 */
#include "game/battle/ReplayView.h"

#include <algorithm>

#include "engine/core/CCCommon.h"
#include "game/battle/RecordPlayerLayer.h"
#include "game/battle/placeRecordUnit.h"
#include "game/battle/queueLootEffects.h"
#include "game/data/BuildingData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemData.h"
#include "game/data/StoreData.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"
#include "game/ui/UIFactory.h"
#include "game/ui/readWithLoaders.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"

namespace {

constexpr int32_t kReplayViewAttackers = 1;
constexpr int32_t kReplayViewDefenders = 2;
constexpr int32_t kReplayViewNeutral = 4;
constexpr int16_t kReplayViewLobbyKind = 1;
constexpr int16_t kReplayViewWorkshopKind = 11;
constexpr int32_t kReplayViewWallUnitType = 3;
constexpr int32_t kNoBuff = -1;
// The worker's jobs: an upgrade, an animal.
constexpr int32_t kReplayViewAnimalJob = 2;
constexpr int kControlsZOrder = 1;

// Health below zero counts as 0: 100 of 400 gives 0.25 and -20 of 400 gives 0. It divides by
// hp_max, so the caller must have ruled out a maximum of 0.
float replayViewHpFraction(const cc_engine::cc_unit& unit, int32_t hp) {
    return static_cast<float>(std::max(0, hp)) / static_cast<float>(unit.hp_max());
}

// The last tick on which the summary lands a soldier or a hero; -1 when it lands none.
int32_t lastDeploymentTick(const BattleRecordSummary& summary) {
    // Starting at -1 puts even tick 0 past the last landing when both lists are empty, so the
    // lists are then never walked.
    int32_t last = -1;
    const auto heroes = summary.heroes.begin();
    // Defending heroes count too, since they are placed at their ticks like the attackers.
    for (auto hero = heroes; hero != heroes + summary.heroCount; ++hero)
        last = std::max(last, hero->tick);
    for (int32_t i = 0; i < summary.soldierCount; ++i)
        last = std::max(last, summary.soldiers[static_cast<size_t>(i)].tick);
    return last;
}

}  // namespace

ReplayView* ReplayView::create() {
    return UIFactory::createInitialised<ReplayView>();
}

ReplayView::ReplayView() : m_game(CombatUnitData::instance(), true) {}

ReplayView::~ReplayView() {
    // The scene view is attached to m_game, a member that still exists in this body, so it lets go
    // and is deleted before the members are destroyed.
    if (m_sceneView) {
        m_sceneView->detach();
        delete m_sceneView;
    }
}

bool ReplayView::init() {
    if (!CCLayer::init()) return false;
    m_sceneView = new SceneView(std::string());
    m_sceneView->setDeathEffectsEnabled(true);
    m_sceneView->attachGame(&m_game, this, 1);
    m_sceneView->barFlag = true;
    openControls();
    return true;
}

void ReplayView::openControls() {
    // The cast gives null both when the layout cannot be read and when its root is of another
    // class.
    auto* controls = dynamic_cast<RecordPlayerLayer*>(readWithLoaders(
        {{"RecordPlayerLayer", RecordPlayerLayerLoader::loader()}}, kControlsLayout, this, 0));
    // Without its controls the replay still plays; the scene change leads home.
    if (!controls) {
        CCLog("ReplayView: the controls %s cannot be read; the replay plays without them",
              kControlsLayout);
        return;
    }
    addChild(controls, kControlsZOrder);
    controls->setView(this);
    m_controls = controls;
}

void ReplayView::onEnter() {
    CCLayer::onEnter();
    // Time only adds up in update, so the replay stands still while the layer is not entered and
    // goes on from the same tick afterwards.
    scheduleUpdateWithPriority(0);
}

void ReplayView::onExit() {
    unscheduleUpdate();
    CCLayer::onExit();
}

// ---- Load -------------------------------------------------------------------------------------

void ReplayView::load(const ReplayData& data) {
    // Loading the view's own m_data plays the same battle again without copying it onto itself.
    if (&data != &m_data) m_data = data;
    m_lastDeploymentTick = lastDeploymentTick(m_data.summary);
    // Clearing also rewinds the tick and the generator, as the attack's fight began.
    m_game.clear();
    // The keys are ids of units that clear has just removed, so old entries must go before new
    // units are entered.
    m_buildingRecords.clear();
    m_groundItemRecords.clear();
    m_animalRecords.clear();
    m_elapsed = 0;
    m_started = 0;

    const std::string ground = StoreData::instance()->skinName(m_data.summary.groundSkin);
    // The same ground is kept, so playing a battle again does not load its map a second time.
    if (ground != m_sceneView->mapName()) m_sceneView->loadMap(ground);
    // Has to come before placeBuildings, which gives mines and storages a fill read from m_loot
    // and updates it at once.
    m_loot.reset(m_data.buildings, {}, false,
                 m_data.summary.battleKind == BattleRecordSummary::kContestKind);

    // Raised only while the village is placed; soldiers and heroes landing during playback are
    // created with it down.
    m_sceneView->battleBarFlag = true;
    placeBuildings();
    for (const auto& [unitId, record] : m_buildingRecords)
        if (record.upgrading())
            if (cc_engine::cc_unit* unit = m_game.map().find_unit(unitId))
                m_game.assign_worker(unit, true);
    placeGroundItems();
    placeAnimals();
    // Farmers come last: their work places are read from the plant and animal maps filled just
    // above, and only while m_started is 0.
    m_game.create_farmers(farmerWorkPositionFunction(*this));
    m_sceneView->battleBarFlag = false;
}

void ReplayView::placeBuildings() {
    CombatUnitData* units = CombatUnitData::instance();
    int32_t counted = 0;
    bool lobbyPlaced = false;
    m_lobbyUnit = -1;
    for (const s_building_info& record : m_data.buildings) {
        // A building that takes no part in combat joins the neutral side and so never counts
        // towards the destruction.
        const int32_t team = BuildingData::instance()->inCombat(record.kind, record.level)
                                 ? kReplayViewDefenders
                                 : kReplayViewNeutral;
        const int32_t info = units->buildingUnitId(record.kind, record.level, record.variant);
        cc_engine::cc_unit* unit =
            placeRecordUnit(m_game, "ReplayView", "building", record.id, team, info, record.cell,
                            record.kind == kReplayViewWorkshopKind);
        // A building that could not be placed is left out before the count, so the total holds
        // only buildings that stand on the map.
        if (!unit) continue;
        m_buildingRecords[unit->id()] = record;
        // Mines and storages show the loot they still hold.
        if (record.kind == 2 || record.kind == 3 || record.kind == 5 || record.kind == 6)
            if (UnitView* view = m_sceneView->findUnitView(unit)) {
                // The provider keeps the id instead of the unit, and lootFraction answers 0 for an
                // id without a record.
                const int32_t unitId = unit->id();
                view->setFillProvider([this, unitId] { return lootFraction(unitId); });
                view->updateFill(true);
            }
        // Walls and neutral buildings do not count: 10 placed buildings with 4 walls and 1 neutral
        // one give a total of 5. Only counted buildings report their hits, so only they change the
        // score and the loot.
        const bool isCounted =
            team == kReplayViewDefenders && unit->info().type != kReplayViewWallUnitType;
        if (isCounted) {
            ++counted;
            unit->signals().hp_changed.connect(
                [this, unit](int32_t oldHp, int32_t newHp) { onBuildingHit(unit, oldHp, newHp); });
        }
        // Only the first lobby is the main building: a second one (server data) is a plain
        // building, so that the main building falls once.
        if (record.kind == kReplayViewLobbyKind && !lobbyPlaced) {
            lobbyPlaced = true;
            // A lobby outside the count leaves m_lobbyUnit at -1, and the score then knows no main
            // building. Its point is kept either way.
            if (isCounted) m_lobbyUnit = unit->id();
            // Half the building's width towards lower x, at the same y; randomWorkCell falls back
            // to this point.
            m_lobbyPoint = {
                unit->position().x - unit->info().building_width * cc_engine::kBuildingCellSize / 2,
                unit->position().y};
        }
    }
    // Written after the loop, when the total and the lobby are known; it also wipes the score of
    // an earlier run.
    m_score = BattleScore();
    m_score.hasMainBuilding = m_lobbyUnit != -1;
    m_score.buildingsTotal = counted;
    m_score.changed = true;
}

void ReplayView::placeGroundItems() {
    CombatUnitData* units = CombatUnitData::instance();
    for (const s_plant_data& plant : m_data.plants) {
        if (!plant.present || plant.cell == -1) continue;
        if (cc_engine::cc_unit* unit =
                placeRecordUnit(m_game, "ReplayView", "ground item", plant.id, kReplayViewNeutral,
                                units->groundItemUnitId(plant.kind), plant.cell, false))
            m_groundItemRecords[unit->id()] = plant;
    }
}

void ReplayView::placeAnimals() {
    CombatUnitData* units = CombatUnitData::instance();
    for (const tagAnimal& animal : m_data.animals) {
        if (animal.empty != 0 || animal.hunt == -1) continue;
        cc_engine::cc_unit* unit =
            placeRecordUnit(m_game, "ReplayView", "animal", animal.id, kReplayViewNeutral,
                            units->animalBodyUnitId(animal.kind), animal.hunt, false);
        if (!unit) continue;
        m_animalRecords[unit->id()] = animal;
        // Each placed animal gets a worker sent to it, so the village starts with its hunts under
        // way.
        m_game.dispatch_worker(unit, kReplayViewAnimalJob, true);
    }
}

// ---- Playback ---------------------------------------------------------------------------------

void ReplayView::update(float dt) {
    // Tick n runs once n * kTickMs is below the elapsed milliseconds. If a tick were 50 ms, 0.12 s
    // would run ticks 0, 1 and 2 (0, 50 and 100 are below 120), and tick 3 would wait until 150 ms
    // had passed. A long frame catches up with several steps, and endTick stops the loop.
    m_elapsed += dt;
    while (tick() < endTick() && static_cast<double>(tick()) * kTickMs < m_elapsed * 1000.0) step();
    m_sceneView->update();
}

void ReplayView::step() {
    // Before the tick, so that a unit recorded for tick n already takes part in tick n.
    applyDeployments();
    m_game.tick();
}

void ReplayView::applyDeployments() {
    const int32_t now = tick();
    // Stands ahead of the early return below, since a battle without landings needs this set-up as
    // well.
    if (now == 0) {
        // Set before the farmer calls, so that any work place asked for from here on is refused.
        m_started = 1;
        // The set-up of the attack's fight.
        m_game.speed_up_workers();
        m_game.speed_up_farmers();
        m_game.stop_farmers();
        m_game.send_busy_workers_home();
    }
    // Most of a battle's ticks come after its last landing: they skip the walk of the lists.
    if (now > m_lastDeploymentTick) return;
    // Within one tick the defending heroes come first, then the soldiers, then the attacking
    // heroes. Keep this order: a simulation run again from recorded input depends on receiving it
    // in the same sequence. Each pass checks the whole list, so the records need not be sorted by
    // tick.
    const BattleRecordSummary& summary = m_data.summary;
    const auto heroes = summary.heroes.begin();
    const auto heroesEnd = heroes + summary.heroCount;
    for (auto hero = heroes; hero != heroesEnd; ++hero)
        if (hero->tick == now && hero->defender != 0) deployDefender(*hero);
    CombatUnitData* units = CombatUnitData::instance();
    for (int32_t i = 0; i < summary.soldierCount; ++i) {
        const RecordedSoldierDeploy& soldier = summary.soldiers[static_cast<size_t>(i)];
        if (soldier.tick != now) continue;
        const int32_t info = units->soldierUnitId(soldier.type, soldier.level);
        if (!m_game.create_unit(kReplayViewAttackers, info, {soldier.x, soldier.y}))
            CCLog("ReplayView: soldier %d (record %d) cannot land at (%d, %d); left out",
                  soldier.type, info, soldier.x, soldier.y);
    }
    for (auto hero = heroes; hero != heroesEnd; ++hero)
        if (hero->tick == now && hero->defender == 0) deployAttacker(*hero);
}

void ReplayView::deployAttacker(const RecordedHeroDeploy& hero) {
    const int32_t info = CombatUnitData::instance()->heroUnitId(
        hero.type, hero.quality, hero.level, hero.elite != 0, hero.damagePercent, hero.hpPercent);
    // A hero that cannot land is left out together with its buff, which is added for the whole
    // side only after the landing succeeded.
    if (!m_game.create_unit(kReplayViewAttackers, info, {hero.x, hero.y})) {
        CCLog("ReplayView: hero %d (record %d) cannot land at (%d, %d); left out", hero.type, info,
              hero.x, hero.y);
        return;
    }
    if (hero.buffId != kNoBuff) m_game.map().add_global_buff(kReplayViewAttackers, hero.buffId);
}

void ReplayView::deployDefender(const RecordedHeroDeploy& hero) {
    CombatUnitData* units = CombatUnitData::instance();
    const int32_t info = units->heroUnitId(hero.type, hero.quality, hero.level, hero.elite != 0,
                                           hero.damagePercent, hero.hpPercent);
    // An id without a unit record never reaches place_hero; a missing record and a failed placing
    // both end as null and are logged alike.
    cc_engine::cc_unit* unit =
        units->unitInfo(info) ? m_game.place_hero(info, {hero.x, hero.y}) : nullptr;
    if (!unit) {
        CCLog("ReplayView: defending hero %d has no unit record (%d); left out", hero.type, info);
        return;
    }
    if (hero.buffId != kNoBuff) m_game.map().add_global_buff(kReplayViewDefenders, hero.buffId);
    // The handler hangs on the unit's own signal, so the captured unit is the one being hit
    // whenever it runs.
    unit->signals().hp_changed.connect(
        [this, unit](int32_t oldHp, int32_t newHp) { onDefenderHit(unit, oldHp, newHp); });
}

// ---- Score and loot ---------------------------------------------------------------------------

void ReplayView::onBuildingHit(cc_engine::cc_unit* unit, int32_t oldHp, int32_t newHp) {
    const auto found = m_buildingRecords.find(unit->id());
    if (found == m_buildingRecords.end()) return;
    // Only the step from above 0 to below 1 counts, so each fall is scored once: 30 to -5 scores,
    // a further hit from 0 to -10 does not. It comes before the return below so that the score
    // does not depend on that check.
    if (oldHp > 0 && newHp < 1) m_score.onBuildingDestroyed(unit->id() == m_lobbyUnit);
    // Repairs leave the loot as it is, and a maximum of 0 must not reach the division.
    if (newHp >= oldHp || unit->hp_max() <= 0) return;
    const s_building_info& record = found->second;
    // Loot follows health: a building of 400 hit down to 100 keeps 0.25 of it.
    m_loot.setRemaining(record.id, replayViewHpFraction(*unit, newHp));
    queueStockEffects(this, record, unit->id());
}

void ReplayView::onDefenderHit(cc_engine::cc_unit* unit, int32_t oldHp, int32_t newHp) {
    // Lets through only the blow that fells the hero, so its meat effect is queued once and not
    // for each wound.
    if (oldHp < 1 || newHp > 0) return;
    queueMeatEffect(this, m_sceneView->mapToLayer(unit->position()));
}

float ReplayView::lootFraction(int32_t unitId) const {
    const s_building_info* record = findBuildingLoot(unitId);
    return record ? m_loot.fillOf(record->id, record->kind) : 0;
}

// The pointer leads into m_buildingRecords and must not be kept across a load, which clears the
// map.
const s_building_info* ReplayView::findBuildingLoot(int32_t unitId) const {
    const auto found = m_buildingRecords.find(unitId);
    return found != m_buildingRecords.end() ? &found->second : nullptr;
}

// ---- Farmers' work places: only before the replay started -------------------------------------

bool ReplayView::randomWorkCell(cc_engine::cc_point<int32_t>& point, bool& found) {
    // Once the replay has started no search is made at all. A failed or refused search still fills
    // the point, with the lobby's, but returns false.
    found = !m_started && findRandomWorkCell(m_game, point);
    if (!found) point = m_lobbyPoint;
    return found;
}

void ReplayView::plantPositions(WorkPositions& list, int32_t plantType) {
    if (m_started) {
        list = m_noWorkPositions;
        return;
    }
    // Gives the caller a list of its own before anything is pushed, so the shared
    // m_noWorkPositions stays empty.
    freshWorkPositions(list);
    for (const auto& [unitId, plant] : m_groundItemRecords) {
        const GroundItemInfo* row = GroundItemData::instance()->find(plant.kind);
        const cc_engine::cc_unit* unit = m_game.map().find_unit(unitId);
        // Plants without a data row, or whose unit has left the map, offer no work place.
        if (row && unit && row->type == plantType) list->push_back(originWorkPoint(*unit));
    }
}

void ReplayView::treasurePositions(WorkPositions& list) {
    // A replay offers no treasure to work at, before the start or after it.
    list = m_noWorkPositions;
}

void ReplayView::animalPositions(WorkPositions& list) {
    if (m_started) {
        list = m_noWorkPositions;
        return;
    }
    freshWorkPositions(list);
    // Every animal still on the map counts, whatever its kind, unlike the plants, which are picked
    // by type.
    for (const auto& [unitId, animal] : m_animalRecords)
        if (const cc_engine::cc_unit* unit = m_game.map().find_unit(unitId))
            list->push_back(originWorkPoint(*unit));
}
