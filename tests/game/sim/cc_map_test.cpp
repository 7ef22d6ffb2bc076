/*
 * Drives a map through small worlds and checks what it keeps in step with its units: blocked grid
 * cells, the lists by kind, team-wide buffs, bullets and the checksum. Each test builds its own
 * world, adds units by id, team, record and position, then calls the map directly or steps it tick
 * by tick. Slots on the map, unit and bullet signals log what happened, so the order of events is
 * checked as well as the final state. Many expected values are exact, since the order of cells,
 * units and checksum bytes is part of the behaviour held fixed here.
 */
#include "game/sim/cc_map.h"

#include <algorithm>
#include <csignal>
#include <memory>

#include <gtest/gtest.h>

#include "game/sim/cc_bullet.h"
#include "game/sim/cc_bullet_signals.h"
#include "game/sim/cc_global_buff.h"
#include "game/sim/cc_map_signals.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;

namespace {

using cell_list = std::vector<cc_point<int32_t>>;

// Scans the whole grid row by row, so the result comes out ordered by y, then x. Along the way it
// expects each blocked cell to name the given unit as its occupant, so it suits worlds where just
// one unit blocks. With a null unit the callers expect an empty list.
cell_list blocked_cells(const cc_map& map, const cc_unit* by) {
    cell_list cells;
    for (int32_t y = 0; y < kFineGridSize; ++y)
        for (int32_t x = 0; x < kFineGridSize; ++x) {
            const cc_map_cell* cell = map.cell_at({x, y});
            if (cell->blocked) {
                EXPECT_EQ(by, cell->occupant) << x << "," << y;
                cells.push_back({x, y});
            }
        }
    return cells;
}

// Puts a list into the row-by-row order of blocked_cells, so that the two can be compared with a
// plain equality. It takes a copy, which leaves the caller's order intact.
cell_list sorted(cell_list cells) {
    std::sort(cells.begin(), cells.end(), [](auto a, auto b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return cells;
}

}  // namespace

TEST(MapFootprint, CellsAUnitBlocksAndTheirOrder) {
    struct Case {
        int32_t info;
        cc_point<int32_t> at;
        cell_list cells;
    };
    // The order inside a footprint counts: the unit's own cell comes first, then the others row by
    // row. The storage covers the 13 cells at most two steps from (40, 40), counting steps along x
    // and y together, so (42, 40) is in and (42, 41) is not.
    const Case cases[] = {
        {fixture_units::kGoldMine, {1025, 1025}, {{41, 41}, {40, 40}, {41, 40}, {40, 41}}},
        {fixture_units::kStorage,
         {1012, 1012},
         {{40, 40},
          {40, 38},
          {39, 39},
          {40, 39},
          {41, 39},
          {38, 40},
          {39, 40},
          {41, 40},
          {42, 40},
          {39, 41},
          {40, 41},
          {41, 41},
          {40, 42}}},
        // At the edge of the world only the cells inside the grid are blocked.
        {fixture_units::kGoldMine, {0, 0}, {{0, 0}}},
    };
    for (const auto& c : cases) {
        // A fresh world for each case keeps the cells of the previous unit out of the scan.
        sim_test_world world;
        cc_unit* unit = world.add(0, kTeamDefender, c.info, c.at);
        EXPECT_EQ(c.cells, unit->footprint_cells()) << c.info;
        EXPECT_TRUE(unit->blocking());
        EXPECT_EQ(sorted(c.cells), blocked_cells(world.map, unit)) << c.info;
    }
}

TEST(MapFootprint, UnitsWithoutBlockMapBlockNothing) {
    sim_test_world world;
    cc_unit* soldier = world.add(0, kTeamAttacker, fixture_units::kSoldier, {1025, 1025});
    EXPECT_FALSE(soldier->blocking());
    EXPECT_EQ(cell_list{}, blocked_cells(world.map, nullptr));
}

// A cell holds one occupant and a flag, not a count of the units over it. The second unit leaves
// the occupant of a shared cell alone when it blocks, but clears the cell when it unblocks, even
// though the first still stands there.
TEST(MapFootprint, FreeingADoublyCoveredCellLeavesItFree) {
    sim_test_world world;
    cc_unit* first = world.add(0, kTeamDefender, fixture_units::kStorage, {1012, 1012});
    cc_unit* second = world.add(1, kTeamDefender, fixture_units::kGoldMine, {1060, 1025});
    const cell_list first_cells = first->footprint_cells();
    const cell_list second_cells = second->footprint_cells();
    cell_list shared, second_only;
    for (auto cell : second_cells)
        (std::find(first_cells.begin(), first_cells.end(), cell) != first_cells.end() ? shared : second_only)
            .push_back(cell);
    // Both groups must have members, or the loops below would pass without checking anything.
    ASSERT_FALSE(shared.empty());
    ASSERT_FALSE(second_only.empty());
    for (auto cell : shared) EXPECT_EQ(first, world.map.cell_at(cell)->occupant);  // the first blocked it

    second->unblock_footprint();
    EXPECT_FALSE(second->blocking());
    for (auto cell : shared) {
        EXPECT_EQ(0, world.map.cell_at(cell)->blocked);
        EXPECT_EQ(nullptr, world.map.cell_at(cell)->occupant);
    }
    for (auto cell : first_cells) {
        // The first unit keeps just the cells that the second did not cover.
        const bool first_only = std::find(shared.begin(), shared.end(), cell) == shared.end();
        EXPECT_EQ(first_only ? 1 : 0, world.map.cell_at(cell)->blocked) << cell.x << "," << cell.y;
    }
    second->unblock_footprint();  // not blocking any more: nothing
    second->block_footprint();
    // The shared cells were free again, so this time the second unit becomes their occupant,
    // although the first one's footprint covers them too.
    for (auto cell : second_cells) EXPECT_EQ(second, world.map.cell_at(cell)->occupant);
}

// The valid coordinates run from 0 to 87 on both axes, so each of these cells is out of range on
// at least one of them.
TEST(MapFootprint, CellsOutsideTheGridAreNeverTouched) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamDefender, fixture_units::kGoldMine, {500, 500});
    for (cc_point<int32_t> cell : {cc_point<int32_t>{-1, 0}, {0, 88}, {88, 87}, {3, -5}})
        world.map.set_cell_blocked(cell, true, unit);
    EXPECT_EQ(nullptr, world.map.cell_at({88, 0}));
    // A stray write would carry this same unit as occupant and pass the check inside
    // blocked_cells, so it is the count that would reveal it.
    EXPECT_EQ(unit->footprint_cells().size(), blocked_cells(world.map, unit).size());
}

