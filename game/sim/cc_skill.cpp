/*
 * Turns a skill number into a skill object and decides when a unit may cast. `skill_ready` runs
 * the tests in order: a skill object, a record, full mana, the skill's own `can_cast`, then range.
 * `cast_on_hit` applies the effect and spends the mana without repeating those tests, so callers
 * must have run them first. All of them get the record through `ensure_skill_info`, which fills it
 * in on the unit.
 */
#include "game/sim/cc_skill.h"

#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_skill_kinds.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"

namespace cc_engine {

// Each case must match the `kind()` of the class it makes, since signals report that value: 6
// makes the aura whose `kind()` is 6.
std::shared_ptr<cc_skill> make_skill(int32_t skill_type) {
    switch (skill_type) {
        case 0: return std::make_shared<aphotic_shield>();
        case 1: return std::make_shared<trueshot_aura>();
        case 2: return std::make_shared<thunder_clap>();
        case 3: return std::make_shared<healing_wave>();
        case 4: return std::make_shared<breath_of_fire>();
        case 5: return std::make_shared<critical_strike>();
        case 6: return std::make_shared<trueshot_aura_ex>();
        case 7: return std::make_shared<beast_master_summon>();
        case 8: return std::make_shared<pet_pig_skill>();
        case 9: return std::make_shared<add_energy>();
        case 10: return std::make_shared<minus_energy>();
        case 11: return std::make_shared<lighting_chain>();
        case 12: return std::make_shared<guang_fa>();
        case 13: return std::make_shared<najia>();
        case 14: return std::make_shared<gold_loot>();
        case 15: return std::make_shared<wood_loot>();
        case 16: return std::make_shared<yingmo>();
        case 17: return std::make_shared<mori>();
        case 18: return std::make_shared<zhousi>();
        case 19: return std::make_shared<ladeng>();
        case 20: return std::make_shared<siling>();
        default: return nullptr;
    }
}

const cc_skill_info* ensure_skill_info(cc_unit& unit) {
    if (!unit.skill_info() && unit.map())
        unit.set_skill_info(unit.map()->provider().skill_info(unit.info().skill_type, unit.info().skill_level));
    return unit.skill_info();
}

bool can_use_skill(cc_unit& unit, cc_unit* target) {
    // Mana is compared first, so a `can_cast` that walks the whole map runs only for a unit that
    // is full.
    if (unit.mp() < unit.mp_max() || !unit.skill()) return false;
    const cc_skill_info* info = ensure_skill_info(unit);
    return info && unit.skill()->can_cast(unit, *info, target);
}

bool in_skill_range(cc_unit& unit, const cc_unit* target) {
    const cc_skill_info* info = ensure_skill_info(unit);
    if (!info) return false;
    if (info->range_limit < 0) return true;
    if (!target) return false;
    const cc_point<int32_t> from = unit.position();
    const cc_point<int32_t> to = target->position();
    // Squares are compared, limit included: a limit of 5 reaches an offset of (3, 4), as 25 >= 25.
    return mul32(info->range_limit, info->range_limit) >= dist2(from.x, from.y, to.x, to.y);
}

bool skill_ready(cc_unit& unit, cc_unit* target) {
    return unit.skill() && ensure_skill_info(unit) && can_use_skill(unit, target) && in_skill_range(unit, target);
}

void cast_on_hit(cc_unit& unit, cc_unit* target) {
    const cc_skill_info* info = ensure_skill_info(unit);
    if (!info || !unit.skill()) return;
    unit.skill()->cast(unit, *info, target);
    // Emptying comes after the effect, so mana that `add_energy` gives a hero who casts it is lost
    // again.
    unit.set_mp(0);
}

}  // namespace cc_engine
