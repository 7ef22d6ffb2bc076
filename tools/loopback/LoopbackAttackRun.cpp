/*
 * Replays a recorded attack on a fresh simulated world and reports what it destroyed and looted.
 * The constructor fills the world from the village's lists; the run then alternates between
 * putting down the summary's entries for the current tick and stepping the game. Handlers on the
 * units' hp signals keep the destruction count and the remaining share of each loot record up to
 * date, and the outcome is summed from those after the last step. The rules handed out at the end
 * wrap this run and lookups in the game's data tables.
 */
#include "tools/loopback/LoopbackAttackRun.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game/data/BuildingData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/InstanceData.h"
#include "game/data/LootRules.h"
#include "game/data/SoldierData.h"
#include "game/data/s_building_info.h"
#include "game/data/s_plant_data.h"
#include "game/data/tagAnimal.h"
#include "game/foundation/NetReader.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_kinds.h"
#include "game/sim/cc_unit_signals.h"

namespace {

// The sides of a fight, and the neutral team of what stands in the village without fighting.
constexpr int32_t kAttackers = 1;
constexpr int32_t kDefenders = 2;
constexpr int32_t kNeutrals = 4;
constexpr int16_t kLobbyKind = 1;
constexpr int16_t kWorkshopKind = 11;
// The last tick of a fight: 180 s of 30 ms steps.
constexpr int32_t kLastFightTick = 6000;
// The heroes that take half as much again of one resource.
constexpr int32_t kGoldBonusHero = 14;
constexpr int32_t kWoodBonusHero = 51;
constexpr int32_t kNoBuff = -1;
// Where the loot rules read a hero's quality and level in its 42-byte record.
constexpr size_t kQualityAt = 2, kLevelAt = 4;
// The hero part's slots of the items the guarding heroes carry: three of 10 bytes from 8.
constexpr size_t kLoopSlots = 3, kLoopSlotsAt = 8, kLoopSlotBytes = 10;

// An item a guarding hero carries: the hero's type, the item and its count.
struct LoopItem {
    int16_t heroType = 0;
    int32_t item = 0;
    int32_t count = 0;
};

// The items of the hero part's slots that name a hero, in slot order.
std::vector<LoopItem> readLoopItems(const Bytes& heroPart) {
    const NetReader r(heroPart.data(), heroPart.size());
    std::vector<LoopItem> items;
    for (size_t slot = 0; slot < kLoopSlots; ++slot) {
        const size_t at = kLoopSlotsAt + slot * kLoopSlotBytes;
        LoopItem item;
        if (!r.i16At(at, item.heroType) || !r.i32At(at + 2, item.item) ||
            !r.i32At(at + 6, item.count))
            break;
        if (item.heroType != 0) items.push_back(item);
    }
    return items;
}

// The truncated share of an amount that has been taken, as the battle screens count it.
uint32_t takenOf(uint32_t lootable, float remaining) {
    // With half of the hp remaining, 333 lootable gives 166.5 and so 166.
    return static_cast<uint32_t>((1.0f - remaining) * static_cast<float>(lootable));
}

// The records of a list message (count at 8, records from 12), as many as it holds whole.
template <class Record>
std::vector<Record> readList(const Bytes& list, size_t recordBytes) {
    const NetReader r(list.data(), list.size());
    std::vector<Record> records;
    uint32_t count = 0;
    // The count is only an upper bound: the first record that fails to read ends the list, so a
    // count larger than the data yields just the records present.
    if (!r.u32At(8, count)) return records;
    for (size_t i = 0; i < count; ++i) {
        Record record;
        if (!record.read(r, 12 + i * recordBytes)) break;
        records.push_back(record);
    }
    return records;
}

// Hp below 0 counts as 0. The caller must have checked that hp_max is above 0, since it is the
// divisor.
float hpFraction(const cc_engine::cc_unit& unit, int32_t hp) {
    return static_cast<float>(std::max(0, hp)) / static_cast<float>(unit.hp_max());
}

// One fight on a world of its own.
class AttackRun {
public:
    AttackRun(const LoopbackAttackVillage& village, const LoopbackSummary& summary,
              int32_t ownLobbyLevel)
        : m_summary(summary),
          m_instance(village.instance),
          m_loopItems(readLoopItems(village.heroes)),
          m_game(CombatUnitData::instance(), true) {
        const auto buildings =
            readList<s_building_info>(village.buildings, s_building_info::kBytes);
        std::map<uint32_t, s_building_info> byId;
        for (const s_building_info& b : buildings) byId.emplace(b.id, b);
        // The factor has to be known before the buildings are placed, because each building's loot
        // record is made with it.
        m_factor = levelGapFactor(byId, ownLobbyLevel);
        placeBuildings(buildings);
        CombatUnitData* units = CombatUnitData::instance();
        for (const s_plant_data& plant :
             readList<s_plant_data>(village.plants, s_plant_data::kBytes))
            if (plant.present != 0 && plant.cell != -1)
                place(kNeutrals, units->groundItemUnitId(plant.kind), plant.cell, false);
        // An animal's hunt value is used as its cell, and -1 leaves it out. The worker is
        // dispatched only for an animal that could be placed.
        for (const tagAnimal& animal : readList<tagAnimal>(village.animals, tagAnimal::kBytes))
            if (animal.empty == 0 && animal.hunt != -1)
                if (cc_engine::cc_unit* unit =
                        place(kNeutrals, units->animalBodyUnitId(animal.kind), animal.hunt, false))
                    m_game.dispatch_worker(unit, 2, true);
    }