TEST(MapRegistry, KindListsAndActingUnitsFollowTheRecords) {
    // Declared before the world, so it is destroyed after it and the slot's reference stays valid
    // as long as the map exists.
    std::vector<int32_t> removed;
    sim_test_world world;
    cc_unit* tower = world.add(0, kTeamDefender, fixture_units::kTower, {1000, 1000});
    cc_unit* mine = world.add(1, kTeamDefender, fixture_units::kGoldMine, {500, 500});
    cc_unit* soldier = world.add(2, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    cc_unit* animal = world.add(3, kTeamNeutral, fixture_units::kAnimal, {200, 200});
    cc_unit* odd = world.add(4, kTeamDefender, fixture_units::kUnknownKind, {300, 300});
    // The mine is on the map and in its kind list but is not an acting unit, while the unit of
    // unknown kind is one.
    EXPECT_EQ((std::vector<cc_unit*>{tower, soldier, animal, odd}), world.map.acting_units());
    EXPECT_EQ(std::vector<cc_unit*>{tower}, world.map.kind_units(1));
    EXPECT_EQ(std::vector<cc_unit*>{mine}, world.map.kind_units(2));
    EXPECT_EQ(std::vector<cc_unit*>{soldier}, world.map.kind_units(4));
    EXPECT_EQ(std::vector<cc_unit*>{animal}, world.map.kind_units(6));
    EXPECT_EQ(&world.map, odd->map());
    EXPECT_EQ(mine, world.map.find_unit(1));
    EXPECT_EQ(nullptr, world.map.find_unit(5));

    world.map.signals().unit_removed.connect([&](int32_t, cc_unit* unit) { removed.push_back(unit->id()); });
    // Removal hands ownership back to the caller. Holding the result keeps the tower alive, so the
    // raw pointer can still be read below.
    const std::unique_ptr<cc_unit> taken = world.map.remove_unit(tower);
    EXPECT_EQ(tower, taken.get());
    EXPECT_EQ(std::vector<int32_t>{0}, removed);
    EXPECT_EQ(nullptr, tower->map());
    EXPECT_FALSE(tower->blocking());
    EXPECT_EQ(nullptr, world.map.find_unit(0));
    EXPECT_TRUE(world.map.kind_units(1).empty());
    EXPECT_EQ((std::vector<cc_unit*>{soldier, animal, odd}), world.map.acting_units());
}

// The map owns its units: a second unit under a taken id would be lost, so it is a trap that
// names the place and the reason.
TEST(MapRegistryDeathTest, AUnitUnderAnIdAlreadyOnTheMapIsATrap) {
    sim_test_world world;
    world.add(5, kTeamDefender, fixture_units::kTower, {1000, 1000});
    // The statement runs in a child process, so the trap does not end the test run and the
    // parent's world is unchanged. The second unit differs in team and record: the id alone makes
    // the clash.
    EXPECT_EXIT(world.add(5, kTeamAttacker, fixture_units::kSoldier, {100, 100}), ::testing::KilledBySignal(SIGILL),
                "cc_map\\.cpp:[0-9]+: a unit of this id is on the map already");
    // Adding and removing a unit of its own works on the second map. The trap comes from the last
    // call, whose unit belongs to the first map.
    EXPECT_EXIT(
        {
            cc_map other(&world.data, true);
            auto stranger = std::make_unique<cc_unit>(6, kTeamDefender, world.data.unit_info(fixture_units::kTower));
            other.remove_unit(other.add_unit(std::move(stranger)));
            other.remove_unit(world.map.find_unit(5));
        },
        ::testing::KilledBySignal(SIGILL), "the unit is not on this map");
}

TEST(MapStep, EndOfTickListenersRunOnceAfterTheUnitsPass) {
    sim_test_world world;
    std::vector<std::string> log;
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    unit->set_action(make_action<scripted_action>([&](cc_unit& self) {
        const int32_t tick = self.map()->tick();
        log.push_back("unit " + std::to_string(tick));
        // The listener is connected in the middle of the units' pass of tick 5 and still runs in
        // that same step, after the pass. It does not run again at tick 6, so a listener that
        // wants every tick has to connect anew.
        if (tick == 5)
            self.map()->signals().end_of_tick.connect(
                [&](int32_t at, cc_map*) { log.push_back("listener " + std::to_string(at)); });
    }));
    for (int i = 0; i < 8; ++i) world.map.step();
    EXPECT_EQ((std::vector<std::string>{"unit 0", "unit 1", "unit 2", "unit 3", "unit 4", "unit 5", "listener 5",
                                        "unit 6", "unit 7"}),
              log);
    // The counter moves on after the listeners, which is why the listener still saw 5 and eight
    // steps from 0 end at 8.
    EXPECT_EQ(8, world.map.tick());
}

TEST(MapStep, ASummonAddedDuringTheUnitsPassActsNextTickAndComesFirst) {
    sim_test_world world;
    counting_unit* caster = world.add<counting_unit>(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    counting_unit* other = world.add<counting_unit>(1, kTeamAttacker, fixture_units::kSoldier, {200, 100});
    std::vector<counting_unit*> summons;
    // The summons are added while the map is walking its units, so adding one must not disturb the
    // walk in progress.
    caster->set_action(make_action<scripted_action>([&](cc_unit& self) {
        if (self.map()->tick() == 2 || self.map()->tick() == 4)
            summons.push_back(world.add<counting_unit>(self.map()->next_summon_id(), self.team(),
                                                       fixture_units::kSoldier, self.position()));
    }));
    for (int i = 0; i < 6; ++i) world.map.step();

    ASSERT_EQ(2u, summons.size());
    // Summon ids count downwards from -1000, so the newest summon has the lowest id and sorts
    // ahead of the older one and of the ordinary units.
    EXPECT_EQ(-1000, summons[0]->id());
    EXPECT_EQ(-1001, summons[1]->id());
    // Summoned at tick 2, it first acts at tick 3; the one from tick 4 has only tick 5 left.
    EXPECT_EQ((std::vector<int32_t>{3, 4, 5}), summons[0]->ticks);
    EXPECT_EQ(std::vector<int32_t>{5}, summons[1]->ticks);
    // Units that slip in ahead of this one make it neither miss a tick nor act twice in one.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4, 5}), other->ticks);

    // Every walk in id order, as the checksum and the death sweep take it, meets them first.
    std::vector<int32_t> order;
    for (const auto& entry : world.map.units()) order.push_back(entry.first);
    EXPECT_EQ((std::vector<int32_t>{-1001, -1000, 0, 1}), order);
    recording_checksum whole, first;
    world.map.checksum(whole);
    summons[1]->checksum(first);
    summons[0]->checksum(first);
    // Guards the comparison below, which reads as many bytes from the whole as the two summons
    // fed.
    ASSERT_LT(first.fed.size(), whole.fed.size());
    EXPECT_TRUE(std::equal(first.fed.begin(), first.fed.end(), whole.fed.begin()));
}

// Death frees the footprint and raises the repath flag at once, but the actions are cancelled only
// in the next step, which also lowers the flag.
TEST(MapStep, ADeadBlockingUnitRepathsEveryAttackerNextStep) {
    sim_test_world world;
    cc_unit* tower = world.add(0, kTeamDefender, fixture_units::kTower, {1000, 1000});
    cc_unit* attacker = world.add(1, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    cc_unit* defender = world.add(2, kTeamDefender, fixture_units::kGuard, {300, 300});
    // Two linked actions, to show that the cancelling reaches the continuation and not just the
    // running action.
    auto chain = [] { return cc_action::then(make_action<think_only_action>(), make_action<think_only_action>()); };
    attacker->set_action(chain());
    defender->set_action(chain());
    // Taken before the step, so the second action can be checked even if the step changes the
    // chain.
    const auto attacker_last = attacker->action()->continuation();

    // The tower has 500 hit points: 499 leave it standing and blocking, and one more kills it.
    tower->take_damage(499, attacker);
    EXPECT_TRUE(tower->blocking());
    EXPECT_FALSE(world.map.repath());
    tower->take_damage(1, attacker);
    EXPECT_FALSE(tower->blocking());
    EXPECT_TRUE(world.map.repath());
    EXPECT_EQ(cell_list{}, blocked_cells(world.map, nullptr));

    world.map.step();
    EXPECT_FALSE(world.map.repath());
    EXPECT_TRUE(attacker->action()->cancelled());
    EXPECT_TRUE(attacker_last->cancelled());
    EXPECT_FALSE(defender->action()->cancelled());
}

TEST(MapGlobalBuffs, AStrongerBuffReplacesAndRescalesAWeakerOneChangesNothing) {
    // Both logs outlive the world, whose unit's slots refer to them.
    std::vector<std::pair<int32_t, int32_t>> hp, hp_max;
    sim_test_world world;
    cc_unit* buffed = world.add(0, kTeamAttacker, fixture_units::kBuffed, {100, 100});
    cc_unit* enemy = world.add(1, kTeamDefender, fixture_units::kBuffed, {200, 100});
    buffed->signals().hp_changed.connect([&](int32_t o, int32_t n) { hp.emplace_back(o, n); });
    buffed->signals().hp_max_changed.connect([&](int32_t o, int32_t n) { hp_max.emplace_back(o, n); });

    world.map.add_global_buff(kTeamAttacker, 1);
    EXPECT_EQ(1200, buffed->hp_max());
    EXPECT_EQ(1200, buffed->hp());
    EXPECT_EQ(1000, enemy->hp());
    // Taken once the buff is in place, so that a repeated buff can be shown to leave no trace in
    // the simulation state.
    const uint32_t with_weaker = world.checksum();

    world.map.add_global_buff(kTeamAttacker, 1);
    EXPECT_EQ(1200, buffed->hp());
    EXPECT_EQ(with_weaker, world.checksum());

    // The old scale is undone before the new one is applied: 1200 goes back to 1000, then becomes
    // 1500. Applied on top, 1.5 would have given 1800.
    world.map.add_global_buff(kTeamAttacker, 2);
    EXPECT_EQ(1500, buffed->hp_max());
    EXPECT_EQ(1500, buffed->hp());
    ASSERT_EQ(1u, world.map.global_buffs().size());
    // The scale is kept in ten-thousandths, so 15000 means 1.5.
    EXPECT_EQ(15000, world.map.global_buffs()[0]->info->mod_value);
    // Undo 1.2, apply 1.5, each signalled.
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{1000, 1200}, {1200, 1000}, {1000, 1500}}), hp);
    // The unit is at full health throughout, so its current and maximum hit points pass through
    // the same pairs.
    EXPECT_EQ(hp, hp_max);

    const uint32_t with_stronger = world.checksum();
    // A weaker buff arriving after a stronger one is dropped: neither the list nor the checksum
    // changes.
    world.map.add_global_buff(kTeamAttacker, 1);
    EXPECT_EQ(1500, buffed->hp());
    EXPECT_EQ(1u, world.map.global_buffs().size());
    EXPECT_EQ(with_stronger, world.checksum());

    // Another type is another buff; units added later get every buff.
    world.map.add_global_buff(kTeamAttacker, 3);
    EXPECT_EQ(200, buffed->attack_damage());
    EXPECT_EQ(2u, world.map.global_buffs().size());
    cc_unit* late = world.add(2, kTeamAttacker, fixture_units::kBuffed, {300, 100});
    EXPECT_EQ(1500, late->hp());
    EXPECT_EQ(200, late->attack_damage());

    // Leaving the map undoes them.
    const std::unique_ptr<cc_unit> taken = world.map.remove_unit(late);
    EXPECT_EQ(1000, late->hp());
    EXPECT_EQ(100, late->attack_damage());
}

