#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/sim/cc_action.h"
#include "game/sim/cc_action_pool.h"

namespace cc_engine {

class cc_unit;

// The deciding mind of a battle unit, its default action. Whenever the unit's think timer lets
// it, it picks what to attack by its record's target priorities and distance and answers the
// chain that gets there: move -> attack -> this idle, or attack -> this idle. A wall breaker
// looks for the wall that blocks its way to an enemy first. A unit with full mana and a skill
// decides about the cast first. A dead unit turns to dying.
class cc_action_idle : public cc_action {
public:
    // Checksum tag of the deciding actions.
    static constexpr int32_t kChecksumTag = 757;

    cc_action_ptr update(cc_unit& unit) override;
    // After the continuation's: 757.
    void checksum(cc_checksum& sum) const override;
};

// The default action a battle unit installs when it has none: a new idle.
cc_action_ptr make_idle_action(const std::shared_ptr<cc_action_pool>& pool = nullptr);

// The targeting steps, with `action` the deciding action that answers them and that every chain
// they build returns to. Each answers `action` itself when it finds nothing to do.

// The strike-back target first, then the priority levels 0..6 (kinds of the same level in
// ascending kind order), then any enemy but walls; nearest first within each.
cc_action_ptr choose_target(cc_action& action, cc_unit& unit);
// Goes for the first candidate that can be reached: a unit that cannot walk attacks the first
// candidate in reach (once it is activated); a walking one asks the path finder for the nearest
// and walks there, attacking a blocking enemy building on the way instead.
cc_action_ptr approach(cc_action& action, cc_unit& unit, const std::vector<cc_unit*>& candidates);
// A unit that must be activated starts its activation at its first target (53 ticks); whether
// it may attack now.
bool check_activation(cc_unit& unit);

}  // namespace cc_engine
