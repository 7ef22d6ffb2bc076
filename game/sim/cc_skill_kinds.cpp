/*
 * Carries out the skills' effects: picks the units concerned, works out an amount from the record
 * and the caster, applies it as damage, healing, mana, a buff or a bullet, and fires the signals.
 * No skill remembers what `can_cast` found, so `cast` searches again and must cope with a null
 * target or an empty list. The helpers at the top hold the shared arithmetic, searches and list
 * trimming. Unit walks go in id order, while chains go by distance and the heal and the curse sort
 * by their own keys.
 */
#include "game/sim/cc_skill_kinds.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/sim/cc_buff.h"
#include "game/sim/cc_bullet.h"
#include "game/sim/cc_bullet_signals.h"
#include "game/sim/cc_damage.h"
#include "game/sim/cc_introsort.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_map_signals.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_targeting.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"

namespace cc_engine {
namespace {

// Skill numbers that scale by a unit's attribute are in ten-thousandths of it.
constexpr int32_t kSkillKindsScaleUnit = 10000;
// The pet pig's slowing shot lasts this many ticks.
constexpr int32_t kSlowTicks = 100;
// A breath of fire reaches enemies whose direction differs from the caster's facing by at most
// this much (of 256), compared as plain numbers.
constexpr int32_t kConeHalfWidth = 41;
// Ranks of the record kinds a curse goes for first: heroes, shooters, troops, then the rest.
constexpr int32_t kRankHero = 0;
constexpr int32_t kRankShooter = 1;
constexpr int32_t kRankTroop = 2;
constexpr int32_t kRankOther = 3;

// base + factor x value / 10000 with the product in 64 bits, the quotient truncating toward
// zero and the sum wrapping in 32 bits.
int32_t scaled64(int32_t factor, int32_t base, int32_t value) {
    // With factor 15000, base 20 and value 300 the share is 4500000 / 10000 = 450 and the result
    // 470. A factor of 30000 on a value of 100000 makes 3000000000, which only the 64-bit product
    // can hold.
    const int64_t share = static_cast<int64_t>(factor) * value / kSkillKindsScaleUnit;
    return add32(base, static_cast<int32_t>(static_cast<uint32_t>(share)));
}

// skill_kinds_scaled (a, b) of the catalogue: param b + param a x the caster's attack damage / 10000.
int32_t skill_kinds_scaled(const cc_unit& caster, int32_t factor_param, int32_t base_param) {
    // The factor is passed before the base, so a call with (param1, param2) means param2 + param1
    // x attack damage / 10000.
    return scaled64(factor_param, base_param, caster.attack_damage());
}

// A buff duration: milliseconds into ticks, truncating.
int32_t buff_ticks(int32_t milliseconds) {
    // At 30 ms a tick, 1000 ms gives 33 ticks, and anything under 30 ms gives 0.
    return milliseconds / kTickMilliseconds;
}

bool within(const cc_unit& a, const cc_unit& b, int32_t radius) {
    // The edge counts as inside, and a radius of 0 holds only units standing on the same point.
    return dist2(a.position().x, a.position().y, b.position().x, b.position().y) <= mul32(radius, radius);
}

bool is_enemy_target(const cc_unit& caster, const cc_unit* target) {
    // The null test must come first, because `is_valid_target` is handed a reference.
    return target && is_valid_target(caster, *target);
}

// Keeps the first `count` units; a count the list does not exceed keeps them all. The count is
// compared unsigned, so a negative one keeps everything.
void keep_first_unsigned(std::vector<cc_unit*>& units, int32_t count) {
    if (static_cast<uint32_t>(count) < units.size()) units.resize(static_cast<uint32_t>(count));
}

// The same with a signed count: one below 1 keeps nothing.
void keep_first_signed(std::vector<cc_unit*>& units, int32_t count) {
    // Chains subtract one for the target before calling this, so a param3 of 0 arrives as -1 and
    // must leave no further victims; the unsigned variant would keep them all.
    if (count < 1)
        units.clear();
    else if (static_cast<size_t>(count) < units.size())
        units.resize(static_cast<size_t>(count));
}

// Every enemy but walls, nearest the caster first, without the target: the hops of a chain.
std::vector<cc_unit*> nearest_others(cc_unit& caster, const cc_unit* target) {
    std::vector<cc_unit*> units = enemies_near(*caster.map(), caster.position(), enemy_mask(caster), true);
    // The target is dealt with separately by the cast, so leaving it in would hit it twice. A null
    // target matches no entry and the list stays whole.
    units.erase(std::remove(units.begin(), units.end(), target), units.end());
    return units;
}

// Units of the caster's team, other than the caster, that have lost hit points and live.
std::vector<cc_unit*> wounded_allies(const cc_unit& caster) {
    std::vector<cc_unit*> units;
    for (cc_unit* unit : caster.map()->units_by_id()) {
        // A dead unit is also below its maximum, so the test for more than 0 hit points is what
        // keeps it from being healed.
        if (unit != &caster && unit->team() == caster.team() && unit->hp() > 0 && unit->hp() < unit->hp_max())
            units.push_back(unit);
    }
    return units;
}

cc_unit* nearest_enemy_hero(cc_unit& caster) {
    return nearest_of_kind(*caster.map(), caster.position(), kUnitKindHero, enemy_mask(caster));
}

int32_t curse_rank(const cc_unit& unit) {
    switch (unit.info().type) {
        case kUnitKindHero: return kRankHero;
        case kUnitKindShooter: return kRankShooter;
        case kUnitKindTroop: return kRankTroop;
        default: return kRankOther;
    }
}

// Enemies by curse rank (in id order before the sort), without the free decorations.
std::vector<cc_unit*> curse_victims(cc_unit& caster) {
    std::vector<cc_unit*> units = enemies_near(*caster.map(), caster.position(), enemy_mask(caster), false);
    // Only the rank is compared, and introsort does not keep equal elements in order, so units of
    // one rank need not stay in id order.
    introsort(units.data(), units.data() + units.size(),
              [](const cc_unit* a, const cc_unit* b) { return curse_rank(*a) < curse_rank(*b); });
    // `remove_if` keeps the order of what remains, so the ranking survives. Filtering before the
    // sort would give introsort a different input and could change the order within a rank.
    units.erase(std::remove_if(units.begin(), units.end(),
                               [](const cc_unit* unit) {
                                   return unit->info().type == kUnitKindDecoration &&
                                          unit->info().type_ex == kDecorationSubKindFree;
                               }),
                units.end());
    return units;
}

// The first enemy hero nearest the caster, or null.
cc_unit* mana_victim(cc_unit& caster) {
    const std::vector<cc_unit*> heroes =
        units_of_kind(*caster.map(), caster.position(), kUnitKindHero, enemy_mask(caster), true);
    return heroes.empty() ? nullptr : heroes.front();
}

void summon(cc_map& map, int32_t caster_id, int32_t record_id) {
    // The caster is looked up by id because this runs at the end of the tick, when a pointer kept
    // from the cast might no longer be good.
    const cc_unit* caster = map.find_unit(caster_id);
    // A caster killed in the tick of its cast is still on the map until the sweep: it too
    // summons nothing.
    if (!caster || caster->hp() < 1) return;
    const cc_unit_info* info = map.provider().unit_info(record_id);
    if (!info) return;
    // The id is drawn only after every check has passed, so a failed summon uses none up.
    auto unit = std::make_unique<cc_unit>(map.next_summon_id(), caster->team(), info);
    unit->set_position(caster->position());
    map.add_unit(std::move(unit));
}

}  // namespace

void aphotic_shield::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    // This product is taken in 32 bits, unlike the one in `scaled64`; switching to
    // `skill_kinds_scaled` would change the result once param1 x attack damage passes 2147483647.
    const int32_t strength =
        add32(info.param2, div32(mul32(info.param1, caster.attack_damage()), kSkillKindsScaleUnit));
    // The strength goes in twice, once as the absorption and once as the explosion damage.
    caster.add_buff(std::make_shared<cc_shiled_buff>(buff_ticks(info.param3), strength, strength, info.param4));
    caster.fire_skill_hit(kind());
}

