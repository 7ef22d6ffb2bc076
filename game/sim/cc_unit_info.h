#pragma once
#include <array>
#include <cstdint>

#include "game/sim/cc_unit_kinds.h"

namespace cc_engine {

class cc_checksum;
class cc_key_value_source;

// Record times are read in milliseconds and kept in simulation ticks of this length.
constexpr int32_t kTickMilliseconds = 30;

// One kind of unit. Times are in ticks, speeds in thousandths of a world unit per tick,
// distances in world units. Field order is the order `unit_info_checksum` feeds them.
struct cc_unit_info {
    int32_t type = 0;
    int32_t type_ex = 0;
    int32_t id = 0;
    int32_t size = 0;
    bool can_attack = false;
    int32_t attack_damage = 0;
    int32_t attack_interval = 0;
    int32_t attack_duration = 0;
    int32_t attack_hit_delay = 0;
    int32_t attack_range = 0;
    int32_t attack_range_min = 0;
    int32_t hp_max = 0;
    int32_t mp_max = 0;
    int32_t mp_init = 0;
    int32_t mp_regain = 0;
    int32_t move_speed = 0;
    bool block_map = false;
    // For each kind 0..6: n - 1 of the key target<n> that names the kind, -1 when none does.
    int32_t target_priority[kUnitKindCount] = {};
    int32_t bullet_type = 0;
    int32_t skill_type = 0;
    int32_t skill_level = 0;
    int32_t building_width = 0;
    int32_t building_height = 0;
    int32_t space = 0;
    int32_t altitude = 0;
    int32_t accept_skill = 0;
    bool strike_back = false;
    bool need_active = false;
};

// One (skill kind, level). The param fields mean what each skill kind says.
struct cc_skill_info {
    int32_t range_limit = 0;
    int32_t prepare_time = 0;
    int32_t cast_time = 0;
    int32_t hit_delay = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
    int32_t param5 = 0;
    int32_t param6 = 0;
};

// One kind of bullet.
struct cc_bullet_info {
    int32_t speed = 0;
    int32_t blast_radius = 0;
    int32_t track = 0;
};

// One team-wide modifier: selects units whose record id / 100 is `target_indicate`; `mod_type`
// 0 scales hit points, 1 attack damage; `mod_value` is the scale in ten-thousandths.
struct cc_global_buff_info {
    int32_t target_indicate = 0;
    int32_t mod_type = 0;
    int32_t mod_value = 0;
};

// The readers fill every field of a zeroed record from the source. A missing or malformed value
// is never an error: the field takes its default.
void read_unit_info(cc_unit_info& info, const cc_key_value_source& source);
void read_skill_info(cc_skill_info& info, const cc_key_value_source& source);
void read_bullet_info(cc_bullet_info& info, const cc_key_value_source& source);
void read_global_buff_info(cc_global_buff_info& info, const cc_key_value_source& source);

// Whether the simulation can fly a bullet record: a flight takes distance x 1000 / speed ticks,
// so a speed of 0 would divide by zero. A provider drops a record that fails this after
// reading it (its lookup then answers null, as for a type it does not hold); the readers keep
// the value as the table gives it.
bool bullet_info_flies(const cc_bullet_info& info);

// Feeds a unit record, all fields but `id`, into a checksum.
void unit_info_checksum(cc_checksum& sum, const cc_unit_info& info);
// What unit_info_checksum feeds for a record: 29 integers and 4 booleans.
constexpr int32_t kUnitInfoChecksumBytes = 29 * 4 + 4;
using cc_unit_info_bytes = std::array<unsigned char, kUnitInfoChecksumBytes>;
cc_unit_info_bytes unit_info_checksum_bytes(const cc_unit_info& info);

}  // namespace cc_engine
