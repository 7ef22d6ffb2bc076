// What the attacker puts on the field: the army, the map taps that land its troops and the
// soldiers dispatched for gold.
#include "game/battle/CombatView.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/CCTouch.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/CombatRequests.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceData.h"
#include "game/data/PlayerState.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierSlotState.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/SoundManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_signals.h"
#include "game/world/SceneView.h"

namespace {

constexpr int32_t kCombatViewDeployAttackers = 1;
constexpr int32_t kNoAura = -1;
// A deployment lands this many world units or less right and above its cell's corner.
constexpr unsigned kDeployOffsets = 25;
// The energy a hero pays to enter a battle, by kind.
constexpr int32_t kBattleEnergy = 1;
constexpr int32_t kCombatViewDeployMeatHillEnergy = 2;
constexpr int32_t kCombatViewDeployYinglingdianEnergy = 3;
// The dispatch sound's filter is the unit record's id in hundreds.
constexpr int32_t kSoundFilterDivisor = 100;

using cc_engine::cc_point;

// Orders heroes with at least 1 energy first, then by higher star level, then by lower type. A
// 2-star hero with energy thus stands before a 5-star hero without any. The amount of energy
// beyond 1 makes no difference.
bool energyFirst(const ArmyEntry& a, const ArmyEntry& b) {
    const tagHero& x = a.hero();
    const tagHero& y = b.hero();
    const bool xReady = x.energy >= 1, yReady = y.energy >= 1;
    if (xReady != yReady) return xReady;
    if (x.starLevel != y.starLevel) return x.starLevel > y.starLevel;
    return x.type < y.type;
}

// Whole division groups the records: ids 1200 to 1299 all give the filter "12".
void playDispatch(int32_t info) {
    SoundManager::instance()->play("dispatch", std::to_string(info / kSoundFilterDivisor));
}

void warn(const char* key) {
    GameEventBus::instance()->post(NoticeTextEvent(key, 0));
}

}  // namespace

// Starts the attack's bookkeeping afresh: selection, camp space, gold spent, heroes landed and
// loot all go back to their initial values before the entries are built.
void CombatView::buildArmy() {
    m_army.clear();
    selectedEntry = -1;
    selectedDispatch = -1;
    m_dispatchGold = 0;
    m_campUsed = 0;
    m_campCapacity = PlayerState::instance()->soldierCapacity();
    m_heroLimit = heroLimitInBattle(PlayerState::instance()->lobbyLevel());
    m_heroesDeployed = 0;
    m_deployedHeroTypes.clear();
    m_lootedItems.clear();
    for (const auto& [type, hero] : HeroManager::instance()->heroes()) {
        ArmyEntry entry;
        // The entry holds its own copy of the hero. For an instance the revival is cleared in that
        // copy alone; the hero kept by HeroManager still has its times.
        tagHero copy = hero;
        if (m_opponent.isInstance) {
            copy.reviveStart = tagDWORDTime();
            copy.reviveSeconds = 0;
        }
        entry.unit = copy;
        entry.count = 1;
        m_army.push_back(entry);
    }
    std::stable_sort(m_army.begin(), m_army.end(), energyFirst);
    // Added after the sort, so the instance's troops follow all heroes and keep the order of their
    // row. The sort reads every entry as a hero and could not take them.
    if (m_opponent.isInstance) addInstanceTroops();
}

// Soldiers that the instance itself provides. They are ordinary army entries, so deployEntry lands
// them without camp space or gold.
void CombatView::addInstanceTroops() {
    const InstanceRow* row = InstanceData::instance()->findInstance(m_opponent.instanceId);
    if (!row) {
        CCLog("CombatView: instance %d has no row; no troops of its own", m_opponent.instanceId);
        return;
    }
    for (const InstanceArmyEntry& troop : row->army) {
        if (troop.count <= 0) continue;
        ArmyEntry entry;
        entry.unit = ArmyEntry::Soldier{0, static_cast<int16_t>(troop.slot),
                                        static_cast<int16_t>(troop.level)};
        entry.count = troop.count;
        m_army.push_back(entry);
    }
}

// Heroes count only up to the battle's limit. With a limit of 3, 5 heroes in the army, 2 already
// landed and 10 soldiers left, the result is 3 - 2 + 10 = 11. Soldiers dispatched for gold are not
// part of the sum.
int32_t CombatView::deploymentsLeft() const {
    int32_t heroes = 0, soldiers = 0;
    for (const ArmyEntry& entry : m_army) {
        if (entry.isHero())
            ++heroes;
        else
            soldiers += entry.count;
    }
    return std::min(m_heroLimit, heroes) - m_heroesDeployed + soldiers;
}

// A cell must pass the simulation's own rule and must also be absent from this battle's list of
// closed cells.
bool CombatView::isDeployable(cc_point<int32_t> cell) const {
    if (!cc_engine::cc_game::is_deploy_cell(cell)) return false;
    return std::none_of(m_noDeployCells.begin(), m_noDeployCells.end(),
                        [&](const RegionCell& c) { return c.x == cell.x && c.y == cell.y; });
}