// A buff that selects no unit is still recorded for the team, so the list grows to two while the
// hit points stay at 1000.
TEST(MapGlobalBuffs, IndicatorsOutsideTheRangeSelectNobody) {
    sim_test_world world;
    cc_unit* low = world.add(0, kTeamAttacker, fixture_units::kIndicate99, {100, 100});
    cc_unit* high = world.add(1, kTeamAttacker, fixture_units::kIndicate1000, {200, 100});
    world.map.add_global_buff(kTeamAttacker, 4);
    world.map.add_global_buff(kTeamAttacker, 5);
    EXPECT_EQ(1000, low->hp());
    EXPECT_EQ(1000, high->hp());
    EXPECT_EQ(2u, world.map.global_buffs().size());
    world.map.add_global_buff(kTeamAttacker, 12345);  // not in the table: nothing
    EXPECT_EQ(2u, world.map.global_buffs().size());
}

// Leaving the map normally reverses a scale, but from 0 the former 100 cannot be worked back, so
// the value stays 0.
TEST(MapGlobalBuffs, UndoingAZeroScaleLeavesTheValue) {
    sim_test_world world;
    cc_unit* buffed = world.add(0, kTeamAttacker, fixture_units::kBuffed, {100, 100});
    world.map.add_global_buff(kTeamAttacker, 6);
    EXPECT_EQ(0, buffed->attack_damage());
    const std::unique_ptr<cc_unit> taken = world.map.remove_unit(buffed);
    EXPECT_EQ(0, buffed->attack_damage());
}

