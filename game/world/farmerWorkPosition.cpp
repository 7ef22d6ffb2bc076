/*
 * Picks where a farmer works next and offers helpers for delegates that supply the places. The
 * delegate is asked for a random cell, for plants, and for treasures or animals depending on the
 * farmer's type. Each source that has something adds one candidate, and a weighted draw chooses
 * among them. The random cell is added in any case, so there is always a result.
 */
#include "game/world/FarmerWorkPosDelegate.h"

#include <cstdlib>

#include "game/sim/cc_game.h"

namespace {

// How many random cells a work-place query tries before it falls back.
constexpr int kWorkCellTries = 3;

struct Candidate {
    cc_engine::cc_point<int32_t> point;
    bool flag;
    int weight;
};

// One element of a non-empty list, drawn with rand().
cc_engine::cc_point<int32_t> pick(const std::vector<cc_engine::cc_point<int32_t>>& list) {
    return list[static_cast<size_t>(std::rand()) % list.size()];
}

}  // namespace

void farmerWorkPosition(FarmerWorkPosDelegate& delegate, cc_engine::EFarmerType type,
                        cc_engine::cc_point<int32_t>& point, cc_engine::EUnitAnimType& anim,
                        bool& flag) {
    Candidate candidates[3];
    int count = 0;
    int total = 0;
    const auto add = [&](cc_engine::cc_point<int32_t> at, bool withFlag, int weight) {
        candidates[count++] = Candidate{at, withFlag, weight};
        total += weight;
    };

    cc_engine::cc_point<int32_t> cellPoint{0, 0};
    bool found = false;
    delegate.randomWorkCell(cellPoint, found);
    // Added even when no cell was found; the flag then stays false and tells the caller so.
    add(cellPoint, found, 20);

    const bool firstType = type == cc_engine::kFarmerType0;
    WorkPositions plants;
    delegate.plantPositions(plants, firstType ? 1 : 0);
    if (plants && !plants->empty()) add(pick(*plants), true, 30);

    WorkPositions others;
    if (firstType)
        delegate.treasurePositions(others);
    else
        delegate.animalPositions(others);
    if (others && !others->empty()) add(pick(*others), true, 50);

    // With all three candidates the total is 100: draws 0-19 take the cell, 20-49 the plant, 50-99
    // the last one. Without plants it is 70, and 20-69 take the last one. The total is at least
    // 20, so the modulo is valid and the loop always returns.
    const int draw = std::rand() % total;
    int upTo = 0;
    for (int i = 0; i < count; ++i) {
        upTo += candidates[i].weight;
        if (draw < upTo) {
            point = candidates[i].point;
            anim = cc_engine::kAnimStand;
            flag = candidates[i].flag;
            return;
        }
    }
}

cc_engine::farmer_work_pos_function farmerWorkPositionFunction(FarmerWorkPosDelegate& delegate) {
    // Holds the delegate by reference, so the delegate must outlive the returned function.
    return [&delegate](cc_engine::EFarmerType type, cc_engine::cc_point<int32_t>& point,
                       cc_engine::EUnitAnimType& anim,
                       bool& flag) { farmerWorkPosition(delegate, type, point, anim, flag); };
}

bool findRandomWorkCell(const cc_engine::cc_game& world, cc_engine::cc_point<int32_t>& point) {
    const int32_t size = world.grid_size();
    // The size test also guards the modulo below against zero. When every try fails, the point is
    // left untouched.
    for (int i = 0; i < kWorkCellTries && size > 0; ++i) {
        const int32_t x = std::rand() % size;
        const cc_engine::cc_point<int32_t> cell{x, std::rand() % size};
        if (cc_engine::cc_game::is_buildable_cell(cell) && !world.unit_at_cell(cell)) {
            point = cc_engine::cc_game::cell_to_world(cell);
            return true;
        }
    }
    return false;
}

cc_engine::cc_point<int32_t> originWorkPoint(const cc_engine::cc_unit& unit) {
    return cc_engine::cc_game::cell_to_world(cc_engine::cc_game::unit_origin_cell(unit));
}

WorkPositions freshWorkPositions(WorkPositions& list) {
    // The caller's list and the result share one new vector, so filling either fills both; holders
    // of the previous vector keep it unchanged.
    list = std::make_shared<std::vector<cc_engine::cc_point<int32_t>>>();
    return list;
}
