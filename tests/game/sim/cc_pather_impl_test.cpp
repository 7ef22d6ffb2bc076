#include "game/sim/cc_pather_impl.h"

#include <map>
#include <random>

#include <gtest/gtest.h>

#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;

namespace {

using cell_list = std::vector<cc_point<int32_t>>;

constexpr float kStraight = 25.0f;
constexpr float kDiagonal = 35.355339f;

// The map's path finder that remembers its last single-target request, so that a test can ask
// for the steps a search for it takes from a cell.
class recording_pather : public cc_pather {
public:
    explicit recording_pather(const cc_map& map) : pather(map) {}
    bool find_path(cc_point<int32_t> start, cc_point<int32_t> target, float range,
                   std::vector<cc_point<int32_t>>& path) override {
        last = {start.x, start.y, {{target.x, target.y, range, nullptr}}};
        return pather.find_path(start, target, range, path);
    }
    void reset() override { pather.reset(); }
    void find_path_to_any(const cc_path_request& request, cc_path_result& result) override {
        last = request;
        pather.find_path_to_any(request, result);
    }
    std::vector<micropather::Edge> edges_of(cc_point<int32_t> cell) {
        std::vector<micropather::Edge> steps;
        pather.steps_of(last, cell, steps);
        return steps;
    }
    cc_pather_impl pather;
    cc_path_request last;
};

uint32_t state(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x + y * kFineGridSize);
}

// The cost of a found path: each step's cost as the search saw it, then the last cell's step to
// the virtual goal.
float path_cost(recording_pather& pather, const cell_list& path) {
    float cost = 0.0f;
    for (size_t i = 0; i < path.size(); ++i) {
        const uint32_t to = i + 1 < path.size() ? state(path[i + 1].x, path[i + 1].y) : cc_pather_impl::kVirtualGoal;
        for (const micropather::Edge& edge : pather.edges_of(path[i]))
            if (edge.state == to) cost += edge.cost;
    }
    return cost;
}

cell_list find(cc_pather& pather, cc_point<int32_t> start, cc_point<int32_t> target, float range) {
    cell_list path;
    EXPECT_TRUE(pather.find_path(start, target, range, path));
    return path;
}

void block(cc_map& map, const cell_list& cells) {
    for (auto cell : cells) map.set_cell_blocked(cell, true, nullptr);
}

}  // namespace

TEST(PathFinder, NeighboursInTheirOrderWithStraightDiagonalAndBlockedCosts) {
    sim_test_world world;
    block(world.map, {{4, 5}, {6, 6}});
    recording_pather pather(world.map);
    find(pather, {5, 5}, {60, 60}, 0.0f);
    const std::vector<std::pair<uint32_t, float>> expected = {
        {state(4, 4), kDiagonal}, {state(4, 5), kStraight * 10.0f}, {state(4, 6), kDiagonal},
        {state(5, 4), kStraight}, {state(5, 6), kStraight},         {state(6, 4), kDiagonal},
        {state(6, 5), kStraight}, {state(6, 6), kDiagonal * 10.0f},
    };
    const auto edges = pather.edges_of({5, 5});
    ASSERT_EQ(expected.size(), edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        EXPECT_EQ(expected[i].first, edges[i].state) << i;
        EXPECT_EQ(expected[i].second, edges[i].cost) << i;
    }
    // At the grid's corner only the neighbours inside it are answered.
    find(pather, {0, 0}, {60, 60}, 0.0f);
    EXPECT_EQ(3u, pather.edges_of({0, 0}).size());
}

TEST(PathFinder, WalksCostTheirSteps) {
    struct Case {
        const char* name;
        cc_point<int32_t> start, target;
        bool wall;
        size_t cells;
        float cost;
    };
    const Case cases[] = {
        {"straight along x", {2, 10}, {8, 10}, false, 7, 6 * kStraight},
        {"diagonal", {2, 2}, {6, 6}, false, 5, 4 * kDiagonal},
        // A wall across the whole grid: crossing it costs one step into a blocked cell.
        {"through a wall", {2, 10}, {8, 10}, true, 7, 5 * kStraight + kStraight * 10.0f},
    };
    for (const auto& c : cases) {
        sim_test_world world;
        if (c.wall)
            for (int32_t y = 0; y < kFineGridSize; ++y) world.map.set_cell_blocked({5, y}, true, nullptr);
        recording_pather pather(world.map);
        const cell_list path = find(pather, c.start, c.target, 0.0f);
        ASSERT_EQ(c.cells, path.size()) << c.name;
        EXPECT_EQ(c.start, path.front()) << c.name;
        EXPECT_EQ(c.target, path.back()) << c.name;
        EXPECT_FLOAT_EQ(c.cost, path_cost(pather, path)) << c.name;
    }
}

