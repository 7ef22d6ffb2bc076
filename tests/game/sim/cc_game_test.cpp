/*
 * Checks the world object that owns the map, the building grid and the tick, here with its battle
 * flag on. Units enter through `create_unit` at a world position or `place_building` at an origin
 * cell, and both return null and use up no id when they refuse. Grid queries then read the
 * footprints those buildings left, with cells 50 world units wide. The tick tests follow dead
 * units out of the world and check what `set_battle_active`, `restart` and `clear` reset, using
 * signals, ids and the checksum as evidence.
 */
#include "game/sim/cc_game.h"

#include <gtest/gtest.h>

#include "game/sim/cc_map_signals.h"
#include "game/sim/cc_random.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

using cell = cc_point<int32_t>;

// A battle world over the fixture records.
struct test_game {
    // Declared ahead of `game`, which is given its address: members are built in order and
    // destroyed in reverse, so the records outlive the game.
    fixture_unit_data data;
    cc_game game{&data, true};
};

}  // namespace

TEST(GameUnits, CreateUnitOutsideTheWorldOrOfAnUnknownRecordDealsNoId) {
    test_game t;
    // The world spans 0 to 2199 on an axis, so 2200 is the first coordinate refused and 2199 the
    // last accepted.
    EXPECT_EQ(nullptr, t.game.create_unit(kTeamAttacker, units::kSoldier, {2200, 0}));
    EXPECT_EQ(nullptr, t.game.create_unit(kTeamAttacker, units::kSoldier, {-1, 5}));
    EXPECT_EQ(nullptr, t.game.create_unit(kTeamAttacker, units::kMissing, {5, 5}));
    // Three refusals and the next id is still 0; a number used up by a failed call would shift the
    // ids of later units.
    EXPECT_EQ(0, t.game.next_unit_id());
    cc_unit* unit = t.game.create_unit(kTeamAttacker, units::kSoldier, {2199, 0});
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ(0, unit->id());
    EXPECT_EQ(unit, t.game.map().find_unit(0));
    EXPECT_EQ((cell{2199, 0}), unit->position());
    // 2199 / 25 = 87, rounded down: crowd cells are half as wide as the 50-unit building cells.
    EXPECT_EQ((cell{87, 0}), unit->crowd_cell());
    EXPECT_EQ(1, t.game.create_unit(kTeamAttacker, units::kSoldier, {5, 5})->id());
}

TEST(GameGrid, ABuildingStandsAtItsFootprintCentreOnBuildableCells) {
    test_game t;
    cc_unit* lobby = t.game.place_building(kTeamDefender, units::kLobby, {2, 2}, false);
    ASSERT_NE(nullptr, lobby);
    // The lobby covers 3 x 3 cells, so its centre is 2 x 50 + 150 / 2 = 175. `unit_origin_cell`
    // takes that back to the corner cell.
    EXPECT_EQ((cell{175, 175}), lobby->position());
    EXPECT_EQ((cell{2, 2}), cc_game::unit_origin_cell(*lobby));
    // The loop also takes in the cells around the footprint, to show that nothing outside 2..4 is
    // claimed.
    for (int32_t x = 0; x < 7; ++x)
        for (int32_t y = 0; y < 7; ++y) {
            const bool covered = x >= 2 && x <= 4 && y >= 2 && y <= 4;
            EXPECT_EQ(covered ? lobby : nullptr, t.game.unit_at_cell({x, y})) << x << "," << y;
        }
    EXPECT_EQ(nullptr,
              t.game.place_building(kTeamDefender, units::kLobby, {40, 2}, false));          // cell 42 is not buildable
    EXPECT_EQ(nullptr, t.game.place_building(kTeamDefender, units::kLobby, {4, 4}, false));  // overlaps
    // Column 1 is not buildable either. With the refusal at 40 and the success at 39 below,
    // buildable cells run from 2 to 41.
    EXPECT_EQ(nullptr, t.game.place_building(kTeamDefender, units::kLobby, {1, 10}, false));
    EXPECT_EQ(nullptr, t.game.place_building(kTeamDefender, units::kMissing, {20, 20}, false));
    EXPECT_EQ(1, t.game.next_unit_id());
    EXPECT_NE(nullptr, t.game.place_building(kTeamDefender, units::kLobby, {39, 39}, false));
    // Cells outside the grid answer null, so callers may pass them unchecked.
    EXPECT_EQ(nullptr, t.game.unit_at_cell({44, 0}));
    EXPECT_EQ(nullptr, t.game.unit_at_cell({-1, 3}));
}