TEST(MapGlobalBuffs, EnterTheChecksumAfterBulletsAsTeamAndRecord) {
    sim_test_world world;
    world.map.add_global_buff(kTeamDefender, 3);
    recording_checksum fed;
    world.map.checksum(fed);
    // Nine bytes are what a map without units, bullets or buffs feeds, as the count after the
    // reset confirms. What follows them comes from the buff alone.
    const std::vector<unsigned char> tail(fed.fed.begin() + 9, fed.fed.end());
    EXPECT_EQ((std::vector<unsigned char>{2, 0, 0, 0, 0xBD, 2, 0, 0, 1, 0, 0, 0, 0x20, 0x4E, 0, 0}), tail);
    world.map.reset();
    recording_checksum after_reset;
    world.map.checksum(after_reset);
    EXPECT_EQ(9u, after_reset.fed.size());
}

TEST(MapBullets, AShotLeavesAheadOfTheShooterAndLandsOnItsTarget) {
    std::vector<std::string> log;
    // Bullets fly whether or not the battle runs; with it off, the units stand still.
    sim_test_world world(false);
    cc_unit* tower = world.add(0, kTeamDefender, fixture_units::kTower, {1000, 1000});
    cc_unit* soldier = world.add(1, kTeamAttacker, fixture_units::kSoldier, {1300, 1000});
    // The facing is set before firing because the shot starts ahead of the shooter: here 50 units
    // along x, which leaves 250 to the soldier.
    tower->set_facing(64);
    world.map.signals().bullet_added.connect(
        [&](int32_t tick, cc_bullet*) { log.push_back("added " + std::to_string(tick)); });
    world.map.signals().bullet_removed.connect([&](int32_t tick, cc_bullet* bullet) {
        // The bullet can still be read while the removal is being signalled, so the slot can tell
        // an arrival from another ending.
        log.push_back("removed " + std::to_string(tick) + (bullet->arrived() ? " arrived" : ""));
    });

    cc_bullet* bullet = world.map.fire_bullet(*tower, *soldier, 1, 30);
    ASSERT_NE(nullptr, bullet);
    EXPECT_EQ((cc_point<int32_t>{1050, 1000}), bullet->position());
    EXPECT_EQ(soldier->id(), bullet->tracked_id());
    EXPECT_EQ(40, bullet->altitude());
    EXPECT_EQ(0, bullet->end_altitude());
    EXPECT_EQ(kTeamAttacker, bullet->team_filter());
    int moves = 0;
    bullet->signals().moved.connect([&](int32_t, const cc_point<int32_t>&) { ++moves; });

    // 250 units at 9000 thousandths per tick: 27 ticks.
    for (int i = 0; i < 27; ++i) world.map.step();
    EXPECT_EQ(70, soldier->hp());
    // The ticks run from 0 to 26. The first 26 steps each signal a move, and the last one lands
    // the bullet instead.
    EXPECT_EQ(26, moves);
    EXPECT_TRUE(world.map.bullets().empty());
    EXPECT_EQ((std::vector<std::string>{"added 0", "removed 26 arrived"}), log);
    // No bullet comes from 99, so a caller has to be ready for a null result.
    EXPECT_EQ(nullptr, world.map.fire_bullet(*tower, *soldier, 99, 30));
}

