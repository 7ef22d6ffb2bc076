#pragma once
#include <map>
#include <string>

#include "game/sim/cc_key_value_source.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"

// A record's attributes as a key/value source, as the game's table source answers them.
class fixture_key_value_source : public cc_engine::cc_key_value_source {
public:
    explicit fixture_key_value_source(std::map<std::string, std::string> values) : m_values(std::move(values)) {}
    std::string get(const std::string& key) const override;

private:
    std::map<std::string, std::string> m_values;
};

// The simulation's records read with the record readers from the small XML tables under
// tests/fixtures/sim: units.xml (by "id"), skills.xml (by "type" and "level"), bullets.xml (by
// "type") and global_buffs.xml (by "id"). Each row is one element of the root. A bullet record
// the simulation cannot fly (speed 0) is logged and dropped, as the game's provider drops it.
class fixture_unit_data : public cc_engine::cc_unit_info_provider {
public:
    // Loads the four tables of a fixture directory; a missing table stays empty.
    explicit fixture_unit_data(const std::string& directory = SIM_FIXTURE_DIR);

    const cc_engine::cc_unit_info* unit_info(int32_t id) const override;
    const cc_engine::cc_skill_info* skill_info(int32_t skill_type, int32_t skill_level) const override;
    const cc_engine::cc_bullet_info* bullet_info(int32_t bullet_type) const override;
    const cc_engine::cc_global_buff_info* global_buff_info(int32_t id) const override;

private:
    std::map<int32_t, cc_engine::cc_unit_info> m_units;
    std::map<int32_t, cc_engine::cc_skill_info> m_skills;
    std::map<int32_t, cc_engine::cc_bullet_info> m_bullets;
    std::map<int32_t, cc_engine::cc_global_buff_info> m_global_buffs;
};