TEST(GameGrid, AMarginKeepsEveryUnitButNeutralOnesAway) {
    test_game t;
    t.game.place_building(kTeamNeutral, units::kGoldMine, {10, 10}, false);
    t.game.place_building(kTeamDefender, units::kGoldMine, {30, 30}, false);
    EXPECT_TRUE(t.game.is_area_free({11, 11}, 2, 2, false, 3));  // next to a neutral unit
    EXPECT_FALSE(t.game.is_area_free({31, 31}, 2, 2, false, 3));
    // The gold mine covers the single cell 30. A margin of 3 around 33 reaches back to 30 and
    // meets it; around 34 it reaches 31 and does not.
    EXPECT_FALSE(t.game.is_area_free({33, 33}, 2, 2, false, 3));  // three cells away
    EXPECT_TRUE(t.game.is_area_free({34, 34}, 2, 2, false, 3));
    EXPECT_TRUE(t.game.is_area_free({33, 33}, 2, 2, false, 0));
    // Neutral units are left out of the margin, but they still occupy the cells they stand on.
    EXPECT_FALSE(t.game.is_area_free({10, 10}, 1, 1, false, 0));  // the neutral unit's own cell
}

TEST(GameGrid, SquareSearchOrder) {
    struct Case {
        const char* name;
        std::vector<cell> taken;
        cell found;
    };
    // Square r around (10, 10) runs from 10 - r to 10 + r - 1 on both axes, x in the outer loop
    // and y in the inner one. For r = 1 that is 9..10, and with those four cells taken r = 2
    // starts at (8, 8).
    const Case cases[] = {
        {"empty grid: (9, 9) first", {}, {9, 9}},
        {"then down the column", {{9, 9}}, {9, 10}},
        {"then the next column", {{9, 9}, {9, 10}}, {10, 9}},
        {"then the larger square", {{9, 9}, {9, 10}, {10, 9}, {10, 10}}, {8, 8}},
    };
    for (const auto& c : cases) {
        test_game t;
        for (cell taken : c.taken)
            ASSERT_NE(nullptr, t.game.place_building(kTeamDefender, units::kGoldMine, taken, false));
        // The start value is no cell the search would give, so a result that was never written
        // shows up.
        cell found{-7, -7};
        EXPECT_TRUE(t.game.find_spot_for(units::kGoldMine, {10, 10}, found)) << c.name;
        EXPECT_EQ(c.found, found) << c.name;
    }
    test_game t;
    cc_unit* tower = t.game.place_building(kTeamDefender, units::kTower, {20, 20}, false);
    cell near{-7, -7};
    // From (21, 21): the first 2 x 2 origin clear of the tower's cells 20..21.
    EXPECT_TRUE(t.game.find_spot_near_unit(*tower, units::kTower, near));
    // r = 1 tries origins 20..21, which all overlap the tower. r = 2 starts in column 19, where a
    // 2 x 2 footprint also covers column 20, so y 19, 20 and 21 still collide and 22 is the first
    // clear one.
    EXPECT_EQ((cell{19, 22}), near);
    cell unchanged{-7, -7};
    EXPECT_FALSE(t.game.find_spot_for(units::kMissing, {10, 10}, unchanged));
    // A failed search leaves the output argument as it was.
    EXPECT_EQ((cell{-7, -7}), unchanged);
}

TEST(GameGrid, ARandomSpotKeepsThreeCellsClear) {
    test_game t;
    t.game.place_building(kTeamDefender, units::kGoldMine, {20, 20}, false);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Reseeding gives each round its own repeatable sequence, and the seed in the failure
        // message is enough to replay it.
        std::srand(seed);
        cell spot{-7, -7};
        ASSERT_TRUE(t.game.find_random_spot_for(units::kTower, spot)) << seed;
        EXPECT_TRUE(t.game.is_area_free(spot, 2, 2, false, 3)) << seed;
    }
}

