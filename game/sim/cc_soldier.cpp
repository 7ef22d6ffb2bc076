#include "game/sim/cc_soldier.h"

#include "game/sim/cc_action_soldier_idle.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_village_random.h"

namespace cc_engine {
namespace {

// One coordinate of a camp spot: the remainder is taken on the unsigned draw.
int32_t soldierScatter(int32_t center, int32_t size) {
    const auto offset = static_cast<int32_t>(static_cast<uint32_t>(village_rand()) % static_cast<uint32_t>(size));
    return sub32(add32(center, offset), size / 2);
}

}  // namespace

void cc_soldier::update() {
    if (action()) {
        const cc_action_ptr running = action();
        set_action(running->update(*this));
    } else {
        // The new idle first runs on the next tick.
        set_action(make_action<cc_action_soldier_idle>());
    }
}

cc_point<int32_t> cc_soldier::camp_spot() const {
    if (m_camp_size < 1) return m_camp_center;
    const int32_t x = soldierScatter(m_camp_center.x, m_camp_size);
    return {x, soldierScatter(m_camp_center.y, m_camp_size)};
}

}  // namespace cc_engine