    // Steps the world up to the summary's end tick, clamped to 0 through 6000, or stops sooner
    // when no defenders are left alive. It is meant for one call per object, since the world and
    // the tallies are not reset.
    LoopbackAttackOutcome run(int32_t endTick) {
        const int32_t last = std::clamp(endTick, 0, kLastFightTick);
        while (tick() < last && m_game.count_alive(kDefenders, true) > 0) {
            // The workers and farmers are settled once, before the first deployment and the first
            // step. With an end tick of 0 the loop is not entered and this does not happen.
            if (tick() == 0) {
                m_game.speed_up_workers();
                m_game.speed_up_farmers();
                m_game.stop_farmers();
                m_game.send_busy_workers_home();
            }
            // Entries go down before the step, so those of tick 0 take part from the first step.
            // An entry whose tick equals the end tick is not put down, as the loop has ended by
            // then.
            deploy();
            m_game.tick();
        }
        LoopbackAttackOutcome outcome;
        outcome.endTick = tick();
        outcome.checksum = m_game.checksum();
        // The division truncates: 7 of 9 counted buildings make 77 percent. A village with nothing
        // to count gives 0 instead of dividing by zero.
        outcome.percent = m_counted > 0 ? m_destroyed * 100 / m_counted : 0;
        // 49 percent gives no star, 50 to 99 one and 100 two; the fallen lobby adds one, so the
        // most is three.
        outcome.stars = outcome.percent / 50 + (m_lobbyDestroyed ? 1 : 0);
        uint32_t taken[3] = {0, 0, 0};
        uint32_t yielded[3] = {0, 0, 0};
        // Each building's share is truncated on its own before it is added, so the total can be
        // lower than truncating the sum once.
        for (const auto& [id, loot] : m_buildings) {
            taken[0] += takenOf(loot.gold, loot.ratio);
            taken[1] += takenOf(loot.wood, loot.ratio);
            taken[2] += takenOf(loot.meat, loot.ratio);
            yielded[0] += loot.gold;
            yielded[1] += loot.wood;
            yielded[2] += loot.meat;
        }
        // What is left concerns the buildings alone. It has to be computed before the guards' meat
        // and the bonuses come in, which the buildings never held and which would otherwise be
        // subtracted from their yield.
        outcome.goldLeft = yielded[0] - taken[0];
        outcome.woodLeft = yielded[1] - taken[1];
        outcome.meatLeft = yielded[2] - taken[2];
        for (const auto& [type, loot] : m_heroes) taken[2] += takenOf(loot.meat, loot.ratio);
        // The bonus is half the taken amount, rounded down: 301 becomes 451. It applies once,
        // however many heroes of that type were deployed, and meat has none.
        outcome.gold = taken[0] + (m_deployedHeroes.count(kGoldBonusHero) ? taken[0] / 2 : 0);
        outcome.wood = taken[1] + (m_deployedHeroes.count(kWoodBonusHero) ? taken[1] / 2 : 0);
        outcome.meat = taken[2];
        outcome.items = m_items;
        return outcome;
    }

private:
    int32_t tick() const { return m_game.map().tick(); }