// Turns a tap into a landing point and passes it to the selected dispatch soldier or army entry.
// Taps are ignored once the fight is over or while the connection notice is up; a tap on a
// forbidden cell flashes the region instead.
void CombatView::deploy(CCTouch* touch) {
    if ((m_phase != kPreparing && m_phase != kFighting) || m_connectionNoticeShown) return;
    cc_point<int32_t> cell =
        cc_engine::cc_game::world_to_cell(m_sceneView->worldToMap(touch->getLocation()));
    if (!isDeployable(cell)) {
        m_sceneView->flashRegion();
        return;
    }
    m_game.nearest_unblocked_cell(cell);
    // The remainder spreads landings inside the cell by 0 to 24 units on each axis; a draw of 1234
    // gives 9. The offset is fixed here, before anything is sent, so the world, the server and the
    // record all get the same point.
    const unsigned r1 = static_cast<unsigned>(std::rand());
    const unsigned r2 = static_cast<unsigned>(std::rand());
    cc_point<int32_t> point = cc_engine::cc_game::cell_to_world(cell);
    point.x += static_cast<int32_t>(r1 % kDeployOffsets);
    point.y += static_cast<int32_t>(r2 % kDeployOffsets);
    // An instance allows no dispatch for gold, so there a tap goes to the army entry whatever
    // selectedDispatch holds.
    if (!m_opponent.isInstance && selectedDispatch != -1)
        deployDispatch(point);
    else
        deployEntry(point);
}

// Puts one attacking unit into the world and returns null if the world refuses it; callers must
// then send and record nothing.
cc_engine::cc_unit* CombatView::land(int32_t info, cc_point<int32_t> point) {
    if (m_phase == kPreparing) {
        // The fight starts before the unit is created, so the restart in setState is over when the
        // unit arrives and the tick read for the request afterwards is one of the fight's.
        startFight();
        SoundManager::instance()->play("combat_music", "");
    }
    cc_engine::cc_unit* unit = m_game.create_unit(kCombatViewDeployAttackers, info, point);
    if (!unit)
        CCLog("CombatView: the world refused unit record %d at (%d, %d)", info, point.x, point.y);
    return unit;
}

// Reports and records one landed soldier with the same tick and point. The server is told the
// soldier type, whereas the record keeps the unit record's id.
void CombatView::sendSoldier(int32_t soldierType, int32_t info, cc_point<int32_t> point) {
    const int32_t tick = m_game.map().tick();
    CombatRequests::sendSoldierDeployment(soldierType, point.x, point.y, tick);
    m_record.soldierDispatches.push_back({tick, point, info});
}

void CombatView::deployDispatch(cc_point<int32_t> point) {
    const int32_t type = selectedDispatch;
    // Asked with notices on, so this tap tells the player when room or gold has run out.
    if (dispatchableCount(type, true) <= 0) return;
    const int32_t info = CombatUnitData::instance()->soldierUnitId(
        type, SoldierUpManager::instance()->soldierLevel(type));
    if (!CombatUnitData::instance()->unitInfo(info)) {
        CCLog("CombatView: dispatch soldier %d has no unit record; nothing lands", type);
        return;
    }
    // Payment follows the landing, so a refused unit costs neither camp space nor gold.
    cc_engine::cc_unit* unit = land(info, point);
    if (!unit) return;
    sendSoldier(type, info, point);
    chargeDispatch(type);
    playDispatch(info);
    playSendEffect(unit);
}

void CombatView::deployEntry(cc_point<int32_t> point) {
    // No selection is -1; the upper bound guards against an index left from a longer army.
    if (selectedEntry < 0 || static_cast<size_t>(selectedEntry) >= m_army.size()) return;
    ArmyEntry& entry = m_army[static_cast<size_t>(selectedEntry)];
    // Heroes have a second limit beside their own count: a hero that has not been landed is still
    // refused when the battle's hero limit is reached.
    if (entry.count < 1 || (entry.isHero() && m_heroesDeployed >= m_heroLimit)) return;
    CombatUnitData* units = CombatUnitData::instance();
    int32_t info = -1;
    if (entry.isHero()) {
        const tagHero& hero = entry.hero();
        info = units->heroUnitId(hero.type, hero.quality, hero.starLevel, hero.elite != 0,
                                 hero.yellowDamage, hero.yellowHitPoints);
    } else {
        info = units->soldierUnitId(entry.soldier().type, entry.soldier().level);
    }
    // A unit the world would refuse lands nothing: nothing is spent, sent or recorded.
    if (!units->unitInfo(info)) {
        CCLog("CombatView: army entry %d has no unit record; nothing lands", selectedEntry);
        return;
    }
    --entry.count;
    if (entry.isHero()) {
        deployHero(entry, info, point);
        return;
    }
    cc_engine::cc_unit* unit = land(info, point);
    if (!unit) return;
    sendSoldier(entry.soldier().type, info, point);
    playDispatch(info);
    playSendEffect(unit);
}

