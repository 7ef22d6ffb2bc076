/*
 * Scans the whole grid for cells closed to deployment and marks their open sides, which together
 * outline the closed regions.
 */
#include "game/world/collectNoDeployCells.h"

#include "game/sim/cc_game.h"

void collectNoDeployCells(const cc_engine::cc_game& world, std::vector<RegionCell>& cells) {
    cells.clear();
    const int32_t size = world.grid_size();
    const auto deployable = [&](int32_t x, int32_t y) {
        // The range test comes first, so the world is asked only about cells on the grid; a border
        // cell's outer side stays unflagged.
        return x >= 0 && y >= 0 && x < size && y < size && world.can_deploy_at({x, y});
    };
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            if (deployable(x, y)) continue;
            RegionCell cell;
            cell.x = x;
            cell.y = y;
            cell.left = deployable(x - 1, y);
            cell.right = deployable(x + 1, y);
            cell.lower = deployable(x, y - 1);
            cell.upper = deployable(x, y + 1);
            cells.push_back(cell);
        }
}