    // Cells count row by row: on a grid 40 wide, cell 85 is x 5, y 2. A cell outside the grid, -1
    // included, gives null, and callers must also expect null from the game itself.
    cc_engine::cc_unit* place(int32_t team, int32_t info, int64_t cell, bool worker) {
        const int32_t grid = m_game.grid_size();
        if (cell < 0 || cell >= static_cast<int64_t>(grid) * grid) return nullptr;
        const cc_engine::cc_point<int32_t> origin{static_cast<int32_t>(cell % grid),
                                                  static_cast<int32_t>(cell / grid)};
        return m_game.place_building(team, info, origin, worker);
    }

    void placeBuildings(const std::vector<s_building_info>& buildings) {
        CombatUnitData* units = CombatUnitData::instance();
        bool lobbyPlaced = false;
        for (const s_building_info& record : buildings) {
            // Buildings that take no part in combat stand as neutrals, which keeps them out of the
            // destruction percent and out of the test that ends the fight.
            const int32_t team = BuildingData::instance()->inCombat(record.kind, record.level)
                                     ? kDefenders
                                     : kNeutrals;
            cc_engine::cc_unit* unit =
                place(team, units->buildingUnitId(record.kind, record.level, record.variant),
                      record.cell, record.kind == kWorkshopKind);
            if (!unit) {
                std::fprintf(stderr, "loopback attack run: building %u cannot stand; left out\n",
                             record.id);
                continue;
            }
            // The record is made before walls and neutrals are skipped, so whatever they yield
            // enters the totals. Without a handler, their remaining share is not changed by the
            // fight.
            buildingLootRecord(m_buildings[record.id], record, m_instance, m_factor);
            if (record.upgrading()) m_game.assign_worker(unit, true);
            if (team != kDefenders || unit->info().type == cc_engine::kUnitKindWall) continue;
            ++m_counted;
            // Only the first lobby in the list can earn the lobby star.
            const bool lobby = record.kind == kLobbyKind && !lobbyPlaced;
            lobbyPlaced = lobbyPlaced || record.kind == kLobbyKind;
            const uint32_t id = record.id;
            // The handler holds this object's address, so the run must stay where it was
            // constructed for as long as the world steps.
            unit->signals().hp_changed.connect(
                [this, unit, id, lobby](int32_t oldHp, int32_t newHp) {
                    // Only the crossing from above 0 to below 1 counts: 5 to 0 adds one, a further
                    // hit from 0 to -3 adds nothing.
                    if (oldHp > 0 && newHp < 1) {
                        ++m_destroyed;
                        m_lobbyDestroyed = m_lobbyDestroyed || lobby;
                    }
                    // Only a loss of hp updates the share, so after a repair it stays at the value
                    // of the last loss until the next hit.
                    if (newHp < oldHp && unit->hp_max() > 0)
                        m_buildings[id].ratio = hpFraction(*unit, newHp);
                });
        }
    }

    // The summary's entries of the current tick: guarding heroes, soldiers, then the attacker's
    // heroes, as the replay puts them down.
    void deploy() {
        const int32_t now = tick();
        CombatUnitData* units = CombatUnitData::instance();
        // Entries are matched by equal tick, so the summary's lists need not be sorted, and an
        // entry with a negative tick is not put down.
        for (const LoopbackSummary::Hero& hero : m_summary.heroes)
            if (hero.tick == now && hero.defender != 0) guard(hero);
        for (const LoopbackSummary::Soldier& soldier : m_summary.soldiers)
            if (soldier.tick == now)
                m_game.create_unit(kAttackers, units->soldierUnitId(soldier.type, soldier.level),
                                   {soldier.x, soldier.y});
        for (const LoopbackSummary::Hero& hero : m_summary.heroes) {
            if (hero.tick != now || hero.defender != 0) continue;
            const int32_t info =
                units->heroUnitId(hero.type, hero.quality, hero.level, hero.elite != 0,
                                  hero.damagePercent, hero.hpPercent);
            // A hero without unit data, or one the game does not create, is not recorded as
            // deployed: it brings no buff, no loot bonus and no claim to the guards' items.
            if (!units->unitInfo(info) || !m_game.create_unit(kAttackers, info, {hero.x, hero.y}))
                continue;
            m_deployedHeroes.insert(hero.type);
            if (hero.buffId != kNoBuff) m_game.map().add_global_buff(kAttackers, hero.buffId);
        }
    }

