#pragma once
#include <cstdint>

namespace cc_engine {

struct cc_unit_info;
struct cc_skill_info;
struct cc_bullet_info;
struct cc_global_buff_info;

// Where the simulation gets every number about units, skills, bullets and team-wide modifiers.
// The provider owns the records and keeps them for its own lifetime; the simulation keeps plain
// pointers to them and never changes them. A lookup of something it does not hold answers null;
// neither does it hold a bullet record the simulation cannot fly (`bullet_info_flies`).
class cc_unit_info_provider {
public:
    virtual ~cc_unit_info_provider() = default;
    virtual const cc_unit_info* unit_info(int32_t id) const = 0;
    virtual const cc_skill_info* skill_info(int32_t skill_type, int32_t skill_level) const = 0;
    virtual const cc_bullet_info* bullet_info(int32_t bullet_type) const = 0;
    virtual const cc_global_buff_info* global_buff_info(int32_t id) const = 0;
};

}  // namespace cc_engine
