#pragma once
#include <cstdint>

#include "game/sim/cc_unit_kinds.h"

namespace cc_engine {

class cc_unit;

// What an attack deals and what a landing attack does: the buff modifiers and the troop
// multipliers, mana regain, bullets, the line shot, the wall breaker's splash and the kinds
// that change their own attributes as they hit.

// The kinds and sub-kinds with special damage are named in cc_unit_kinds.h.

// The target is given and in loose reach of the attacker's position.
bool can_attack_target(cc_unit& unit, cc_unit* target);
// The target is a wall within three attack ranges of the wall breaker (plus half sizes).
bool wall_splash_covers(const cc_unit& unit, const cc_unit& target);
// The damage of one attack: the live attack damage, changed by the attacker's buffs in list
// order, then multiplied for the troop pairings.
int32_t outgoing_damage(cc_unit& attacker, cc_unit& target);
// A landing attack: mana regain, then a bullet or line shot when the attacker's record has a
// bullet the provider holds; else the wall breaker's splash and self-destruction, or a direct
// hit (after the drainer's and the quickening hero's own changes).
void attack_hit(cc_unit& attacker, cc_unit& target);

}  // namespace cc_engine