TEST(MapBullets, ABlastHitsTheTargetTeamWithinItsRadiusEdgeIncluded) {
    sim_test_world world(false);
    cc_unit* tower = world.add(0, kTeamDefender, fixture_units::kTower, {1000, 1000});
    cc_unit* target = world.add(1, kTeamAttacker, fixture_units::kSoldier, {1000, 1500});
    cc_unit* at_edge = world.add(2, kTeamAttacker, fixture_units::kSoldier, {1100, 1500});
    cc_unit* beyond = world.add(3, kTeamAttacker, fixture_units::kSoldier, {1101, 1500});
    cc_unit* friend_near = world.add(4, kTeamDefender, fixture_units::kSoldier, {1000, 1520});
    std::vector<int32_t> hits;
    // The aim point is fixed here, at (1000, 1500), before the target moves away.
    cc_bullet* shell = world.map.fire_bullet(*tower, *target, 2, 25);
    shell->signals().hit.connect([&](int32_t, cc_unit* unit) { hits.push_back(unit->id()); });
    target->set_position({1000, 1300});  // an untracked shell lands where it was aimed
    while (!world.map.bullets().empty()) world.map.step();
    // From the point of impact the unit at x 1100 is exactly 100 away and is hit, while the one at
    // 1101 is just outside. The target is now 200 away. The defender is only 20 away but is on the
    // shooter's team.
    EXPECT_EQ((std::vector<int32_t>{2}), hits);
    EXPECT_EQ(100, target->hp());
    EXPECT_EQ(75, at_edge->hp());
    EXPECT_EQ(100, beyond->hp());
    EXPECT_EQ(100, friend_near->hp());
}
