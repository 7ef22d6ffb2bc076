#pragma once
#include "game/sim/cc_farmer.h"
#include "game/sim/cc_point.h"
#include "game/sim/cc_unit.h"

namespace cc_engine {

// What a view that shows farmers (village, visit, replay, battle) answers about them: given a
// farmer's kind, its next work place in world units, the animation to show there and whether
// the farmer is visible there. The farmer asks again every tick while the answer equals its
// current place, animation and visibility.
class FarmerWorkPosDelegate {
public:
    virtual ~FarmerWorkPosDelegate() = default;
    virtual void farmerWorkPos(EFarmerType type, cc_point<int32_t>& position, EUnitAnimType& anim, bool& visible) = 0;
};

// The farmers' work-place function over a view; the view must outlive the farmers.
inline farmer_work_pos_function bind_farmer_work_pos(FarmerWorkPosDelegate& delegate) {
    return [&delegate](EFarmerType type, cc_point<int32_t>& position, EUnitAnimType& anim, bool& visible) {
        delegate.farmerWorkPos(type, position, anim, visible);
    };
}

}  // namespace cc_engine