TEST(GameGrid, NearestUnblockedCell) {
    test_game t;
    t.game.place_building(kTeamDefender, units::kTower, {10, 10}, false);
    t.game.place_building(kTeamDefender, units::kFlowerBed, {20, 20}, false);
    struct Case {
        cell from, to;
    };
    // The same square order as the spot search, but the cell is changed in place. For the first
    // case r = 1 covers 10..11, exactly the tower, so r = 2 answers with (9, 9). For the last, r =
    // 1 around (0, 44) starts in column -1, outside the grid, and y 43 in column 0 is the first
    // cell that counts.
    const Case cases[] = {
        {{11, 11}, {9, 9}},    // the tower covers the first square
        {{21, 21}, {20, 20}},  // a footprint that does not block counts as open
        {{30, 30}, {29, 29}},  // r = 0 tests nothing
        {{-5, 50}, {0, 43}},   // clamped to (0, 44), then the first cell inside the grid
    };
    for (const auto& c : cases) {
        cell moved = c.from;
        t.game.nearest_unblocked_cell(moved);
        EXPECT_EQ(c.to, moved) << c.from.x << "," << c.from.y;
    }
}

TEST(GameGrid, DeploymentNextToBuildingsAndAtTheEdges) {
    test_game t;
    t.game.place_building(kTeamDefender, units::kWall, {10, 10}, false);
    t.game.place_building(kTeamAttacker, units::kGoldMine, {20, 10}, false);
    t.game.place_building(kTeamDefender, units::kDecoration, {30, 10}, false);
    t.game.place_building(kTeamNeutral, units::kGoldMine, {10, 30}, false);
    struct Case {
        cell at;
        bool deployable;
    };
    // A building that counts also closes the cells one step around it, diagonals included: (9, 9)
    // and (11, 11) are refused for the wall on (10, 10), (12, 12) is not. The band runs from -3 to
    // 46, three cells beyond the grid's 0..43 on each side.
    const Case cases[] = {
        {{11, 11}, false}, {{10, 10}, false}, {{9, 9}, false},  {{12, 12}, true},  // a wall of team 2
        {{21, 9}, false},                                                          // a building of team 1
        {{31, 11}, true},  {{30, 10}, true},                                       // a free decoration
        {{11, 31}, true},                                                          // a neutral building
        {{-3, -3}, true},  {{46, 46}, true},  {{47, 0}, false}, {{0, -4}, false},  // the deploy band
    };
    for (const auto& c : cases) EXPECT_EQ(c.deployable, t.game.can_deploy_at(c.at)) << c.at.x << "," << c.at.y;
    EXPECT_TRUE(cc_game::is_deploy_cell({-3, 46}));
    EXPECT_FALSE(cc_game::is_deploy_cell({-4, 0}));
}

TEST(GameGrid, PickingWithOneCellOfTolerance) {
    test_game t;
    cc_unit* mine = t.game.place_building(kTeamDefender, units::kGoldMine, {10, 10}, false);
    cc_unit* corner = t.game.place_building(kTeamDefender, units::kGoldMine, {2, 2}, false);
    EXPECT_EQ(mine, t.game.pick_building_at_cell({10, 10}));
    EXPECT_EQ(mine, t.game.pick_building_at_cell({11, 9}));
    // Two cells from the mine, one more than the tolerance.
    EXPECT_EQ(nullptr, t.game.pick_building_at_cell({12, 10}));
    // Cell (1, 1) cannot be built on, yet a touch there still picks the neighbour on (2, 2).
    EXPECT_EQ(corner, t.game.pick_building_at_cell({1, 1}));
    EXPECT_EQ(nullptr, t.game.pick_building_at_cell({-9, 70}));
}

TEST(GameGrid, WallJoinsFollowTheirNeighboursAndRedrawTwice) {
    test_game t;
    cc_unit* a = t.game.place_building(kTeamDefender, units::kWall, {5, 5}, false);
    int32_t redraws = 0;
    a->signals().anim_changed.connect([&](int32_t) { ++redraws; });
    cc_unit* below = t.game.place_building(kTeamDefender, units::kWall, {5, 6}, false);
    cc_unit* right = t.game.place_building(kTeamDefender, units::kWall, {6, 5}, false);
    t.game.place_building(kTeamDefender, units::kGoldMine, {7, 5}, false);  // not a wall
    // A wall records joins just towards +x and +y, so the wall at the lower coordinates holds the
    // flag for the pair. That is why `below` and `right` have none, and why the gold mine next to
    // `right` gives it none.
    EXPECT_TRUE(a->wall_join_y());
    EXPECT_TRUE(a->wall_join_x());
    EXPECT_FALSE(below->wall_join_y() || below->wall_join_x());
    EXPECT_FALSE(right->wall_join_y() || right->wall_join_x());
    // Three buildings were placed after the handler was connected, and each placement refreshed
    // this wall: 3 x 2 = 6. The gold mine counts too, though it does not touch `a`.
    EXPECT_EQ(6, redraws);  // two per refresh, changed or not
    t.game.remove_unit(below);
    // Removing a wall recomputes the joins of those left, so no flag points at an empty cell.
    EXPECT_FALSE(a->wall_join_y());
    EXPECT_TRUE(a->wall_join_x());
    EXPECT_EQ(nullptr, t.game.unit_at_cell({5, 6}));
}

