#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "game/sim/cc_action.h"
#include "game/sim/cc_action_pool.h"

namespace cc_engine {

// One attack of a unit on a chosen target, as a small chain: the attack decides between a skill
// cast and a normal attack and turns into a prepare, which waits facing the target and hands
// over to a fire, which plays the attack, triggers its hit and turns into the next attack. The
// chain keeps its continuation (the deciding idle) and gives control back to it once the
// validity test fails; a cancelled attack ends the whole chain.
//
// Timing of one cycle: attack 1 tick, prepare `attack_interval` - `attack_duration` + 1 ticks
// (at least 1), fire `attack_duration` + 1 ticks with the hit in its (`attack_hit_delay` + 1)-th
// tick; the hit never lands when the hit delay is not below the duration.
class cc_action_attack : public cc_action {
public:
    // Checksum tag of an attack.
    static constexpr int32_t kChecksumTag = 278;

    // A target id of -1 is a skill cast without a target.
    explicit cc_action_attack(int32_t target_id) : m_target_id(target_id) {}

    cc_action_ptr update(cc_unit& unit) override;
    // After the continuation's: 278.
    void checksum(cc_checksum& sum) const override;

    int32_t target_id() const { return m_target_id; }

private:
    int32_t m_target_id;
};

// Whether the unit still may go on with an attack or cast on the target (null when gone).
using cc_validity_test = std::function<bool(cc_unit& unit, cc_unit* target)>;
// What happens at the start of a fire and at its hit.
using cc_fire_callback = std::function<void(cc_unit& unit, cc_unit* target)>;

// Waits a number of ticks, turning toward the target, then hands its cancelled flag and its
// continuation to the follow-up and answers it. Gives up (answers its continuation) as soon
// as the validity test fails.
class cc_action_prepare : public cc_action {
public:
    // Checksum tag of a prepare.
    static constexpr int32_t kChecksumTag = 673;

    cc_action_prepare(int32_t target_id, int32_t ticks, cc_action_ptr follow_up, cc_validity_test validity);

    cc_action_ptr update(cc_unit& unit) override;
    // After the continuation's: 673, the remaining ticks, then the follow-up's checksum.
    void checksum(cc_checksum& sum) const override;

    int32_t remaining() const { return m_remaining; }
    const cc_action_ptr& follow_up() const { return m_follow_up; }

private:
    int32_t m_target_id;
    int32_t m_remaining;
    cc_action_ptr m_follow_up;
    cc_validity_test m_validity;
};

// Plays one attack or cast: on its first tick it faces the target and runs on-start; the hit
// countdown runs down once per tick and at 0 calls on-hit; after its ticks it answers a new
// attack on the same target with its own cancelled flag and continuation. Until the hit, a
// failing validity test gives up (answers the continuation); after it, the fire runs to its end.
class cc_action_fire : public cc_action {
public:
    // Checksum tag of a fire.
    static constexpr int32_t kChecksumTag = 219;

    cc_action_fire(int32_t target_id, int32_t ticks, int32_t hit_countdown, cc_validity_test validity,
                   cc_fire_callback on_hit, cc_fire_callback on_start);

    cc_action_ptr update(cc_unit& unit) override;
    // After the continuation's: 219, the remaining ticks, the hit countdown and started.
    void checksum(cc_checksum& sum) const override;

    int32_t remaining() const { return m_remaining; }
    int32_t hit_countdown() const { return m_hit_countdown; }
    bool started() const { return m_started; }

private:
    int32_t m_target_id;
    int32_t m_remaining;
    int32_t m_hit_countdown;
    bool m_started = false;
    cc_validity_test m_validity;
    cc_fire_callback m_on_hit;
    cc_fire_callback m_on_start;
};

// A new attack on a target (-1: a skill cast without one), ahead of `next`, made in the pool
// when one is given.
cc_action_ptr make_attack(int32_t target_id, cc_action_ptr next, const std::shared_ptr<cc_action_pool>& pool = nullptr);

}  // namespace cc_engine
