/*
 * Keeps a worker posed at its building, with walks in between; a unit of another class just stays
 * in the action.
 */
#include "game/sim/cc_action_build.h"

#include "game/sim/cc_village_random.h"
#include "game/sim/cc_village_units.h"
#include "game/sim/cc_worker.h"

namespace cc_engine {

cc_action_ptr cc_action_build::update(cc_unit& unit) {
    auto* worker = dynamic_cast<cc_worker*>(&unit);
    if (!worker) return self();
    if (worker->work_walk_due()) {
        const cc_action_ptr walk = walk_then(unit, worker->work_spot(village_rand()), self());
        // Getting this same action back means no walk comes first, so the pose is set this tick.
        if (walk.get() != this) return walk;
    }
    worker->face_point(worker->work_point());
    worker->set_anim(worker->work_anim());
    return self();
}

}  // namespace cc_engine
