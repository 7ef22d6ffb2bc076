#pragma once
#include <cstdint>

#include "game/sim/cc_point.h"
#include "game/sim/cc_unit.h"

namespace cc_engine {

// A trained soldier of the village, shown walking to its camp and idling there. While it has
// an action it runs it, battle or not; without one it installs its camp idle, which lets it
// wander to a new spot of its camp every 100 ticks. It expires no buffs. The battle world
// creates it and sends it to its camp.
class cc_soldier : public cc_unit {
public:
    // Ticks a camp soldier stands before it walks to a new spot.
    static constexpr int32_t kWanderTicks = 100;

    using cc_unit::cc_unit;

    void update() override;

    // A spot of the camp drawn with the C library's `rand()` (x first): within half the camp
    // size of its centre on both axes; the centre itself for a camp without size.
    cc_point<int32_t> camp_spot() const;

    cc_point<int32_t> camp_center() const { return m_camp_center; }
    void set_camp_center(cc_point<int32_t> center) { m_camp_center = center; }
    int32_t camp_size() const { return m_camp_size; }
    void set_camp_size(int32_t size) { m_camp_size = size; }
    int32_t wander_countdown() const { return m_wander_countdown; }
    void set_wander_countdown(int32_t ticks) { m_wander_countdown = ticks; }

private:
    cc_point<int32_t> m_camp_center;
    int32_t m_camp_size = 0;
    int32_t m_wander_countdown = kWanderTicks;
};

}  // namespace cc_engine
