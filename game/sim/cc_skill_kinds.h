#pragma once
#include <cstdint>

#include "game/sim/cc_skill.h"

namespace cc_engine {

// The twenty-one skill kinds `make_skill` makes, by skill type 0..20. None keeps state: every
// number comes from the caster's skill record (`param1`..`param6`) or its live attributes.
//
// Their shared terms: scaled (a, b) is param b + param a x the caster's `attack_damage` / 10000,
// the product taken in 64 bits; an enemy is a unit `is_valid_target` accepts for the caster; a
// unit within r of another lies at a squared distance of at most r x r; every walk over the
// map's units is in ascending id order; a unit that is reported fires `skill_hit` with the
// kind; buff durations are milliseconds divided by 30 into ticks. Damage always comes from the
// caster through `take_damage`, so shields and strike-back apply.

// Shields the caster: absorption and explosion damage param2 + param1 x `attack_damage` /
// 10000 (a 32-bit product here), for param3 ms, exploding within param4.
class aphotic_shield : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override { return true; }
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 0; }
};

// Every living unit of the caster's team whose record accepts this kind gets an attack bonus
// of param2 and an interval cut of param3 ms, for param1 ms.
class trueshot_aura : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override { return true; }
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 1; }
};

// Every enemy within param1 takes param2, whatever the caster's attack damage.
class thunder_clap : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 2; }
};

// Heals the param3 most wounded allies (never the caster, never one at full hit points) by
// scaled (1, 2) and names them.
class healing_wave : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 3; }
};

// Every enemy within param1 and inside the caster's facing cone takes scaled (2, 3). The cone
// compares the two facings 0..255 as plain numbers, without wrapping around the circle.
class breath_of_fire : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 4; }
};

// The target takes scaled (1, 2).
class critical_strike : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 5; }
};

// Answers kind 6, and so serves the units that accept 6; otherwise the aura above.
class trueshot_aura_ex : public trueshot_aura {
public:
    int32_t kind() const override { return 6; }
};

// Summons a unit of record param1 and one of record param2 (each when not 0) at the caster's
// place at the end of the tick, with the map's next summon ids; a caster that is gone or dead
// by then summons nothing. The summoned units belong to the map's world, which deletes them.
class beast_master_summon : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override { return true; }
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 7; }
};

// Fires a bullet of type param3 with damage param1 at the target; every unit it hits is slowed
// to param2 ten-thousandths of its speed for 100 ticks.
class pet_pig_skill : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 8; }
};

// Every living hero of the caster's team within its attack range, the caster included, gains
// the caster's attack damage as mana.
class add_energy : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override { return true; }
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 9; }
};

// Drains the caster's attack damage from the mana of the nearest enemy hero within its attack
// range.
class minus_energy : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    cc_unit* find_target(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    bool needs_target() const override { return true; }
    int32_t kind() const override { return 10; }
};

// The target and then the enemies nearest the caster (not the previous victim), param3 in all,
// take scaled (1, 2); the caster names them, the target first.
class lighting_chain : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 11; }
};

// Every other unit of the caster's team with a mana capacity gains param1 mana.
class guang_fa : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override { return true; }
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 12; }
};

// Bullets of type param4 carrying scaled (1, 2) at the target and the enemies nearest the
// caster, param3 in all; the bullets report their hits.
class najia : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 13; }
};

// Every living unit of the caster's team deals param2 ten-thousandths of its damage to gold
// buildings for param1 ms.
class gold_loot : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override { return true; }
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 14; }
};

// The same against wood buildings.
class wood_loot : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override { return true; }
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 15; }
};

// Every enemy but walls, anywhere on the map, takes scaled (1, 2).
class yingmo : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override { return true; }
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 16; }
};

// The nearest enemy hero loses all its mana, takes scaled (1, 2) and regains no mana for
// param3 ms.
class mori : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 17; }
};

// The first param3 enemies, heroes first, then shooters, then troops, each take param2 +
// param1 x its own hit points / 10000 (a 64-bit product).
class zhousi : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 18; }
};

// Once the caster fights the nearest enemy hero, it explodes: every enemy within param3 takes
// scaled (1, 2), then the caster destroys itself.
class ladeng : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    cc_unit* find_target(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    bool needs_target() const override { return true; }
    int32_t kind() const override { return 19; }
};

// Bullets of type param6: a heal of scaled (3, 4) for every unit of the caster's team within
// param5 and every hero of its team anywhere (the caster included, alive or not), and damage
// scaled (1, 2) for every enemy within param5. Walls get neither.
class siling : public cc_skill {
public:
    bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override { return true; }
    void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) override;
    int32_t kind() const override { return 20; }
};

}  // namespace cc_engine
