/*
 * Loads four XML tables from one directory into maps on construction and then answers lookups by
 * key. Each row's attributes are gathered into a fixture_key_value_source, from which the read
 * functions fill the record. Lookups give null for an unknown key and otherwise a pointer into the
 * object's own maps, so the pointer must not outlive the object.
 */
#include "tools/sim_scenarios/fixture_unit_data.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <tinyxml.h>

using namespace cc_engine;

namespace {

// Skill records are kept under type * 1000 + level, as the game's table keeps them.
constexpr int32_t kSkillLevelsPerType = 1000;

using row_handler = std::function<void(const fixture_key_value_source&)>;

// Rows are the direct children of the root, whatever their tag names. A file that does not load
// gives no rows, so its table stays empty.
void for_each_row(const std::string& path, const row_handler& handle) {
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str())) return;
    const TiXmlElement* root = document.RootElement();
    if (!root) return;
    for (const TiXmlElement* row = root->FirstChildElement(); row;
         row = row->NextSiblingElement()) {
        // Fresh for each row, so an attribute missing here cannot keep the value of the row
        // before.
        std::map<std::string, std::string> values;
        for (const TiXmlAttribute* a = row->FirstAttribute(); a; a = a->Next())
            values[a->Name()] = a->Value();
        handle(fixture_key_value_source(values));
    }
}

// A missing or non-numeric attribute reads as 0, so such a row is kept under key 0.
int32_t key_of(const fixture_key_value_source& row, const char* name) {
    return static_cast<int32_t>(std::strtol(row.get(name).c_str(), nullptr, 10));
}

template <typename Record>
const Record* find_record(const std::map<int32_t, Record>& records, int32_t key) {
    const auto found = records.find(key);
    return found == records.end() ? nullptr : &found->second;
}

}  // namespace

std::string fixture_unit_data::sim_fixture_directory() {
    return SIM_FIXTURE_DIR;
}

std::string fixture_key_value_source::get(const std::string& key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

fixture_unit_data::fixture_unit_data(const std::string& directory) {
    for_each_row(directory + "/units.xml", [this](const fixture_key_value_source& row) {
        // Indexing creates the record on first use; a second row with the same id is read into the
        // record already there.
        read_unit_info(m_units[key_of(row, "id")], row);
    });
    for_each_row(directory + "/skills.xml", [this](const fixture_key_value_source& row) {
        // Type 12 at level 3 is kept under 12 * 1000 + 3 = 12003. Levels must stay below 1000:
        // type 1 at level 1000 would share key 2000 with type 2 at level 0.
        read_skill_info(m_skills[key_of(row, "type") * kSkillLevelsPerType + key_of(row, "level")],
                        row);
    });
    for_each_row(directory + "/bullets.xml", [this](const fixture_key_value_source& row) {
        // Read into a local first, because indexing m_bullets would create the entry before the
        // speed is checked.
        cc_bullet_info info;
        read_bullet_info(info, row);
        const int32_t type = key_of(row, "type");
        // A record the simulation cannot fly is dropped, as the game's table drops it.
        if (!bullet_info_flies(info)) {
            std::fprintf(stderr, "fixture: bullet %d has speed 0, dropped\n", type);
            return;
        }
        m_bullets[type] = info;
    });
    for_each_row(directory + "/global_buffs.xml", [this](const fixture_key_value_source& row) {
        read_global_buff_info(m_global_buffs[key_of(row, "id")], row);
    });
}

const cc_unit_info* fixture_unit_data::unit_info(int32_t id) const {
    return find_record(m_units, id);
}

const cc_skill_info* fixture_unit_data::skill_info(int32_t skill_type, int32_t skill_level) const {
    // Must build the key just as the constructor does, or stored skills are not found.
    return find_record(m_skills, skill_type * kSkillLevelsPerType + skill_level);
}

const cc_bullet_info* fixture_unit_data::bullet_info(int32_t bullet_type) const {
    return find_record(m_bullets, bullet_type);
}

const cc_global_buff_info* fixture_unit_data::global_buff_info(int32_t id) const {
    return find_record(m_global_buffs, id);
}