    void guard(const LoopbackSummary::Hero& hero) {
        CombatUnitData* units = CombatUnitData::instance();
        const int32_t info = units->heroUnitId(hero.type, hero.quality, hero.level, hero.elite != 0,
                                               hero.damagePercent, hero.hpPercent);
        cc_engine::cc_unit* unit =
            units->unitInfo(info) ? m_game.place_hero(info, {hero.x, hero.y}) : nullptr;
        if (!unit) return;
        if (hero.buffId != kNoBuff) m_game.map().add_global_buff(kDefenders, hero.buffId);
        // Loot is kept by hero type. A second guard of the same type still stands and brings its
        // buff, but gets no record or handler, so its meat and items are not counted twice.
        if (m_heroes.count(hero.type)) return;
        // Only the quality and level are filled in; the rest of the record stays zero.
        std::array<uint8_t, HeroLootRecord::kHeroBytes> bytes{};
        bytes[kQualityAt] = static_cast<uint8_t>(hero.quality);
        bytes[kLevelAt] = static_cast<uint8_t>(hero.level);
        heroLootRecord(m_heroes[hero.type], bytes, m_instance);
        const int32_t type = hero.type;
        unit->signals().hp_changed.connect([this, type](int32_t oldHp, int32_t newHp) {
            // A guard's meat is all or nothing: while it is merely wounded the share stays 1 and
            // nothing is taken, and its fall sets it to 0, which takes everything.
            if (newHp < oldHp) m_heroes[type].ratio = newHp <= 0 ? 0.0f : 1.0f;
            if (oldHp > 0 && newHp < 1) fallen(type);
        });
    }

    // A guarding hero fell: the items it carries are taken, as the battle screen takes them,
    // when a hero of the attacker's is on the field.
    void fallen(int32_t type) {
        // The set only grows, so an attacking hero that was deployed and has since fallen still
        // counts.
        if (m_deployedHeroes.empty()) return;
        for (const LoopItem& item : m_loopItems)
            if (item.heroType == type) m_items.emplace_back(item.item, item.count);
    }

    // Held by reference, so the summary must outlive the run.
    const LoopbackSummary& m_summary;
    const bool m_instance;  // the village yields all its buildings hold, its guards nothing
    const std::vector<LoopItem> m_loopItems;
    std::vector<std::pair<int32_t, int32_t>> m_items;  // taken from the fallen guards
    cc_engine::cc_game m_game;
    float m_factor = 1.0f;
    // Keyed by building id, with the share that remains of each; the hp handlers write it and the
    // outcome reads it.
    std::map<uint32_t, BuildingLootRecord> m_buildings;
    std::map<int32_t, HeroLootRecord> m_heroes;
    std::set<int32_t> m_deployedHeroes;
    // The buildings that make up the percent: placed defenders other than walls.
    int32_t m_counted = 0;
    int32_t m_destroyed = 0;
    bool m_lobbyDestroyed = false;
};

}  // namespace

// The functions capture nothing and can be copied freely; each attack builds its own world, so no
// tallies carry over from one fight to the next.
LoopbackAttackRules loopbackGameAttackRules() {
    LoopbackAttackRules rules;
    rules.runAttack = [](const LoopbackAttackVillage& village, const LoopbackSummary& summary,
                         int32_t ownLobbyLevel) {
        AttackRun run(village, summary, ownLobbyLevel);
        return run.run(summary.endTick);
    };
    rules.capacity = [](int16_t kind, int16_t level) {
        return BuildingData::instance()->maxReserve(kind, level);
    };
    rules.dispatchPrice = [](int32_t type, int32_t level) {
        return SoldierData::instance()->levelCost(type, level);
    };
    rules.stage = [](int32_t instanceId) -> std::optional<LoopbackStageRow> {
        const InstanceData* table = InstanceData::instance();
        const InstanceRow* row = table->findInstance(instanceId);
        if (!row || row->isYinglingdian) return std::nullopt;
        LoopbackStageRow stage{row->gold, row->wood, row->meat, {}};
        for (const InstanceArmyEntry& entry : row->army)
            stage.soldierLevels.emplace(entry.slot, entry.level);
        stage.hunt = row->isMeatHill;
        // The game keeps the progress of the ids from 1 to the table's count of rows.
        stage.tracked = instanceId >= 1 && instanceId <= table->instanceCount();
        return stage;
    };
    rules.hunt = [](int32_t lobbyLevel) {
        const MeatHillRow* hunt = InstanceData::instance()->meatHillFor(lobbyLevel);
        return hunt ? hunt->instanceId : 0;
    };
    return rules;
}
