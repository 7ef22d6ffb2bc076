/*
 * Checks who counts as an enemy, who can be reached from a given point, and in which order the
 * queries return what they find. The worlds are filled and then never stepped, so each answer
 * depends only on team, kind, hit points and position. Range checks take two units and a point to
 * measure from, while the queries take a point and a team mask. Lists are compared by id, because
 * their order is part of what is promised.
 */
#include "game/sim/cc_targeting.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

// Keeps the order of the list, so a comparison of ids also checks the sorting.
std::vector<int32_t> ids_of(const std::vector<cc_unit*>& list) {
    std::vector<int32_t> ids;
    for (const cc_unit* unit : list) ids.push_back(unit->id());
    return ids;
}

// The 20 integer points at distance 25 from a centre, in a fixed order.
std::vector<cc_point<int32_t>> ring_of_25(cc_point<int32_t> centre) {
    std::vector<cc_point<int32_t>> points;
    for (cc_point<int32_t> d : {cc_point<int32_t>{25, 0}, {0, 25}, {7, 24}, {24, 7}, {15, 20}, {20, 15}})
        for (int32_t sx : {1, -1})
            for (int32_t sy : {1, -1}) {
                const cc_point<int32_t> p{centre.x + sx * d.x, centre.y + sy * d.y};
                // The mirrored signs give the same point twice when a coordinate is 0, so repeats
                // are dropped: 2 points from each of the first two offsets and 4 from each of the
                // other four make 20.
                if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
            }
    return points;
}

}  // namespace

TEST(Targeting, EnemyMasksAndValidTargets) {
    sim_test_world world(false);
    cc_unit* soldier = world.add(0, kTeamAttacker, units::kSoldier, {100, 100});
    cc_unit* tower = world.add(1, kTeamDefender, units::kTower, {300, 100});
    cc_unit* animal = world.add(2, kTeamNeutral, units::kAnimal, {200, 100});
    cc_unit* comrade = world.add(3, kTeamAttacker, units::kSoldier, {150, 100});
    EXPECT_EQ(kTeamDefender, enemy_mask(*soldier));
    EXPECT_EQ(kTeamAttacker, enemy_mask(*tower));
    // A neutral unit has attackers as its enemies, but the relation is one-sided: the checks below
    // show that neither side may target the animal.
    EXPECT_EQ(kTeamAttacker, enemy_mask(*animal));
    EXPECT_TRUE(in_mask(*tower, enemy_mask(*soldier)));
    EXPECT_FALSE(in_mask(*animal, kTeamAttacker));
    EXPECT_FALSE(in_mask(*animal, kTeamDefender));

    EXPECT_TRUE(is_valid_target(*soldier, *tower));
    EXPECT_FALSE(is_valid_target(*soldier, *comrade));
    EXPECT_FALSE(is_valid_target(*soldier, *animal));
    EXPECT_FALSE(is_valid_target(*tower, *animal));
    // Has to come last, since the checks above need the tower alive. The same pair that was valid
    // becomes invalid at 0 hit points.
    tower->set_hp(0);
    EXPECT_FALSE(is_valid_target(*soldier, *tower));
}

TEST(Targeting, RangesRunFromEdgeToEdgeWithTheMinimumOnTheNearSide) {
    // Mortar (size 50, range 400, minimum 100) against a soldier (size 50): edges 50 apart
    // when the centres are 50 apart.
    struct Case {
        // Measured between the centres. Half of each size, 25 + 25, comes off to give the gap that
        // is compared with the range: 450 leaves 400, and 500 leaves 450, the last gap within the
        // loose reach.
        int32_t distance;
        bool in_range;
        bool loose;
    };
    // The loose check widens only the far side: at 149 both checks fail, because the minimum of
    // 100 holds for both.
    const Case cases[] = {
        {149, false, false},  // 99 from edge to edge: too near
        {150, true, true},    // exactly the minimum
        {450, true, true},    // exactly the range
        {451, false, true},   // beyond: only the loose reach (+50)
        {500, false, true},  {501, false, false},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh world, so ids 0 and 1 can be used again and no earlier pair is
        // left standing.
        sim_test_world world(false);
        cc_unit* mortar = world.add(0, kTeamDefender, units::kMortar, {1000, 1000});
        cc_unit* soldier = world.add(1, kTeamAttacker, units::kSoldier, {1000 + c.distance, 1000});
        EXPECT_EQ(c.in_range, in_attack_range(*mortar, *soldier, mortar->position())) << c.distance;
        EXPECT_EQ(c.loose, in_attack_range_loose(*mortar, *soldier, mortar->position())) << c.distance;
    }
    // Without a minimum a target standing on the unit is in range.
    sim_test_world world(false);
    cc_unit* tower = world.add(0, kTeamDefender, units::kTower, {1000, 1000});
    cc_unit* soldier = world.add(1, kTeamAttacker, units::kSoldier, {1000, 1000});
    EXPECT_TRUE(in_attack_range(*tower, *soldier, tower->position()));
    // The point is where the unit would stand, not where it stands.
    EXPECT_FALSE(in_attack_range(*tower, *soldier, {1400, 1000}));
}

