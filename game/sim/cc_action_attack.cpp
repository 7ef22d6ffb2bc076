/*
 * Runs a unit's attack cycle as actions that replace one another: the attack picks a cast or a
 * strike, the prepare waits out its ticks, and the fire plays it, triggers the hit and answers a
 * new attack. Targets are kept as ids and looked up again on each update, so a unit gone from the
 * map shows up as null and not as a stale pointer. Each hand-over passes on the continuation;
 * prepare and fire also pass on the cancelled flag, which takes effect when the next attack
 * updates.
 */
#include "game/sim/cc_action_attack.h"

#include "game/sim/cc_checksum.h"
#include "game/sim/cc_damage.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_skill.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"

namespace cc_engine {
namespace {

cc_unit* unit_with_id(const cc_unit& unit, int32_t id) {
    return unit.map() ? unit.map()->find_unit(id) : nullptr;
}

// A cast in place of an attack: prepared for the record's prepare time, cast with its cast
// time and hit delay, both re-checking that the skill is still ready until the hit.
cc_action_ptr make_cast(int32_t target_id, const cc_skill_info& info, const std::shared_ptr<cc_action_pool>& pool) {
    auto fire = make_pooled<cc_action_fire>(pool, target_id, info.cast_time, info.hit_delay, skill_ready, cast_on_hit,
                                            [](cc_unit& unit, cc_unit*) { unit.set_anim(kAnimCast); });
    return make_pooled<cc_action_prepare>(pool, target_id, info.prepare_time, std::move(fire), skill_ready);
}

// A normal attack: prepared for the rest of the interval, fired for the record's duration with
// its hit delay, both re-checking that the target is still in loose reach until the hit.
cc_action_ptr make_strike(int32_t target_id, const cc_unit& unit, const std::shared_ptr<cc_action_pool>& pool) {
    const cc_unit_info& info = unit.info();
    auto fire = make_pooled<cc_action_fire>(
        pool, target_id, info.attack_duration, info.attack_hit_delay, can_attack_target,
        // The test of this very tick found the target in reach, so it is there.
        [](cc_unit& attacker, cc_unit* target) { attack_hit(attacker, *target); },
        [](cc_unit& attacker, cc_unit*) { attacker.set_anim(kAnimAttack); });
    // An interval of 50 with a duration of 20 leaves 30 ticks to wait. A duration above the
    // interval gives a negative count, and the prepare then hands over on its first valid tick.
    return make_pooled<cc_action_prepare>(pool, target_id, sub32(unit.attack_interval(), info.attack_duration),
                                          std::move(fire), can_attack_target);
}

}  // namespace

cc_action_ptr cc_action_attack::update(cc_unit& unit) {
    // Null and not the continuation: a cancelled attack must end the whole chain, the waiting idle
    // included.
    if (cancelled()) return nullptr;
    cc_unit* target = unit_with_id(unit, m_target_id);
    const std::shared_ptr<cc_skill>& skill = unit.skill();
    if (skill && skill->needs_target()) {
        if (const cc_skill_info* info = ensure_skill_info(unit)) {
            // Another unit the skill wants: the idle goes for it.
            cc_unit* wanted = skill->find_target(unit, *info, target);
            // The idle stores the skill's wanted unit as the strike-back target before it goes for
            // it. Without the last test, an attack begun after that choice could end again at once
            // for the same unit.
            if (wanted && can_use_skill(unit, wanted) && wanted->id() != unit.strike_back_target()) return nullptr;
        }
    }
    cc_action_ptr next;
    if (skill_ready(unit, target)) {
        next = make_cast(m_target_id, *unit.skill_info(), unit.action_pool());
    } else if (can_attack_target(unit, target)) {
        next = make_strike(m_target_id, unit, unit.action_pool());
    } else {
        return continuation();
    }
    // Needed for the way back: prepare and fire answer this continuation when their validity test
    // fails.
    next->set_continuation(continuation());
    return next;
}

void cc_action_attack::checksum(cc_checksum& sum) const {
    cc_action::checksum(sum);
    feed_i32(sum, kChecksumTag);
}

cc_action_prepare::cc_action_prepare(int32_t target_id, int32_t ticks, cc_action_ptr follow_up,
                                     cc_validity_test validity)
    : m_target_id(target_id), m_remaining(ticks), m_follow_up(std::move(follow_up)), m_validity(std::move(validity)) {}

cc_action_ptr cc_action_prepare::update(cc_unit& unit) {
    cc_unit* target = unit_with_id(unit, m_target_id);
    if (!m_validity(unit, target)) return continuation();
    unit.face_towards(target);
    const int32_t remaining = m_remaining;
    m_remaining = sub32(remaining, 1);
    // Tests the count from before the decrement, so 2 ticks read 2, 1, 0 and the third update
    // hands over.
    if (remaining >= 1) return self();
    m_follow_up->set_cancelled(cancelled());
    m_follow_up->set_continuation(continuation());
    return m_follow_up;
}

void cc_action_prepare::checksum(cc_checksum& sum) const {
    cc_action::checksum(sum);
    feed_i32(sum, kChecksumTag);
    feed_i32(sum, m_remaining);
    // The follow-up gets its continuation only at the hand-over, so until then this does not feed
    // the chain's continuation twice.
    if (m_follow_up) m_follow_up->checksum(sum);
}

cc_action_fire::cc_action_fire(int32_t target_id, int32_t ticks, int32_t hit_countdown, cc_validity_test validity,
                               cc_fire_callback on_hit, cc_fire_callback on_start)
    : m_target_id(target_id),
      m_remaining(ticks),
      m_hit_countdown(hit_countdown),
      m_validity(std::move(validity)),
      m_on_hit(std::move(on_hit)),
      m_on_start(std::move(on_start)) {}

cc_action_ptr cc_action_fire::update(cc_unit& unit) {
    cc_unit* target = unit_with_id(unit, m_target_id);
    // The countdown turns negative with the hit, which switches the test off: a target lost
    // afterwards no longer cuts the attack short.
    if (m_hit_countdown >= 0 && !m_validity(unit, target)) return continuation();
    if (!m_started) {
        m_started = true;
        if (target) unit.face_point(target->position());
        m_on_start(unit, target);
    }
    const int32_t remaining = m_remaining;
    m_remaining = sub32(remaining, 1);
    if (remaining >= 1) {
        const int32_t hit = m_hit_countdown;
        m_hit_countdown = sub32(hit, 1);
        // A delay of 3 reads 3, 2, 1, 0 and hits on the fourth tick. Later values are negative, so
        // the hit cannot come twice.
        if (hit == 0) m_on_hit(unit, unit_with_id(unit, m_target_id));
        return self();
    }
    // A new attack, so that cast or strike is decided afresh for each cycle.
    auto next = make_pooled<cc_action_attack>(unit.action_pool(), m_target_id);
    next->set_cancelled(cancelled());
    next->set_continuation(continuation());
    return next;
}

void cc_action_fire::checksum(cc_checksum& sum) const {
    cc_action::checksum(sum);
    cc_checksum_writer out(sum);
    out.i32(kChecksumTag);
    out.i32(m_remaining);
    out.i32(m_hit_countdown);
    out.boolean(m_started);
}

cc_action_ptr make_attack(int32_t target_id, cc_action_ptr next, const std::shared_ptr<cc_action_pool>& pool) {
    return cc_action::then(make_pooled<cc_action_attack>(pool, target_id), std::move(next));
}

}  // namespace cc_engine
