#pragma once
#include <vector>

#include "game/world/RegionCell.h"

namespace cc_engine {
class cc_game;
}  // namespace cc_engine

// Replaces the list by the grid cells of the world where troops may not land, in row order
// (y, then x), each flagged on the sides whose neighbour on the grid is deployable.
void collectNoDeployCells(const cc_engine::cc_game& world, std::vector<RegionCell>& cells);
