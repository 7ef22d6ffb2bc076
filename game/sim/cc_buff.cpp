/*
 * Carries out the timed effects a unit can have: damage hooks change an amount in place, while
 * attach and detach alter the owner's own stats or fire its effect events. Because the stat
 * changes live in the owner and not in the buff, each attach must be matched by one detach. A tick
 * only reports that a buff has ended; it does not detach anything itself. Each checksum feeds the
 * remaining time first, then the buff's own values in a fixed order.
 */
#include "game/sim/cc_buff.h"

#include <algorithm>

#include "game/sim/cc_checksum.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_targeting.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"

namespace cc_engine {
namespace {

// Scales are in ten-thousandths.
constexpr int32_t kScaleUnit = 10000;

// Effect codes (the kinds of the skills that attach the buffs) and their phases.
constexpr int32_t kShieldEffect = 0;
constexpr int32_t kShieldExploded = 0;
constexpr int32_t kShieldAbsorbed = 1;
constexpr int32_t kShieldBlastHit = 2;
constexpr int32_t kAttackBonusEffect = 1;
constexpr int32_t kManaFreezeEffect = 17;
constexpr int32_t kPhaseAttached = 0;
constexpr int32_t kPhaseDetached = 1;

constexpr int32_t kResourceKind = 2;

// value * n / d in 32-bit arithmetic; a divisor of 0 leaves the value as it is.
int32_t scale32(int32_t value, int32_t n, int32_t d) {
    // Multiplying first keeps the scale's fraction: 8 at 15000 gives 120000 / 10000 = 12, where
    // dividing first would leave 8.
    return d == 0 ? value : div32(mul32(value, n), d);
}

}  // namespace

// A count of 1 drops to 0 and reports the end in the same call. A negative count is left alone and
// never ends.
bool cc_timed_buff::tick(cc_unit&) {
    if (m_remaining > 0) --m_remaining;
    return m_remaining == 0;
}

// A shield with nothing left to absorb ends here, whatever time remains.
bool cc_shiled_buff::tick(cc_unit& owner) {
    if (m_absorb_left < 1) return true;
    return cc_timed_buff::tick(owner);
}

// With 30 left, a hit of 50 loses 30 and the other 20 goes through; the emptied shield then ends
// at its next tick.
void cc_shiled_buff::modify_incoming_damage(cc_unit& owner, cc_unit*, int32_t& amount) {
    if (amount < 1 || m_absorb_left < 1) return;
    const int32_t absorbed = std::min(m_absorb_left, amount);
    m_absorb_left -= absorbed;
    amount -= absorbed;
    owner.fire_effect_event(kShieldEffect, kShieldAbsorbed);
}

void cc_shiled_buff::on_detach(cc_unit& owner) {
    // A dead owner's shield goes without a blast: the owner is on its way off the map.
    if (owner.hp() < 1 || !owner.map()) return;
    // Squared to match the squared distance below, which avoids a root; a unit exactly on the
    // radius is still hit.
    const int32_t radius2 = mul32(m_explosion_radius, m_explosion_radius);
    const cc_point<int32_t> at = owner.position();
    for (cc_unit* each : owner.map()->units_by_id()) {
        cc_unit& unit = *each;
        if (!is_valid_target(owner, unit)) continue;
        if (dist2(unit.position().x, unit.position().y, at.x, at.y) > radius2) continue;
        unit.take_damage(m_explosion_damage, &owner);
        unit.fire_effect_event(kShieldEffect, kShieldBlastHit);
    }
    owner.fire_effect_event(kShieldEffect, kShieldExploded);
}

void cc_shiled_buff::checksum(cc_checksum& sum) const {
    cc_checksum_writer out(sum);
    out.i32(remaining());
    out.i32(m_absorb_left);
    out.i32(m_explosion_damage);
    out.i32(m_explosion_radius);
}

void cc_bullet_damage_buff::on_attach(cc_unit& owner) {
    if (m_damage_bonus != 0) owner.set_attack_damage(add32(owner.attack_damage(), m_damage_bonus));
    // The cut stops at the record's attack duration: an interval of 20 cut by 15 with a duration
    // of 10 becomes 10.
    owner.set_attack_interval(std::max(sub32(owner.attack_interval(), m_interval_cut), owner.info().attack_duration));
    owner.fire_effect_event(kAttackBonusEffect, kPhaseAttached);
}

void cc_bullet_damage_buff::on_detach(cc_unit& owner) {
    if (m_damage_bonus != 0) owner.set_attack_damage(sub32(owner.attack_damage(), m_damage_bonus));
    owner.set_attack_interval(owner.info().attack_interval);
    owner.fire_effect_event(kAttackBonusEffect, kPhaseDetached);
}

void cc_bullet_damage_buff::checksum(cc_checksum& sum) const {
    cc_checksum_writer out(sum);
    out.i32(remaining());
    out.i32(m_damage_bonus);
    out.i32(m_interval_cut);
}

void cc_speed_buff::on_attach(cc_unit& owner) {
    owner.set_move_speed(scale32(owner.move_speed(), m_scale, kScaleUnit));
}

void cc_speed_buff::on_detach(cc_unit& owner) {
    // Reverses the scale on the current speed, as no earlier one is saved: 200 at 15000 became
    // 300, and 300 x 10000 / 15000 is 200 again.
    owner.set_move_speed(scale32(owner.move_speed(), kScaleUnit, m_scale));
}

void cc_speed_buff::checksum(cc_checksum& sum) const {
    cc_checksum_writer out(sum);
    out.i32(remaining());
    out.i32(m_scale);
}

// Scales damage only against resource units of the one matching subtype; other targets take the
// amount unchanged.
void cc_loot_buff::modify_outgoing_damage(cc_unit&, cc_unit& target, int32_t& amount) {
    const cc_unit_info& info = target.info();
    if (info.type == kResourceKind && info.type_ex == m_target_type_ex) amount = scale32(amount, m_scale, kScaleUnit);
}

void cc_loot_buff::checksum(cc_checksum& sum) const {
    cc_checksum_writer out(sum);
    out.i32(remaining());
    out.i32(m_scale);
}

void cc_mp_freeze_buff::on_attach(cc_unit& owner) {
    owner.set_mp_regain(0);
    owner.fire_effect_event(kManaFreezeEffect, kPhaseAttached);
}

void cc_mp_freeze_buff::on_detach(cc_unit& owner) {
    // The rate comes back from the unit's record, since attaching overwrote it with 0.
    owner.set_mp_regain(owner.info().mp_regain);
    owner.fire_effect_event(kManaFreezeEffect, kPhaseDetached);
}

void cc_mp_freeze_buff::checksum(cc_checksum& sum) const {
    feed_i32(sum, remaining());
}

}  // namespace cc_engine