TEST(PathFinder, GoesAroundAShortWallRatherThanThroughIt) {
    sim_test_world world;
    for (int32_t y = 5; y <= 15; ++y) world.map.set_cell_blocked({5, y}, true, nullptr);
    recording_pather pather(world.map);
    const cell_list path = find(pather, {2, 10}, {8, 10}, 0.0f);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ((cc_point<int32_t>{8, 10}), path.back());
    for (auto cell : path) EXPECT_FALSE(world.map.cell_at(cell)->blocked) << cell.x << "," << cell.y;
    EXPECT_LT(path_cost(pather, path), 5 * kStraight + kStraight * 10.0f);
}

TEST(PathFinder, AStartInRangeGivesItsOwnCellAtTheCostOfItsCrowding) {
    sim_test_world world;
    world.map.add_crowding({11, 11}, 40);
    recording_pather pather(world.map);
    EXPECT_EQ((cell_list{{11, 11}}), find(pather, {11, 11}, {10, 10}, 60.0f));
    const auto edges = pather.edges_of({11, 11});
    ASSERT_EQ(1u, edges.size());
    EXPECT_EQ(cc_pather_impl::kVirtualGoal, edges[0].state);
    EXPECT_EQ(40.0f, edges[0].cost);
}

TEST(PathFinder, RangeIsMeasuredBetweenCellCorners) {
    // The goal (10, 10) with range 60: (12, 12) lies 70 away, 10 outside; (11, 11) lies 35 away
    // and (11, 12) 55 away, both inside.
    sim_test_world world;
    recording_pather pather(world.map);
    EXPECT_EQ((cell_list{{11, 11}}), find(pather, {11, 11}, {10, 10}, 60.0f));
    EXPECT_EQ((cell_list{{12, 12}, {11, 12}}), find(pather, {12, 12}, {10, 10}, 60.0f));
    EXPECT_EQ(8u, pather.edges_of({12, 12}).size());  // outside: it walks on
    EXPECT_EQ(1u, pather.edges_of({11, 12}).size());  // inside: only the virtual goal
}

TEST(PathFinder, OfEqualPathsTheFirstFoundParentStays) {
    // (0, 0) to (2, 1): through (1, 0) or (1, 1) costs the same; (1, 0) reaches (2, 1) first.
    sim_test_world world;
    recording_pather pather(world.map);
    EXPECT_EQ((cell_list{{0, 0}, {1, 0}, {2, 1}}), find(pather, {0, 0}, {2, 1}, 0.0f));
}

TEST(PathFinder, SeveralGoalsNameTheNearestAndTheEarlierOnATie) {
    sim_test_world world;
    cc_unit* a = world.add(0, kTeamDefender, fixture_units::kSoldier, {500, 500});
    cc_unit* b = world.add(1, kTeamDefender, fixture_units::kSoldier, {1000, 1000});
    recording_pather pather(world.map);
    struct Case {
        const char* name;
        cc_path_request request;
        cc_unit* reached;
        cc_point<int32_t> end;
    };
    const Case cases[] = {
        {"the nearer second goal", {20, 20, {{40, 40, 25.0f, b}, {24, 20, 25.0f, a}}}, a, {23, 20}},
        // Goals equally far on either side: the search goes left, where the neighbours come first.
        {"left of two", {40, 20, {{60, 20, 0.0f, b}, {20, 20, 0.0f, a}}}, a, {20, 20}},
        // Two goals on the same cell tie at the last cell: the earlier one is named.
        {"same cell, a first", {40, 20, {{30, 20, 0.0f, a}, {30, 20, 0.0f, b}}}, a, {30, 20}},
        {"same cell, b first", {40, 20, {{30, 20, 0.0f, b}, {30, 20, 0.0f, a}}}, b, {30, 20}},
    };
    for (const auto& c : cases) {
        cc_path_result result;
        pather.find_path_to_any(c.request, result);
        ASSERT_NE(nullptr, result.goal) << c.name;
        EXPECT_EQ(c.reached, result.goal->target) << c.name;
        EXPECT_EQ(c.end, result.path.back()) << c.name;
        EXPECT_EQ((cc_point<int32_t>{c.request.start_x, c.request.start_y}), result.path.front()) << c.name;
    }
}

TEST(PathFinder, NoPathWithoutACellInRange) {
    sim_test_world world;
    cc_pather& pather = world.map.pather();
    cc_path_request request{5, 5, {{1000, 1000, 10.0f, nullptr}}};
    cc_path_result result;
    pather.find_path_to_any(request, result);
    EXPECT_EQ(nullptr, result.goal);
    EXPECT_TRUE(result.path.empty());
    cell_list path{{1, 1}};
    EXPECT_TRUE(pather.find_path({5, 5}, {1000, 1000}, 10.0f, path));
    EXPECT_TRUE(path.empty());
    // Nor from a start off the grid.
    EXPECT_TRUE(find(pather, {-1, 5}, {6, 5}, 0.0f).empty());
}

