/*
 * Runs a farmer one action at a time: each update stores whatever the running action returns as
 * the next one, and an empty slot gets a fresh idle from the action pool.
 */
#include "game/sim/cc_farmer.h"

#include "game/sim/farmer_idle_action.h"

namespace cc_engine {

cc_farmer::cc_farmer(int32_t id, int32_t team, const cc_unit_info* info, EFarmerType type,
                     farmer_work_pos_function work_pos)
    : cc_unit(id, team, info), m_farmer_type(type), m_work_pos_callback(std::move(work_pos)) {}

void cc_farmer::update() {
    if (action()) {
        const cc_action_ptr running = action();
        set_action(running->update(*this));
    } else {
        // The new idle first runs on the next tick.
        set_action(make_pooled<farmer_idle_action>(action_pool()));
    }
}

}  // namespace cc_engine
