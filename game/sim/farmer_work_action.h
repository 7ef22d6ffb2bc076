#pragma once
#include <cstdint>
#include <memory>

#include "game/sim/cc_action.h"

namespace cc_engine {

// A farmer at a work place: it shows an animation for a number of ticks, then ends with its
// continuation. Feeds nothing of its own into the checksum.
class farmer_work_action : public cc_action {
public:
    // Ticks a farmer works at one place (it ends on the tick after).
    static constexpr int32_t kWorkTicks = 166;

    farmer_work_action(int32_t anim, int32_t ticks) : m_anim(anim), m_remaining(ticks) {}
    cc_action_ptr update(cc_unit& unit) override;

    int32_t remaining() const { return m_remaining; }

private:
    int32_t m_anim;
    int32_t m_remaining;
};

}  // namespace cc_engine
