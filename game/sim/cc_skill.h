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
    virtual cc_unit* find_target(cc_unit& caster, const cc_skill_info& info, cc_unit* target) {
        return target;
    }
    virtual bool needs_target() const { return false; }
    // The skill type; also the value the skill's signals and effect events carry.
    virtual int32_t kind() const = 0;
};

// The skill of a record's `skill_type`, or null when the type names no skill.
std::shared_ptr<cc_skill> make_skill(int32_t skill_type);

}  // namespace cc_engine
