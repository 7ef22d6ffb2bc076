/*
 * Turns text values looked up by key into unit, skill, bullet and buff records, and feeds unit
 * records into a checksum. The record readers go through small typed helpers that parse strictly
 * and fall back to a default, so bad text never stops a read. Times and speeds are converted to
 * tick-based units on the way in. The checksum side walks a unit's fields in one fixed order, and
 * the byte-collecting variant reuses that walk with a local sink.
 */
#include "game/sim/cc_unit_info.h"

#include <cstdio>
#include <string>

#include "game/sim/cc_checksum.h"
#include "game/sim/cc_key_value_source.h"
#include "game/sim/cc_math.h"

namespace cc_engine {
namespace {

// Table speeds are world units per second; the simulation keeps thousandths of a unit per tick.
constexpr int32_t kSpeedPerSecondToPerTick = 30;

// A decimal integer: an optional sign and digits only, within the 32-bit range.
bool parse_int(const std::string& text, int32_t& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Rejects empty text and a lone sign, which would otherwise skip the loop and read as 0.
    if (i == text.size()) return false;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // The bound is one above INT32_MAX so that "-2147483648" still parses. Checking after each
        // digit also keeps the 64-bit sum from overflowing, however long the text is.
        if (magnitude > int64_t{INT32_MAX} + 1) return false;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Only a positive 2147483648 gets this far and fails; its negative fits.
    if (value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

int32_t read_int(const cc_key_value_source& source, const std::string& key, int32_t fallback) {
    int32_t value = fallback;
    return parse_int(source.get(key), value) ? value : fallback;
}

// Exactly "0", "1", "+0", "+1" or "-0"; anything else is the default.
bool read_bool(const cc_key_value_source& source, const std::string& key, bool fallback) {
    const std::string text = source.get(key);
    if (text == "1" || text == "+1") return true;
    if (text == "0" || text == "+0" || text == "-0") return false;
    return fallback;
}

// The division drops the remainder: 1000 ms becomes 33 ticks, and anything under 30 ms becomes 0.
int32_t read_ticks(const cc_key_value_source& source, const std::string& key) {
    return read_int(source, key, 0) / kTickMilliseconds;
}

// One unit per second over a 30 ms tick is 0.03 units, or 30 thousandths, so a table speed of 5 is
// stored as 150.
int32_t read_speed(const cc_key_value_source& source, const std::string& key) {
    return mul32(read_int(source, key, 0), kSpeedPerSecondToPerTick);
}

}  // namespace

// Assigns each field even when its key is missing, so nothing of the record's earlier content
// survives.
void read_unit_info(cc_unit_info& info, const cc_key_value_source& source) {
    info.type = read_int(source, "type", 0);
    info.type_ex = read_int(source, "type_ex", 0);
    info.id = read_int(source, "id", 0);
    info.size = read_int(source, "size", 0);
    info.can_attack = read_bool(source, "can_attack", true);
    info.attack_damage = read_int(source, "attack_damage", 0);
    info.attack_interval = read_ticks(source, "attack_interval");
    info.attack_duration = read_ticks(source, "attack_duration");
    info.attack_hit_delay = read_ticks(source, "attack_hit_delay");
    info.attack_range = read_int(source, "attack_range", 0);
    info.attack_range_min = read_int(source, "attack_range_min", 0);
    info.hp_max = read_int(source, "hp_max", 0);
    info.mp_max = read_int(source, "mp_max", 0);
    info.mp_init = read_int(source, "mp_init", 0);
    info.mp_regain = read_int(source, "mp_regain", 0);
    info.move_speed = read_speed(source, "move_speed");
    info.block_map = read_bool(source, "block_map", true);

    // The loop below writes only the kinds that some key names, so the rest need their -1 first; a
    // leftover 0 would read as the rank given by target1.
    for (int32_t& priority : info.target_priority) priority = -1;
    for (int32_t n = 1; n <= kUnitKindCount; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "target%d", n);
        const int32_t kind = read_int(source, key, -1);
        // The table lists kinds by rank and the record stores ranks by kind: target1 = 4 sets
        // target_priority[4] to 0. The range check keeps a table value from indexing outside the
        // array. A kind named twice keeps the later rank, so target2 = 4 and target5 = 4 leave 4.
        if (kind >= 0 && kind < kUnitKindCount) info.target_priority[kind] = n - 1;
    }

    // A default of -1 keeps a missing key distinct from type 0.
    info.bullet_type = read_int(source, "bullet_type", -1);
    info.skill_type = read_int(source, "skill_type", -1);
    info.skill_level = read_int(source, "skill_level", 1);
    info.building_width = read_int(source, "building_width", 0);
    info.building_height = read_int(source, "building_height", 0);
    info.space = read_int(source, "space", 50);
    info.altitude = read_int(source, "altitude", 0);
    info.accept_skill = read_int(source, "accept_skill", -1);
    info.strike_back = read_bool(source, "strike_back", false);
    info.need_active = read_bool(source, "need_active", false);

    // Only a unit with a footprint can block the path grid.
    if (info.building_width <= 0) info.block_map = false;
}

void read_skill_info(cc_skill_info& info, const cc_key_value_source& source) {
    info.range_limit = read_int(source, "range_limit", -1);
    info.prepare_time = read_ticks(source, "prepare_time");
    info.cast_time = read_ticks(source, "cast_time");
    info.hit_delay = read_ticks(source, "hit_delay");
    info.param1 = read_int(source, "param1", 0);
    info.param2 = read_int(source, "param2", 0);
    info.param3 = read_int(source, "param3", 0);
    info.param4 = read_int(source, "param4", 0);
    info.param5 = read_int(source, "param5", 0);
    info.param6 = read_int(source, "param6", 0);
}

void read_bullet_info(cc_bullet_info& info, const cc_key_value_source& source) {
    info.speed = read_speed(source, "speed");
    info.blast_radius = read_int(source, "blast_radius", 0);
    info.track = read_int(source, "track", 1);
}

void read_global_buff_info(cc_global_buff_info& info, const cc_key_value_source& source) {
    info.target_indicate = read_int(source, "target_indicate", 0);
    info.mod_type = read_int(source, "mod_type", 0);
    info.mod_value = read_int(source, "mod_value", 0);
}

// Tests the converted speed for exactly 0, so a negative speed passes.
bool bullet_info_flies(const cc_bullet_info& info) {
    return info.speed != 0;
}

// The order of these calls fixes the byte layout that `unit_info_checksum_bytes` returns. A field
// added here also needs its size added to `kUnitInfoChecksumBytes`, or the last bytes are cut off
// there.
void unit_info_checksum(cc_checksum& sum, const cc_unit_info& info) {
    cc_checksum_writer out(sum);
    out.i32(info.type);
    out.i32(info.type_ex);
    out.i32(info.size);
    out.boolean(info.can_attack);
    out.i32(info.attack_damage);
    out.i32(info.attack_interval);
    out.i32(info.attack_duration);
    out.i32(info.attack_hit_delay);
    out.i32(info.attack_range);
    out.i32(info.attack_range_min);
    out.i32(info.hp_max);
    out.i32(info.mp_max);
    out.i32(info.mp_init);
    out.i32(info.mp_regain);
    out.i32(info.move_speed);
    out.boolean(info.block_map);
    for (int32_t priority : info.target_priority) out.i32(priority);
    out.i32(info.bullet_type);
    out.i32(info.skill_type);
    out.i32(info.skill_level);
    out.i32(info.building_width);
    out.i32(info.building_height);
    out.i32(info.space);
    out.i32(info.altitude);
    out.i32(info.accept_skill);
    out.boolean(info.strike_back);
    out.boolean(info.need_active);
}

cc_unit_info_bytes unit_info_checksum_bytes(const cc_unit_info& info) {
    // Keeps the bytes fed, up to the record's size.
    class collector : public cc_checksum {
    public:
        uint32_t value() const override { return 0; }
        void process_bytes(const void* data, int32_t length) override {
            const auto* from = static_cast<const unsigned char*>(data);
            // Each call appends where the previous one stopped. Bytes past the array's end are
            // dropped, and places never reached stay zero.
            for (int32_t i = 0; i < length && m_size < kUnitInfoChecksumBytes; ++i)
                bytes[static_cast<size_t>(m_size++)] = from[i];
        }
        cc_unit_info_bytes bytes{};

    private:
        int32_t m_size = 0;
    } collected;
    // Going through the same function keeps these bytes in step with what a real checksum is fed.
    unit_info_checksum(collected, info);
    return collected.bytes;
}

}  // namespace cc_engine
