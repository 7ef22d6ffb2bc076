#pragma once
#include <cstdint>
#include <functional>

#include "game/sim/cc_point.h"
#include "game/sim/cc_unit.h"

namespace cc_engine {

// The two kinds of village farmer; the view decides where each kind works.
enum EFarmerType : int32_t {
    kFarmerType0 = 0,
    kFarmerType1 = 1,
};

// Asked for a farmer's next work place: given its kind, it fills the place (world units), the
// animation to show there and whether the farmer is visible there.
using farmer_work_pos_function = std::function<void(EFarmerType, cc_point<int32_t>&, EUnitAnimType&, bool&)>;

// A village farmer (team 4): it goes from one work place to the next as the view's work-place
// function tells it and works 166 ticks at each. It runs its action whether or not the battle
// is active; without one it installs its idle, which asks for the next place.
class cc_farmer final : public cc_unit {
public:
    cc_farmer(int32_t id, int32_t team, const cc_unit_info* info, EFarmerType type, farmer_work_pos_function work_pos);

    void update() override;

    EFarmerType farmer_type() const { return m_farmer_type; }
    const farmer_work_pos_function& work_pos_callback() const { return m_work_pos_callback; }

private:
    EFarmerType m_farmer_type;
    farmer_work_pos_function m_work_pos_callback;
};

}  // namespace cc_engine
