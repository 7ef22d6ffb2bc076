#include "game/sim/farmer_idle_action.h"

#include <typeinfo>

#include "game/sim/cc_action_move.h"
#include "game/sim/cc_action_visible.h"
#include "game/sim/cc_farmer.h"
#include "game/sim/farmer_work_action.h"

namespace cc_engine {

cc_action_ptr farmer_idle_action::update(cc_unit& unit) {
    // The farmer class is final: comparing the type answers what a dynamic_cast would, without
    // the cast's walk over the class hierarchy on every farmer's every tick.
    if (typeid(unit) != typeid(cc_farmer)) return self();
    auto* farmer = static_cast<cc_farmer*>(&unit);
    if (!farmer->work_pos_callback()) return self();
    cc_point<int32_t> place = farmer->position();
    auto anim = static_cast<EUnitAnimType>(farmer->anim());
    bool visible = farmer->visible();
    farmer->work_pos_callback()(farmer->farmer_type(), place, anim, visible);
    if (place == farmer->position() && anim == farmer->anim() && visible == farmer->visible()) return self();
    farmer->set_visible(true);
    const std::shared_ptr<cc_action_pool> pool = farmer->action_pool();
    cc_action_ptr chain = cc_action::then(
        make_pooled<cc_action_visible>(pool, visible),
        cc_action::then(make_pooled<farmer_work_action>(pool, anim, farmer_work_action::kWorkTicks), self()));
    // A farmer that cannot walk works where it stands.
    if (farmer->move_speed() < 1) return chain;
    return cc_action::then(make_planned_move(place, 0, pool), chain);
}

}  // namespace cc_engine
