#pragma once
#include <cstdint>

namespace cc_engine {

class cc_unit;

// What an attack deals and what a landing attack does: the buff modifiers and the troop
// multipliers, mana regain, bullets, the line shot, the wall breaker's splash and the kinds
// that change their own attributes as they hit.

// Record kinds and sub-kinds with special damage. A troop (kind 4) of sub-kind 1 is the wall
// breaker (x40 against walls), of 2 deals x2 against kind 2 (the resource buildings), of 3 x4
// against kind 1; a kind-1 shooter of sub-kind 1 fires line shots; a kind-6 unit of sub-kind 1
// loses mana capacity and a hero of sub-kind 1 attacks faster with every hit.
constexpr int32_t kUnitKindResource = 2;
constexpr int32_t kUnitKindTroop = 4;
constexpr int32_t kTroopWallBreaker = 1;
constexpr int32_t kTroopDoubleVsKind2 = 2;
constexpr int32_t kTroopQuadrupleVsKind1 = 3;
constexpr int32_t kUnitKindShooter = 1;
constexpr int32_t kShooterLineShot = 1;
constexpr int32_t kUnitKindDrainer = 6;
constexpr int32_t kDrainerShrinksMana = 1;
constexpr int32_t kHeroQuickening = 1;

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