TEST(PathFinder, SearchesAgainAfterTheGridChanged) {
    sim_test_world world;
    cc_pather& pather = world.map.pather();
    EXPECT_EQ(7u, find(pather, {2, 10}, {8, 10}, 0.0f).size());
    for (int32_t y = 0; y < kFineGridSize; ++y) world.map.set_cell_blocked({5, y}, true, nullptr);
    const cell_list through = find(pather, {2, 10}, {8, 10}, 0.0f);
    EXPECT_EQ(7u, through.size());
    EXPECT_EQ((cc_point<int32_t>{5, 10}), through[3]);
    // A long search across the grid, then a short one. The diagonal crosses the wall with one
    // straight step (250 instead of 353.6), one cell more than the free diagonal.
    EXPECT_EQ(89u, find(pather, {0, 0}, {87, 87}, 0.0f).size());
    EXPECT_EQ(2u, find(pather, {40, 40}, {41, 40}, 0.0f).size());
}

TEST(PathFinder, AClearPathIsToldWithoutTheSearchOnlyWhereTheSearchFindsOne) {
    // On random grids, from random starts to random targets: wherever the path is said to avoid
    // blocked cells, the search's path crosses none; both answers come up often.
    std::mt19937 random(77);
    const auto uniform = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    int said_clear = 0, found_clear = 0;
    for (int grid = 0; grid < 30; ++grid) {
        sim_test_world world;
        scatter_walls_and_crowding(world.map, random);
        cc_pather& pather = world.map.pather();
        for (int query = 0; query < 40; ++query) {
            const cc_point<int32_t> start{uniform(0, kFineGridSize - 1), uniform(0, kFineGridSize - 1)};
            const cc_point<int32_t> target{uniform(0, kFineGridSize - 1), uniform(0, kFineGridSize - 1)};
            const auto range = static_cast<float>(uniform(0, 6) * 25 + uniform(0, 1) * 10);
            const bool clear = pather.path_avoids_blocked(start, target, range);
            bool crosses = false;
            for (const auto& cell : find(pather, start, target, range))
                crosses |= world.map.cell_at(cell)->blocked != 0;
            ASSERT_FALSE(clear && crosses) << "grid " << grid << " query " << query;
            said_clear += clear ? 1 : 0;
            found_clear += crosses ? 0 : 1;
        }
    }
    EXPECT_GT(said_clear, found_clear / 2);
    EXPECT_LT(said_clear, found_clear);
}

TEST(PathFinder, AClearPathIsNotToldPastAWallOrBesideCellsBelowNoCrowding) {
    sim_test_world world;
    cc_pather& pather = world.map.pather();
    EXPECT_TRUE(pather.path_avoids_blocked({10, 10}, {40, 30}, 50.0f));
    EXPECT_TRUE(pather.path_avoids_blocked({10, 10}, {11, 10}, 50.0f)) << "the start in range";
    // A wall across the straight walk; one that lies off it, far from any cheap detour.
    for (int32_t y = 0; y < 30; ++y) world.map.set_cell_blocked({25, y}, true, nullptr);
    EXPECT_FALSE(pather.path_avoids_blocked({10, 10}, {40, 10}, 50.0f));
    EXPECT_TRUE(pather.path_avoids_blocked({10, 60}, {40, 60}, 50.0f));
    EXPECT_FALSE(pather.path_avoids_blocked({25, 5}, {40, 60}, 50.0f)) << "a start in a blocked cell";
    EXPECT_FALSE(pather.path_avoids_blocked({10, 60}, {40, 60}, -30.0f)) << "no cell in range";
    EXPECT_FALSE(pather.path_avoids_blocked({-1, 60}, {40, 60}, 50.0f)) << "a start off the grid";
    world.map.add_crowding({39, 60}, -10);
    EXPECT_FALSE(pather.path_avoids_blocked({10, 60}, {40, 60}, 50.0f)) << "negative crowding in range";
    world.map.add_crowding({39, 60}, 10);
    EXPECT_TRUE(pather.path_avoids_blocked({10, 60}, {40, 60}, 50.0f));
    // A block across both straight walks, with a short way around it; then the same block walled
    // in, so that no free way is left within the walk's reach.
    for (int32_t y = 56; y <= 64; ++y)
        for (int32_t x = 24; x <= 28; ++x) world.map.set_cell_blocked({x, y}, true, nullptr);
    EXPECT_TRUE(pather.path_avoids_blocked({10, 60}, {40, 60}, 50.0f)) << "around a block";
    for (int32_t i = 30; i <= 50; ++i)
        for (const cc_point<int32_t> cell : {cc_point<int32_t>{i, 50}, {i, 70}, {30, i + 20}, {50, i + 20}})
            world.map.set_cell_blocked(cell, true, nullptr);
    EXPECT_FALSE(pather.path_avoids_blocked({10, 60}, {40, 60}, 50.0f)) << "a target walled in";
}
