/*
 * Runs collectNoDeployCells on a small simulated world and checks the cells it fills in. An empty
 * world must give an empty list; one defender building, placed beside a neutral one and a
 * decoration, must give only the block of cells around itself. The side flags are then sampled at
 * two opposite corners and at one cell under the building.
 */
#include "game/world/collectNoDeployCells.h"

#include <gtest/gtest.h>

#include "game/sim/cc_game.h"
#include "tools/sim_scenarios/fixture_unit_data.h"

namespace {

constexpr int32_t kCollectNoDeployCellsDefender = 2;
constexpr int32_t kNeutral = 4;

// The result points into the vector, so it holds only until the list is filled again.
const RegionCell* find(const std::vector<RegionCell>& cells, int32_t x, int32_t y) {
    for (const RegionCell& cell : cells)
        if (cell.x == x && cell.y == y) return &cell;
    return nullptr;
}

TEST(CollectNoDeployCells, CellsWithinOneOfABuildingWithTheSidesTowardsFreeCells) {
    fixture_unit_data data;
    cc_engine::cc_game world(&data, false);
    std::vector<RegionCell> cells = {RegionCell{}};  // replaced, not appended to
    collectNoDeployCells(world, cells);
    EXPECT_TRUE(cells.empty());

    world.place_building(kCollectNoDeployCellsDefender, fixture_units::kTower, {10, 10},
                         false);                                             // 2 x 2
    world.place_building(kNeutral, fixture_units::kLobby, {30, 30}, false);  // neutral: no effect
    world.place_building(kCollectNoDeployCellsDefender, fixture_units::kDecoration, {20, 20},
                         false);  // free decoration
    collectNoDeployCells(world, cells);
    // The tower covers 10..11 on each axis; one cell more on every side gives 9..12, and 4 x 4 =
    // 16. Cells from the lobby at 30 or the decoration at 20 would break the count and the bounds.
    ASSERT_EQ(cells.size(), 16u);  // cells 9..12 on both axes
    for (const RegionCell& cell : cells) {
        EXPECT_GE(cell.x, 9);
        EXPECT_LE(cell.x, 12);
        EXPECT_GE(cell.y, 9);
        EXPECT_LE(cell.y, 12);
    }
    const RegionCell* corner = find(cells, 9, 9);
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->left);
    EXPECT_TRUE(corner->lower);
    EXPECT_FALSE(corner->right);
    EXPECT_FALSE(corner->upper);
    // All four neighbours of (10, 11) are in the list, so no side of it faces a free cell.
    const RegionCell* inner = find(cells, 10, 11);
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->left || inner->right || inner->lower || inner->upper);
    const RegionCell* top = find(cells, 12, 12);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->right);
    EXPECT_TRUE(top->upper);
}

}  // namespace
