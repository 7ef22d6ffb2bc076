/*
 * Decides which units a global buff acts on and whether one buff makes another redundant; both
 * tests read the record through `info`, which must not be null.
 */
#include "game/sim/cc_global_buff.h"

#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"

namespace cc_engine {

bool cc_global_buff::applies_to(const cc_unit& unit) const {
    // Indicator 123 selects record ids 12300 to 12399.
    const int32_t indicate = info->target_indicate;
    return unit.team() == team && indicate >= kGlobalBuffIndicateMin && indicate <= kGlobalBuffIndicateMax &&
           indicate == unit.info().id / 100;
}

bool cc_global_buff::covers(const cc_global_buff& other) const {
    return team == other.team && info->target_indicate == other.info->target_indicate &&
           info->mod_type == other.info->mod_type && info->mod_value >= other.info->mod_value;
}

}  // namespace cc_engine
