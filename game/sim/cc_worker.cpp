#include "game/sim/cc_worker.h"

#include "game/sim/cc_action.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_village_random.h"

namespace cc_engine {
namespace {

// A countdown value from which the worker stays at least one more tick.
constexpr int32_t kStillWorking = 2;
// A work spot lies within +-50 hundredths of the work size of the work point.
constexpr int32_t kSpotSpread = 100;

int32_t pose(int32_t odd, int32_t even) {
    return (village_rand() & 1) != 0 ? odd : even;
}

}  // namespace

void cc_worker::update() {
    if (!action()) return;
    const cc_action_ptr running = action();
    set_action(running->update(*this));
}

void cc_worker::pick_work_anim() {
    switch (m_job) {
        case 0: m_work_anim = pose(kAnimWorkJob0A, kAnimWorkJob0B); break;
        case 1: m_work_anim = kAnimWorkJob1; break;
        case 2: m_work_anim = pose(kAnimWorkJob2A, kAnimWorkJob2B); break;
        case 3: m_work_anim = pose(kAnimWorkJob3A, kAnimWorkJob3B); break;
        default: break;
    }
}

bool cc_worker::work_walk_due() {
    if (m_job == kJobStill) return false;
    const int32_t countdown = m_work_countdown;
    m_work_countdown = sub32(countdown, 1);
    if (countdown >= kStillWorking) return false;
    m_work_countdown = kWorkTicks;
    pick_work_anim();
    return true;
}

cc_point<int32_t> cc_worker::work_spot(int32_t draw) const {
    const int32_t shift = draw % kSpotSpread - kSpotSpread / 2;
    return {add32(m_work_point.x, div32(mul32(m_work_size, shift), kSpotSpread)),
            sub32(m_work_point.y, m_work_size / 2)};
}

}  // namespace cc_engine