void trueshot_aura::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    for (cc_unit* each : caster.map()->units_by_id()) {
        cc_unit& unit = *each;
        // `kind()` is virtual: `trueshot_aura_ex` inherits this loop, yet picks the units that
        // accept 6 and reports 6.
        if (unit.team() != caster.team() || unit.hp() <= 0 || unit.info().accept_skill != kind()) continue;
        unit.add_buff(
            std::make_shared<cc_bullet_damage_buff>(buff_ticks(info.param1), info.param2, buff_ticks(info.param3)));
        unit.fire_skill_hit(kind());
    }
}

bool thunder_clap::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit* target) {
    return is_enemy_target(caster, target);
}

// The target only permits the cast. The blow is centred on the caster, so a target farther off
// than param1 is not hit.
void thunder_clap::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    for (cc_unit* each : caster.map()->units_by_id()) {
        cc_unit& unit = *each;
        if (!is_valid_target(caster, unit) || !within(caster, unit, info.param1)) continue;
        unit.take_damage(info.param2, &caster);
        // The report follows the damage without looking at hit points, so a unit killed by the
        // blow is reported too.
        unit.fire_skill_hit(kind());
    }
}

bool healing_wave::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit*) {
    // With nobody to heal the cast is refused, and the mana stays full for a later try.
    return !wounded_allies(caster).empty();
}