// Lands a hero and does what soldiers do not need: the army aura, the watch on its death, the
// energy payment and the skill icon.
void CombatView::deployHero(ArmyEntry& entry, int32_t info, cc_point<int32_t> point) {
    // A copy: the energy change below posts an event that rewrites the entry.
    const tagHero hero = entry.hero();
    ++m_heroesDeployed;
    cc_engine::cc_unit* unit = land(info, point);
    if (!unit) return;
    if (hero.skill != kNoAura) m_game.map().add_global_buff(kCombatViewDeployAttackers, hero.skill);
    m_deployedHeroTypes.push_back(hero.type);
    // The handler keeps the hero's type instead of a reference to the entry, so it stays valid
    // when m_army is rebuilt and looks the entry up anew.
    const int32_t type = hero.type;
    unit->signals().hp_changed.connect(
        [this, type](int32_t oldHp, int32_t newHp) { onHeroHpChanged(type, oldHp, newHp); });
    const int32_t tick = m_game.map().tick();
    CombatRequests::sendHeroDeployment(hero.type, point.x, point.y, tick);
    // The record takes the copy made at the top, so it holds the hero's energy from before the
    // payment below.
    m_record.heroDispatches.push_back({tick, point, hero});

    int32_t energy = 0;
    // An ordinary battle costs 1 energy and a contest nothing. An instance costs nothing unless
    // its row carries one of the two marks, for 2 or 3; with both set, the later test wins and the
    // price is 3.
    if (!m_opponent.isInstance && !m_opponent.isContest) {
        energy = kBattleEnergy;
    } else if (m_opponent.isInstance) {
        const InstanceRow* row = InstanceData::instance()->findInstance(m_opponent.instanceId);
        if (row && row->isMeatHill) energy = kCombatViewDeployMeatHillEnergy;
        if (row && row->isYinglingdian) energy = kCombatViewDeployYinglingdianEnergy;
    }
    if (energy != 0) HeroManager::instance()->addEnergy(hero.type, -energy);
    playDispatch(info);
    showHeroSkillIcon(hero.type);
}

void CombatView::onHeroHpChanged(int32_t heroType, int32_t oldHp, int32_t newHp) {
    // Reacts just to the step from alive to dead: 40 to 0 marks the entry, while 40 to 10 or 0 to
    // 0 changes nothing.
    if (oldHp < 1 || newHp >= 1) return;
    for (ArmyEntry& entry : m_army)
        if (entry.isHero() && entry.hero().type == heroType) entry.dead = 1;
}

// Gold for one soldier at the player's research level, or 0 when there is no usable price, which
// callers must read as not for sale. Levels count from 1, so level 3 reads levels[2].
int32_t CombatView::dispatchPrice(int32_t soldierType) const {
    const SoldierInfo* row = SoldierData::instance()->find(soldierType);
    const int32_t level = SoldierUpManager::instance()->soldierLevel(soldierType);
    if (!row || level < 1 || level > row->levelCount() || row->levels[level - 1].cost <= 0) {
        CCLog("CombatView: soldier type %d at research level %d has no price; not dispatched",
              soldierType, level);
        return 0;
    }
    return row->levels[static_cast<size_t>(level - 1)].cost;
}

// How many soldiers of a type can still be dispatched, the smaller of what the camp holds and what
// the gold buys. With 50 spaces, 38 used, 5 per soldier, 500 gold and a price of 400, room is 12 /
// 5 = 2, gold buys 1, and the result is 1.
int32_t CombatView::dispatchableCount(int32_t soldierType, bool notify) const {
    // Types are unlocked in order from 0, so the number unlocked is also the first locked type.
    if (soldierType < 0 || soldierType >= SoldierSlotState::instance()->unlockedCount()) return 0;
    const SoldierInfo* row = SoldierData::instance()->find(soldierType);
    if (!row || row->weight <= 0) {
        CCLog("CombatView: soldier type %d has no housing space; not dispatched", soldierType);
        return 0;
    }
    const int32_t space = row->weight;
    if (m_campCapacity == 0 || m_campCapacity - m_campUsed < space) {
        if (notify) warn("camp_cost_out");
        return 0;
    }
    const int32_t room = (m_campCapacity - m_campUsed) / space;
    // A contest charges no gold, so camp space alone sets the number and no price is needed.
    if (m_opponent.isContest) return room;
    const int32_t price = dispatchPrice(soldierType);
    if (price <= 0) return 0;
    const int64_t gold = availableResource(BattleLoot::kGold);
    // The quotient is capped in 64 bits before the cast, so a large store of gold cannot overflow
    // the result.
    if (gold >= price) return static_cast<int32_t>(std::min<int64_t>(gold / price, room));
    if (notify) warn("money_cost_out");
    return 0;
}

void CombatView::chargeDispatch(int32_t soldierType) {
    // Must run before the amounts change, since it asks whether one more soldier still fits. A
    // positive answer also proves that the type has a row, which the next line uses without a
    // test.
    if (dispatchableCount(soldierType, false) <= 0)
        CC_TRAP("a dispatch soldier charged without room or gold");
    m_campUsed += SoldierData::instance()->find(soldierType)->weight;
    if (!m_opponent.isContest) m_dispatchGold += dispatchPrice(soldierType);
}
