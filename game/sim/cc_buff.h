#pragma once
#include <cstdint>

namespace cc_engine {

class cc_checksum;
class cc_unit;

// A timed modifier attached to one unit. It changes the unit's live attributes when attached
// and detached, may change damage taken or dealt while attached, counts down once per tick of
// its owner and feeds the state checksum. Held by shared pointers in the unit's buff list; a
// unit holds at most one buff of each `type_id`.
class cc_buff {
public:
    virtual ~cc_buff() = default;
    virtual int32_t type_id() const = 0;
    virtual void on_attach(cc_unit& owner) = 0;
    virtual void on_detach(cc_unit& owner) = 0;
    // One tick; true when the buff has expired.
    virtual bool tick(cc_unit& owner) = 0;
    virtual void modify_incoming_damage(cc_unit& owner, cc_unit* attacker, int32_t& amount) = 0;
    virtual void modify_outgoing_damage(cc_unit& owner, cc_unit& target, int32_t& amount) = 0;
    virtual void checksum(cc_checksum& sum) const = 0;
};

// The buffs the skills attach. Each counts `remaining` ticks down (a buff attached with 0
// expires at its first tick). Scales are in ten-thousandths; their products are 32-bit and
// their divisions truncate toward zero. The effect events the owner fires carry the kind of
// the skill that made the buff: 0 the shield, 1 the attack bonus, 17 the mana freeze.

// A timed base for the kinds that only count down.
class cc_timed_buff : public cc_buff {
public:
    explicit cc_timed_buff(int32_t remaining) : m_remaining(remaining) {}
    bool tick(cc_unit& owner) override;
    void modify_incoming_damage(cc_unit& owner, cc_unit* attacker, int32_t& amount) override {}
    void modify_outgoing_damage(cc_unit& owner, cc_unit& target, int32_t& amount) override {}

    int32_t remaining() const { return m_remaining; }

private:
    int32_t m_remaining;
};

// Absorbs incoming damage until `absorb_left` is used up, and explodes when it ends (ran out,
// used up or replaced): every enemy of the owner within `explosion_radius` takes the full
// `explosion_damage`. An owner that died does not explode.
class cc_shiled_buff : public cc_timed_buff {
public:
    static constexpr int32_t kTypeId = 1;
    cc_shiled_buff(int32_t remaining, int32_t absorb, int32_t explosion_damage, int32_t explosion_radius)
        : cc_timed_buff(remaining),
          m_absorb_left(absorb),
          m_explosion_damage(explosion_damage),
          m_explosion_radius(explosion_radius) {}

    int32_t type_id() const override { return kTypeId; }
    void on_attach(cc_unit& owner) override {}
    void on_detach(cc_unit& owner) override;
    // Expires at once when nothing is left to absorb.
    bool tick(cc_unit& owner) override;
    // Only real hits (1 or more) are absorbed; a heal passes untouched.
    void modify_incoming_damage(cc_unit& owner, cc_unit* attacker, int32_t& amount) override;
    void checksum(cc_checksum& sum) const override;

    int32_t absorb_left() const { return m_absorb_left; }

private:
    int32_t m_absorb_left;
    int32_t m_explosion_damage;
    int32_t m_explosion_radius;
};

// More attack damage and a shorter attack interval, never below the record's attack duration.
// Detaching puts the record's interval back, whatever it was before.
class cc_bullet_damage_buff : public cc_timed_buff {
public:
    static constexpr int32_t kTypeId = 2;
    cc_bullet_damage_buff(int32_t remaining, int32_t damage_bonus, int32_t interval_cut)
        : cc_timed_buff(remaining), m_damage_bonus(damage_bonus), m_interval_cut(interval_cut) {}

    int32_t type_id() const override { return kTypeId; }
    void on_attach(cc_unit& owner) override;
    void on_detach(cc_unit& owner) override;
    void checksum(cc_checksum& sum) const override;

private:
    int32_t m_damage_bonus;
    int32_t m_interval_cut;
};

// Scales the move speed while attached; detaching divides the scale out again (which may not
// restore the value exactly). A scale of 0 stops the unit for good: the value stays 0.
class cc_speed_buff : public cc_timed_buff {
public:
    static constexpr int32_t kTypeId = 3;
    cc_speed_buff(int32_t remaining, int32_t scale) : cc_timed_buff(remaining), m_scale(scale) {}

    int32_t type_id() const override { return kTypeId; }
    void on_attach(cc_unit& owner) override;
    void on_detach(cc_unit& owner) override;
    void checksum(cc_checksum& sum) const override;

private:
    int32_t m_scale;
};

// Scales the damage of the owner's attacks on one kind of resource building (record `type` 2
// with the given `type_ex`): 0 gold, 1 wood.
class cc_loot_buff : public cc_timed_buff {
public:
    cc_loot_buff(int32_t remaining, int32_t scale, int32_t target_type_ex)
        : cc_timed_buff(remaining), m_scale(scale), m_target_type_ex(target_type_ex) {}

    void on_attach(cc_unit& owner) override {}
    void on_detach(cc_unit& owner) override {}
    void modify_outgoing_damage(cc_unit& owner, cc_unit& target, int32_t& amount) override;
    void checksum(cc_checksum& sum) const override;

private:
    int32_t m_scale;
    int32_t m_target_type_ex;
};

class cc_gold_loot_buff : public cc_loot_buff {
public:
    static constexpr int32_t kTypeId = 4;
    static constexpr int32_t kGoldTypeEx = 0;
    cc_gold_loot_buff(int32_t remaining, int32_t scale) : cc_loot_buff(remaining, scale, kGoldTypeEx) {}
    int32_t type_id() const override { return kTypeId; }
};

class cc_wood_loot_buff : public cc_loot_buff {
public:
    static constexpr int32_t kTypeId = 5;
    static constexpr int32_t kWoodTypeEx = 1;
    cc_wood_loot_buff(int32_t remaining, int32_t scale) : cc_loot_buff(remaining, scale, kWoodTypeEx) {}
    int32_t type_id() const override { return kTypeId; }
};

// No mana regain while attached; detaching puts the record's regain back.
class cc_mp_freeze_buff : public cc_timed_buff {
public:
    static constexpr int32_t kTypeId = 6;
    explicit cc_mp_freeze_buff(int32_t remaining) : cc_timed_buff(remaining) {}

    int32_t type_id() const override { return kTypeId; }
    void on_attach(cc_unit& owner) override;
    void on_detach(cc_unit& owner) override;
    void checksum(cc_checksum& sum) const override;
};

}  // namespace cc_engine