void healing_wave::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    std::vector<cc_unit*> units = wounded_allies(caster);
    // The largest loss first.
    introsort(units.data(), units.data() + units.size(), [](const cc_unit* a, const cc_unit* b) {
        // The difference is negative, so the smallest value is the largest loss: 300 of 1000 gives
        // -700 and goes before 50 of 100 with -50. Points count, not shares, so 900 of 1000 (-100)
        // also goes before 50 of 100.
        return sub32(a->hp(), a->hp_max()) < sub32(b->hp(), b->hp_max());
    });
    keep_first_unsigned(units, info.param3);
    const int32_t heal = skill_kinds_scaled(caster, info.param1, info.param2);
    for (cc_unit* unit : units) {
        // The cap stops overhealing: 950 of 1000 healed by 100 ends at 1000, not 1050.
        unit->set_hp(std::min(unit->hp_max(), add32(unit->hp(), heal)));
        unit->fire_skill_hit(kind());
    }
    caster.fire_skill_targets(kind(), units);
}

bool breath_of_fire::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit* target) {
    return is_enemy_target(caster, target);
}

void breath_of_fire::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    const int32_t damage = skill_kinds_scaled(caster, info.param2, info.param3);
    const cc_point<int32_t> at = caster.position();
    for (cc_unit* each : caster.map()->units_by_id()) {
        cc_unit& unit = *each;
        if (!is_valid_target(caster, unit) || !within(caster, unit, info.param1)) continue;
        const cc_point<int32_t> to = unit.position();
        // The offset runs from the caster to the unit. For a facing of 100, directions 59 to 141
        // pass the test below.
        const int32_t direction = cc_unit::direction_of({sub32(to.x, at.x), sub32(to.y, at.y)}, caster.facing());
        // Facing 4 and direction 248 lie 12 apart around the circle, yet 244 apart here.
        if (std::abs(sub32(direction, caster.facing())) > kConeHalfWidth) continue;
        unit.take_damage(damage, &caster);
        unit.fire_skill_hit(kind());
    }
}

bool critical_strike::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit* target) {
    return is_enemy_target(caster, target);
}

void critical_strike::cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) {
    // `cast_on_hit` passes its target on unchecked, so null has to be handled here.
    if (!target) return;
    target->take_damage(skill_kinds_scaled(caster, info.param1, info.param2), &caster);
    target->fire_skill_hit(kind());
}

void beast_master_summon::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    // The lambda below outlives this call, so it captures plain ids rather than the caster or the
    // record. Equal ids in param1 and param2 connect two summons.
    const int32_t caster_id = caster.id();
    for (const int32_t record_id : {info.param1, info.param2}) {
        if (record_id == 0) continue;
        caster.map()->signals().end_of_tick.connect(
            [caster_id, record_id](int32_t, cc_map* map) { summon(*map, caster_id, record_id); });
    }
}

bool pet_pig_skill::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit* target) {
    return is_enemy_target(caster, target);
}

void pet_pig_skill::cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) {
    if (!target) return;
    cc_bullet* bullet = caster.map()->fire_bullet(caster, *target, info.param3, info.param1);
    // Without a bullet there is nothing to attach the slowing to, and the cast ends with no
    // effect.
    if (!bullet) return;
    // Copied so that the hit, which comes later, needs no reference to the record.
    const int32_t scale = info.param2;
    bullet->signals().hit.connect(
        [scale](int32_t, cc_unit* unit) { unit->add_buff(std::make_shared<cc_speed_buff>(kSlowTicks, scale)); });
}