TEST(Targeting, QueriesSkipWallsTheDeadAndOtherTeams) {
    sim_test_world world(false);
    world.add(0, kTeamAttacker, units::kSoldier, {100, 100});
    cc_unit* wall = world.add(1, kTeamDefender, units::kWall, {125, 100});
    world.add(2, kTeamDefender, units::kGoldMine, {500, 100});
    world.add(3, kTeamDefender, units::kTower, {300, 100});
    world.add(4, kTeamNeutral, units::kGoldMine, {110, 100});
    cc_unit* dead = world.add(5, kTeamDefender, units::kTower, {150, 100});
    world.add(6, kTeamDefender, units::kGoldMine, {200, 100});
    dead->set_hp(0);

    const cc_point<int32_t> from{100, 100};
    EXPECT_EQ((std::vector<int32_t>{2, 3, 6}), ids_of(enemies_near(world.map, from, kTeamDefender, false)));
    // Ids 2, 3 and 6 stand 400, 200 and 100 from the point. Without sorting they come in id order,
    // with it nearest first, which here is the exact reverse.
    EXPECT_EQ((std::vector<int32_t>{6, 3, 2}), ids_of(enemies_near(world.map, from, kTeamDefender, true)));
    // Kind 2 covers the gold mines, so the tower drops out of the list.
    EXPECT_EQ((std::vector<int32_t>{6, 2}), ids_of(units_of_kind(world.map, from, 2, kTeamDefender, true)));
    EXPECT_TRUE(units_of_kind(world.map, from, kUnitKindWall, kTeamDefender, true).empty());
    // The nearest-of-kind query does find walls; the nearest enemy does not.
    EXPECT_EQ(wall, nearest_of_kind(world.map, from, kUnitKindWall, kTeamDefender));
    // Three defenders or neutrals are nearer than unit 6 and all are passed over: the neutral mine
    // at 10, the wall at 25 and the dead tower at 50.
    EXPECT_EQ(6, nearest_enemy(world.map, from, kTeamDefender)->id());
    // The only attacker is about 283 away and is still found, as the query sets no limit on
    // distance.
    EXPECT_EQ(0, nearest_enemy(world.map, {300, 300}, kTeamAttacker)->id());
    EXPECT_EQ(nullptr, nearest_of_kind(world.map, from, 5, kTeamDefender));
}

TEST(Targeting, EqualDistancesKeepIdOrderUpTo16AndFollowTheSortAbove) {
    for (int32_t count : {16, 17}) {
        sim_test_world world(false);
        const cc_point<int32_t> centre{1000, 1000};
        const std::vector<cc_point<int32_t>> ring = ring_of_25(centre);
        for (int32_t i = 0; i < count; ++i) world.add(i, kTeamDefender, units::kGoldMine, ring[static_cast<size_t>(i)]);
        std::vector<int32_t> expected;
        // Up to 16 equal distances stay in id order, but 17 come out fully reversed, 16 down to 0.
        // That order is a trait of the particular sort in use, so swapping in another one, even a
        // stable one, would change which target is picked and fail here.
        for (int32_t i = 0; i < count; ++i) expected.push_back(count == 16 ? i : count - 1 - i);
        EXPECT_EQ(expected, ids_of(enemies_near(world.map, centre, kTeamDefender, true))) << count;
        // Ties among the nearest: the first in id order.
        EXPECT_EQ(0, nearest_enemy(world.map, centre, kTeamDefender)->id());
    }
}