TEST(GameUnits, ReplaceAndRemoveBuildings) {
    test_game t;
    cc_unit* mine = t.game.place_building(kTeamDefender, units::kGoldMine, {10, 10}, false);
    int32_t removed = -1;
    // Being scoped and declared last, the connection is cut before `removed` and the game are
    // destroyed.
    const boost::signals2::scoped_connection listening =
        t.game.map().signals().unit_removed.connect([&](int32_t, cc_unit* unit) { removed = unit->id(); });
    // The old building leaves the map here, so the checks below look for it by id instead of
    // through `mine`.
    cc_unit* tower = t.game.replace_building(mine, units::kTower, kTeamNeutral);
    ASSERT_NE(nullptr, tower);
    EXPECT_EQ(0, removed);
    EXPECT_EQ(1, tower->id());
    EXPECT_EQ(kTeamNeutral, tower->team());
    EXPECT_EQ((cell{10, 10}), cc_game::unit_origin_cell(*tower));
    // The replacement keeps the origin cell but takes its own footprint: cell (11, 11) was outside
    // the 1 x 1 mine and is inside the 2 x 2 tower.
    EXPECT_EQ(tower, t.game.unit_at_cell({11, 11}));
    EXPECT_EQ(nullptr, t.game.map().find_unit(0));
    t.game.remove_unit(tower);
    EXPECT_EQ(nullptr, t.game.unit_at_cell({10, 10}));
    EXPECT_TRUE(t.game.map().units().empty());
}

TEST(GameTick, DeadUnitsAreDeletedAfterTheStepInIdOrder) {
    test_game t;
    cc_unit* mine = t.game.place_building(kTeamDefender, units::kGoldMine, {10, 10}, false);
    cc_unit* soldier = t.game.create_unit(kTeamAttacker, units::kSoldier, {100, 100});
    cc_unit* survivor = t.game.create_unit(kTeamAttacker, units::kSoldier, {200, 100});
    std::vector<std::pair<int32_t, int32_t>> removed;  // (tick, id)
    const boost::signals2::scoped_connection listening =
        t.game.map().signals().unit_removed.connect([&](int32_t tick, cc_unit* unit) {
            removed.push_back({tick, unit->id()});
        });
    // The soldier with id 1 is killed before the mine with id 0, so the expected order 0, 1 can
    // only come from the ids, not from the order of death.
    soldier->take_damage(1000, nullptr);
    mine->take_damage(400, nullptr);  // exactly to 0
    // A dead unit stops counting at once, although it stays in the world until the tick.
    EXPECT_EQ(1, t.game.count_alive(kTeamAttacker, false));
    t.game.tick();
    // After the step: the tick has moved on.
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {1, 1}}), removed);
    EXPECT_EQ(1, t.game.map().tick());
    EXPECT_EQ(survivor, t.game.map().find_unit(2));
    EXPECT_EQ(1u, t.game.map().units().size());
    // The grid forgets the destroyed building, so a deployment may land where it stood.
    EXPECT_EQ(nullptr, t.game.unit_at_cell({10, 10}));
    EXPECT_TRUE(t.game.can_deploy_at({10, 10}));
}

TEST(GameTick, CountAliveLeavesOutWallsWhenAsked) {
    test_game t;
    t.game.place_building(kTeamDefender, units::kWall, {5, 5}, false);
    t.game.place_building(kTeamDefender, units::kGoldMine, {10, 10}, false);
    t.game.place_building(kTeamNeutral, units::kGoldMine, {20, 20}, false);
    // The wall and the mine; leaving out walls takes this to 1. The neutral mine counts for its
    // own team alone.
    EXPECT_EQ(2, t.game.count_alive(kTeamDefender, false));
    EXPECT_EQ(1, t.game.count_alive(kTeamDefender, true));
    EXPECT_EQ(1, t.game.count_alive(kTeamNeutral, true));
    EXPECT_EQ(0, t.game.count_alive(kTeamAttacker, true));
}