void add_energy::cast(cc_unit& caster, const cc_skill_info&, cc_unit*) {
    const int32_t gain = caster.attack_damage();
    for (cc_unit* unit : caster.map()->kind_units(kUnitKindHero)) {
        if (unit->hp() <= 0 || unit->team() != caster.team() || !within(caster, *unit, caster.attack_range())) continue;
        // A gain of 0 skips the mana change but the hero is still reported. The sum is not capped
        // here.
        if (gain != 0) unit->set_mp(add32(unit->mp(), gain));
        unit->fire_skill_hit(kind());
    }
}

bool minus_energy::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit* target) {
    return is_enemy_target(caster, target);
}

void minus_energy::cast(cc_unit& caster, const cc_skill_info&, cc_unit* target) {
    if (!target) return;
    // Mana stops at 0: 30 drained by 50 would be -20 and becomes 0.
    target->set_mp(std::max(0, sub32(target->mp(), caster.attack_damage())));
    target->fire_skill_hit(kind());
    caster.fire_skill_targets(kind(), {target});
}

// The given target is ignored. Testing the nearest hero alone is enough: if it is out of attack
// range, so are all the others. The record's own range limit is a separate test, in
// `in_skill_range`.
cc_unit* minus_energy::find_target(cc_unit& caster, const cc_skill_info&, cc_unit*) {
    cc_unit* hero = nearest_enemy_hero(caster);
    if (!hero || !within(caster, *hero, caster.attack_range())) return nullptr;
    return hero;
}

bool lighting_chain::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit* target) {
    return is_enemy_target(caster, target);
}

void lighting_chain::cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) {
    // The others are gathered before any damage is dealt, so the target's death cannot change who
    // is next.
    std::vector<cc_unit*> units = nearest_others(caster, target);
    const int32_t damage = skill_kinds_scaled(caster, info.param1, info.param2);
    int32_t count = info.param3;
    if (target) {
        target->take_damage(damage, &caster);
        target->fire_skill_hit(kind());
        // The target uses up one place: a param3 of 4 leaves 3 others, while without a target all
        // 4 come from the list. The target is hit before the trimming, so even a param3 of 0 hits
        // it.
        count = sub32(count, 1);
    }
    keep_first_signed(units, count);
    for (cc_unit* unit : units) {
        unit->take_damage(damage, &caster);
        unit->fire_skill_hit(kind());
    }
    // Put back in front so that the reported list follows the order of the hits.
    if (target) units.insert(units.begin(), target);
    caster.fire_skill_targets(kind(), units);
}

void guang_fa::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    for (cc_unit* each : caster.map()->units_by_id()) {
        cc_unit& unit = *each;
        // Units without a mana capacity are neither filled nor reported. Hit points are not tested
        // here, unlike in `add_energy`.
        if (&unit == &caster || unit.team() != caster.team() || unit.mp_max() <= 0) continue;
        if (info.param1 != 0) unit.set_mp(add32(unit.mp(), info.param1));
        unit.fire_skill_hit(kind());
    }
}

bool najia::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit* target) {
    return is_enemy_target(caster, target);
}

// Shares its choice of victims and its counting with `lighting_chain`, but the damage travels in
// bullets. It is worked out once at firing, so later changes to the caster's attack damage do not
// alter it, and no `skill_hit` is fired here.
void najia::cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) {
    std::vector<cc_unit*> units = nearest_others(caster, target);
    const int32_t damage = skill_kinds_scaled(caster, info.param1, info.param2);
    int32_t count = info.param3;
    cc_map& map = *caster.map();
    if (target) {
        map.fire_bullet(caster, *target, info.param4, damage);
        count = sub32(count, 1);
    }
    keep_first_signed(units, count);
    for (cc_unit* unit : units) map.fire_bullet(caster, *unit, info.param4, damage);
}

void gold_loot::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    for (cc_unit* each : caster.map()->units_by_id()) {
        cc_unit& unit = *each;
        // The caster is on its own team, so it gets the buff as well while it lives.
        if (unit.team() != caster.team() || unit.hp() <= 0) continue;
        unit.add_buff(std::make_shared<cc_gold_loot_buff>(buff_ticks(info.param1), info.param2));
        unit.fire_skill_hit(kind());
    }
}

