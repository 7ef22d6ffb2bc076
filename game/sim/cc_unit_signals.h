#pragma once
#include <cstdint>
#include <vector>

#include "game/sim/cc_lazy_signal.h"

namespace cc_engine {

class cc_unit;

// The signals through which the views learn of every visible change of a unit. They run their
// slots synchronously inside the operation that fires them; all but the attribute signals carry
// the map tick (0 for a unit on no map) first. Each is built when it is first connected: a view
// follows about half of them, the simulation alone none.
struct cc_unit_signals {
    using tick_signal = cc_lazy_signal<void(int32_t tick)>;
    using attribute_signal = cc_lazy_signal<void(int32_t old_value, int32_t new_value)>;
    using unit_signal = cc_lazy_signal<void(int32_t tick, cc_unit* unit)>;

    tick_signal position_changed;
    tick_signal facing_changed;
    tick_signal anim_changed;
    tick_signal visible_changed;
    cc_lazy_signal<void(int32_t tick, int32_t skill_kind)> skill_hit;
    cc_lazy_signal<void(int32_t tick, int32_t effect, int32_t phase)> effect_event;
    tick_signal self_destructed;
    cc_lazy_signal<void(int32_t tick, int32_t skill_kind, const std::vector<cc_unit*>& units)> skill_targets;
    unit_signal unit_hit;
    unit_signal target_chosen;

    attribute_signal hp_changed;
    attribute_signal hp_max_changed;
    attribute_signal mp_changed;
    attribute_signal mp_max_changed;
    attribute_signal mp_regain_changed;
    attribute_signal attack_damage_changed;
    attribute_signal attack_interval_changed;
    attribute_signal attack_range_changed;
    attribute_signal move_speed_changed;
};

}  // namespace cc_engine
