#include "game/sim/cc_damage.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "game/sim/cc_buff.h"
#include "game/sim/cc_bullet.h"
#include "game/sim/cc_directions.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_targeting.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"

namespace cc_engine {
namespace {

constexpr int32_t kWallBreakerMultiplier = 40;
constexpr int32_t kDoubleMultiplier = 2;
constexpr int32_t kQuadrupleMultiplier = 4;
// The wall breaker's blast reaches this many attack ranges.
constexpr int32_t kWallSplashRanges = 3;
// Mana capacity a drainer loses per landing attack; attack interval a quickening hero loses.
constexpr int32_t kDrainerManaLoss = 3;
constexpr int32_t kHeroIntervalCut = 2;
// The line shot: direction vectors scaled from 1331 to 10000, and the half width of the line.
constexpr int32_t kLineScale = 10000;
constexpr int32_t kLineHalfWidth = 100;
// The harmless bullet the views draw along the line flies this far from the shooter.
constexpr int32_t kLineShotReach = 2200;
// It is filtered to team 1, though it carries no damage.
constexpr int32_t kLineShotTeamFilter = kTeamAttacker;
// A facing turned a quarter to the right.
constexpr int32_t kQuarterTurn = 64;

bool is_kind(const cc_unit& unit, int32_t type, int32_t type_ex) {
    return unit.info().type == type && unit.info().type_ex == type_ex;
}

cc_point<int32_t> scaled_to_line(cc_point<int32_t> direction) {
    return {mul32(direction.x, kLineScale) / kDirectionLength, mul32(direction.y, kLineScale) / kDirectionLength};
}

// The shooter's point moved `reach` along its facing, each axis on its own.
cc_point<int32_t> ahead(const cc_unit& unit, int32_t reach) {
    const cc_point<int32_t> direction = unit.facing_vector();
    const cc_point<int32_t> at = unit.position();
    return {add32(at.x, mul32(direction.x, reach) / kDirectionLength),
            add32(at.y, mul32(direction.y, reach) / kDirectionLength)};
}

// Every enemy ahead of the shooter and within 99 units of its line of fire takes the raw attack
// damage; a harmless bullet flies along the line for the views.
void fire_line_shot(cc_unit& attacker, const cc_bullet_info& bullet) {
    cc_map& map = *attacker.map();
    const cc_point<int32_t> forward = scaled_to_line(facing_direction(attacker.facing()));
    const cc_point<int32_t> across = scaled_to_line(facing_direction(add32(attacker.facing(), kQuarterTurn)));
    const cc_point<int32_t> from = attacker.position();
    for (cc_unit* each : map.units_by_id()) {
        cc_unit& unit = *each;
        if (!is_valid_target(attacker, unit)) continue;
        const int32_t dx = sub32(unit.position().x, from.x);
        const int32_t dy = sub32(unit.position().y, from.y);
        const int32_t along = add32(mul32(dx, forward.x), mul32(dy, forward.y));
        const int32_t off = add32(mul32(dx, across.x), mul32(dy, across.y));
        if (along <= 0 || std::abs(off) / kLineScale >= kLineHalfWidth) continue;
        unit.take_damage(attacker.attack_damage(), &attacker);
        attacker.fire_unit_hit(&unit);
    }
    const int32_t altitude = attacker.info().altitude;
    std::unique_ptr<cc_bullet> line = map.make_bullet(
        attacker.info().bullet_type, ahead(attacker, attacker.info().size / 2), ahead(attacker, kLineShotReach), -1,
        attacker.id(), bullet.speed, 0, bullet.blast_radius, kLineShotTeamFilter);
    line->set_altitudes(altitude, altitude, altitude);
    line->plan_flight();
    map.add_bullet(std::move(line));
}

// The wall breaker's blow: every wall its blast covers takes the x40 damage, then it dies.
void wall_splash(cc_unit& attacker) {
    for (cc_unit* each : attacker.map()->units_by_id()) {
        cc_unit& unit = *each;
        if (!is_valid_target(attacker, unit) || !wall_splash_covers(attacker, unit)) continue;
        unit.take_damage(outgoing_damage(attacker, unit), &attacker);
        attacker.fire_unit_hit(&unit);
    }
    attacker.take_damage(attacker.hp(), nullptr);
    attacker.fire_self_destructed();
}

}  // namespace

bool can_attack_target(cc_unit& unit, cc_unit* target) {
    return target && in_attack_range_loose(unit, *target, unit.position());
}

bool wall_splash_covers(const cc_unit& unit, const cc_unit& target) {
    if (target.info().type != kUnitKindWall) return false;
    const int32_t reach =
        add32(mul32(unit.attack_range(), kWallSplashRanges), (target.info().size + unit.info().size) / 2);
    const cc_point<int32_t> a = unit.position();
    const cc_point<int32_t> b = target.position();
    return mul32(reach, reach) >= dist2(a.x, a.y, b.x, b.y);
}

int32_t outgoing_damage(cc_unit& attacker, cc_unit& target) {
    int32_t damage = attacker.attack_damage();
    const std::vector<std::shared_ptr<cc_buff>>& buffs = attacker.buffs();
    for (size_t i = 0; i < buffs.size(); ++i) buffs[i]->modify_outgoing_damage(attacker, target, damage);
    if (attacker.info().type != kUnitKindTroop) return damage;
    const int32_t sub_kind = attacker.info().type_ex;
    const int32_t target_kind = target.info().type;
    if (sub_kind == kTroopWallBreaker && target_kind == kUnitKindWall) return mul32(damage, kWallBreakerMultiplier);
    if (sub_kind == kTroopDoubleVsResource && target_kind == kUnitKindResource) return mul32(damage, kDoubleMultiplier);
    if (sub_kind == kTroopQuadrupleVsShooter && target_kind == kUnitKindShooter)
        return mul32(damage, kQuadrupleMultiplier);
    return damage;
}

void attack_hit(cc_unit& attacker, cc_unit& target) {
    const int32_t damage = outgoing_damage(attacker, target);
    if (attacker.mp_regain() != 0) attacker.set_mp(add32(attacker.mp(), attacker.mp_regain()));

    cc_map& map = *attacker.map();
    const cc_unit_info& info = attacker.info();
    if (const cc_bullet_info* bullet = map.provider().bullet_info(info.bullet_type)) {
        if (is_kind(attacker, kUnitKindShooter, kShooterLineShot))
            fire_line_shot(attacker, *bullet);
        else
            map.fire_bullet(attacker, target, info.bullet_type, outgoing_damage(attacker, target));
        return;
    }
    if (is_kind(attacker, kUnitKindTroop, kTroopWallBreaker) && target.info().type == kUnitKindWall) {
        wall_splash(attacker);
        return;
    }
    if (is_kind(attacker, kUnitKindDecoration, kDecorationSubKindFree))
        attacker.set_mp_max(std::max(sub32(attacker.mp_max(), kDrainerManaLoss), attacker.mp_regain()));
    if (is_kind(attacker, kUnitKindHero, kHeroQuickening))
        attacker.set_attack_interval(
            std::max(sub32(attacker.attack_interval(), kHeroIntervalCut), info.attack_duration));
    target.take_damage(damage, &attacker);
    attacker.fire_unit_hit(&target);
}

}  // namespace cc_engine