TEST(GameTick, BattleSwitchesAndRestartDropEveryActionAndTimer) {
    test_game t;
    cc_unit* a = t.game.create_unit(kTeamAttacker, units::kSoldier, {100, 100});
    cc_unit* b = t.game.create_unit(kTeamDefender, units::kSoldier, {300, 100});
    const auto arm = [&] {
        // One unit of each team gets an action and a running timer, so a reset that skipped a team
        // would be noticed.
        for (cc_unit* unit : {a, b}) {
            unit->set_action(make_action<think_only_action>());
            unit->set_think_timer(9);
        }
    };
    arm();
    t.game.set_battle_active(false);
    EXPECT_FALSE(t.game.map().battle_active());
    for (cc_unit* unit : {a, b}) {
        EXPECT_EQ(nullptr, unit->action());
        EXPECT_EQ(0, unit->think_timer());
    }
    t.game.set_battle_active(true);
    for (cc_unit* unit : {a, b}) unit->set_action(make_action<think_only_action>());
    t.game.tick();
    t.game.tick();
    // What a new generator draws first, kept to show that `restart` puts the random sequence back
    // to its start and does not merely clear the last value.
    const uint32_t first_draw = [] {
        cc_random_impl fresh;
        return fresh.next();
    }();
    // Shows that the two ticks did draw; otherwise the reset checked below would prove nothing.
    EXPECT_NE(0u, t.game.map().random().last());
    arm();
    t.game.restart();
    EXPECT_EQ(0, t.game.map().tick());
    // Checked before `next()`, which takes a draw of its own.
    EXPECT_EQ(0u, t.game.map().random().last());
    EXPECT_EQ(first_draw, t.game.map().random().next());
    for (cc_unit* unit : {a, b}) {
        EXPECT_EQ(nullptr, unit->action());
        EXPECT_EQ(0, unit->think_timer());
    }
}

TEST(GameTick, ClearEmptiesTheWorldAndTheNextIdIsZero) {
    test_game t;
    t.game.place_building(kTeamDefender, units::kLobby, {10, 10}, false);
    t.game.create_unit(kTeamAttacker, units::kSoldier, {100, 100});
    // The checksum of a world that never held a unit, the value `clear` has to get back to.
    const uint32_t empty = [] {
        fixture_unit_data data;
        cc_game fresh(&data, true);
        return fresh.checksum();
    }();
    t.game.tick();
    // As a last step that destroyed a blocking building leaves it: a cleared world forgets it.
    t.game.map().raise_repath();
    // Makes sure the world really differs first, so that the equality after `clear` means
    // something.
    EXPECT_NE(empty, t.game.checksum());
    int32_t removed = 0;
    const boost::signals2::scoped_connection listening =
        t.game.map().signals().unit_removed.connect([&](int32_t, cc_unit*) { ++removed; });
    t.game.clear();
    // Clearing reports each unit it removes, so listeners can let go of their pointers.
    EXPECT_EQ(2, removed);
    EXPECT_TRUE(t.game.map().units().empty());
    EXPECT_EQ(nullptr, t.game.unit_at_cell({11, 11}));
    EXPECT_EQ(0, t.game.map().tick());
    EXPECT_EQ(empty, t.game.checksum());
    listening.disconnect();
    EXPECT_EQ(0, t.game.create_unit(kTeamAttacker, units::kSoldier, {100, 100})->id());
}

TEST(GameTick, TheChecksumIsTheMapsStateChecksum) {
    test_game t;
    t.game.place_building(kTeamDefender, units::kTower, {10, 10}, false);
    t.game.create_unit(kTeamAttacker, units::kSoldier, {100, 100});
    cc_checksum_impl sum;
    t.game.map().checksum(sum);
    EXPECT_EQ(sum.value(), t.game.checksum());
    const uint32_t before = t.game.checksum();
    t.game.place_building(kTeamNeutral, units::kGoldMine, {20, 20}, false);
    // The neutral mine takes up an id and a grid cell, and neither shows in the sum.
    EXPECT_EQ(before, t.game.checksum());  // neutral units are not fed
}