void wood_loot::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    for (cc_unit* each : caster.map()->units_by_id()) {
        cc_unit& unit = *each;
        if (unit.team() != caster.team() || unit.hp() <= 0) continue;
        unit.add_buff(std::make_shared<cc_wood_loot_buff>(buff_ticks(info.param1), info.param2));
        unit.fire_skill_hit(kind());
    }
}

void yingmo::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    // Computed once before the walk, so every victim faces the same amount.
    const int32_t damage = skill_kinds_scaled(caster, info.param1, info.param2);
    for (cc_unit* each : caster.map()->units_by_id()) {
        cc_unit& unit = *each;
        if (!is_valid_target(caster, unit) || unit.info().type == kUnitKindWall) continue;
        unit.take_damage(damage, &caster);
        unit.fire_skill_hit(kind());
    }
}

bool mori::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit*) {
    return mana_victim(caster) != nullptr;
}

void mori::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    // The search ignores the unit being attacked, so the hero hurt here may be a different one. It
    // is repeated from `can_cast` because the answer may have changed since.
    cc_unit* victim = mana_victim(caster);
    if (!victim) return;
    victim->set_mp(0);
    victim->take_damage(skill_kinds_scaled(caster, info.param1, info.param2), &caster);
    victim->fire_skill_hit(kind());
    victim->add_buff(std::make_shared<cc_mp_freeze_buff>(buff_ticks(info.param3)));
}

bool zhousi::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit*) {
    return !curse_victims(caster).empty();
}

void zhousi::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    std::vector<cc_unit*> units = curse_victims(caster);
    // Trimming comes after the ranking, so lower ranks get only what is left: with 2 heroes, 1
    // shooter and a param3 of 4, a single troop is reached.
    keep_first_unsigned(units, info.param3);
    for (cc_unit* unit : units) {
        // The share is of the victim's current hit points, not the caster's attack damage: param1
        // 2000, param2 50 and 1000 hit points give 200 + 50 = 250.
        unit->take_damage(scaled64(info.param1, info.param2, unit->hp()), &caster);
        unit->fire_skill_hit(kind());
    }
}

bool ladeng::can_cast(cc_unit& caster, const cc_skill_info&, cc_unit* target) {
    // A valid enemy is not enough: the cast waits for as long as `strike_back_target()` is -1.
    return is_enemy_target(caster, target) && caster.strike_back_target() != -1;
}

void ladeng::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    const int32_t damage = skill_kinds_scaled(caster, info.param1, info.param2);
    for (cc_unit* each : caster.map()->units_by_id()) {
        cc_unit& unit = *each;
        if (!is_valid_target(caster, unit) || !within(caster, unit, info.param3)) continue;
        unit.take_damage(damage, &caster);
        unit.fire_skill_hit(kind());
    }
    // This comes after the walk, with the caster's remaining hit points as the amount and null as
    // the source, so no unit is named as the attacker.
    caster.take_damage(caster.hp(), nullptr);
    caster.fire_self_destructed();
}

cc_unit* ladeng::find_target(cc_unit& caster, const cc_skill_info&, cc_unit*) {
    // No distance is tested here, unlike in `minus_energy`, so the hero may be anywhere on the
    // map.
    return nearest_enemy_hero(caster);
}

void siling::cast(cc_unit& caster, const cc_skill_info& info, cc_unit*) {
    const int32_t radius = info.param5;
    const int32_t bullet_type = info.param6;
    // Healing is sent as negative damage, so one kind of bullet serves both sides: a scaled amount
    // of 120 is fired as -120.
    const int32_t heal = sub32(0, skill_kinds_scaled(caster, info.param3, info.param4));
    const int32_t damage = skill_kinds_scaled(caster, info.param1, info.param2);
    cc_map& map = *caster.map();
    for (cc_unit* each : map.units_by_id()) {
        cc_unit& unit = *each;
        if (unit.info().type == kUnitKindWall) continue;
        if (unit.team() == caster.team()) {
            // Being a hero replaces the radius test, and `is_valid_target` is asked only on the
            // enemy branch, so a dead hero of the team still gets its bullet.
            if (within(caster, unit, radius) || unit.info().type == kUnitKindHero)
                map.fire_bullet(caster, unit, bullet_type, heal);
        } else if (is_valid_target(caster, unit) && within(caster, unit, radius)) {
            map.fire_bullet(caster, unit, bullet_type, damage);
        }
    }
}

}  // namespace cc_engine
