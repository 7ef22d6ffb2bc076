#pragma once
#include <cstdint>
#include <memory>

namespace cc_engine {

struct cc_skill_info;
class cc_unit;

// A unit's skill: cast in place of an attack once the unit's mana is full. The kinds hold no
// state; each unit that names a skill gets its own object from `make_skill`.
class cc_skill {
public:
    virtual ~cc_skill() = default;
    virtual bool can_cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) = 0;
    virtual void cast(cc_unit& caster, const cc_skill_info& info, cc_unit* target) = 0;
    // The unit the skill wants to be cast on; by default the one given.
    virtual cc_unit* find_target(cc_unit& caster, const cc_skill_info& info, cc_unit* target) { return target; }
    virtual bool needs_target() const { return false; }
    // The skill type; also the value the skill's signals and effect events carry.
    virtual int32_t kind() const = 0;
};

// The skill of a record's `skill_type`, or null when the type names no skill.
std::shared_ptr<cc_skill> make_skill(int32_t skill_type);

// The tests that decide when a unit casts, and the cast's hit. Mana fills as attacks land; a
// skill can be used while `mp` >= `mp_max`, and its hit empties the mana.

// The unit's skill record, asked of its map's provider on first use and kept; null (asked
// again next time) when the provider does not hold it.
const cc_skill_info* ensure_skill_info(cc_unit& unit);
// Mana full, the record present, and the skill's own test passes for the target.
bool can_use_skill(cc_unit& unit, cc_unit* target);
// A negative range limit reaches everywhere; else the target must lie within it. Without a
// target only an unlimited skill is in range.
bool in_skill_range(cc_unit& unit, const cc_unit* target);
// The unit has a skill with a record, can use it on the target and reaches it.
bool skill_ready(cc_unit& unit, cc_unit* target);
// The cast's hit: the skill's effect, then the mana emptied.
void cast_on_hit(cc_unit& unit, cc_unit* target);

}  // namespace cc_engine
