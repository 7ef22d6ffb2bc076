#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/sim/cc_farmer.h"
#include "game/sim/cc_point.h"
#include "game/sim/cc_unit.h"

namespace cc_engine {
class cc_game;
}

// A list of work places in simulation units, shared with the caller that asked for it.
using WorkPositions = std::shared_ptr<std::vector<cc_engine::cc_point<int32_t>>>;

// What a view that owns a world with farmers (village, attack, replay, visit) tells them about
// the places they may work at. Each list operation replaces the caller's list: by a new one, or
// by an empty one the delegate shares between answers (callers only read the lists).
class FarmerWorkPosDelegate {
public:
    virtual ~FarmerWorkPosDelegate() = default;
    // A free buildable cell's point with the found flag set; a fallback point with it cleared.
    virtual bool randomWorkCell(cc_engine::cc_point<int32_t>& point, bool& found) = 0;
    virtual void plantPositions(WorkPositions& list, int32_t plantType) = 0;
    virtual void treasurePositions(WorkPositions& list) = 0;
    virtual void animalPositions(WorkPositions& list) = 0;
};

// A farmer's next work place chosen by weight among the delegate's candidates: the random work
// cell (weight 20, its own flag), a plant of the other type (30), for type 0 a treasure and for
// type 1 an animal (50); list elements and the candidate are drawn with the C library's rand().
void farmerWorkPosition(FarmerWorkPosDelegate& delegate, cc_engine::EFarmerType type,
                        cc_engine::cc_point<int32_t>& point, cc_engine::EUnitAnimType& anim,
                        bool& flag);
// The farmers' work-place function over a delegate, which must outlive the farmers.
cc_engine::farmer_work_pos_function farmerWorkPositionFunction(FarmerWorkPosDelegate& delegate);

// Up to three random cells of the world's grid drawn with rand(); the first that is buildable
// and free gives its point and true; false, the point untouched, when all three are taken.
bool findRandomWorkCell(const cc_engine::cc_game& world, cc_engine::cc_point<int32_t>& point);
// The point of a unit's footprint origin cell, in simulation units.
cc_engine::cc_point<int32_t> originWorkPoint(const cc_engine::cc_unit& unit);
// Replaces the caller's list by a new empty one and answers it.
WorkPositions freshWorkPositions(WorkPositions& list);
