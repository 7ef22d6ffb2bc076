/*
 * Reads the skill reset table into a map by row id and hands out pointers to its rows, or null for
 * an id the table lacks; load empties the map first, so it can be repeated.
 */
#include "game/data/HeroSkillResetData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<HeroSkillResetData> s_heroSkillResetDataRegistration(
    "HeroSkillResetData");
constexpr char kHeroSkillResetDataPath[] = "config/table/hero_skill_reset.xml";
}  // namespace

void HeroSkillResetData::clear() {
    m_rows.clear();
}

void HeroSkillResetData::load() {
    m_rows.clear();
    readTableRows(kHeroSkillResetDataPath, "id", [this](const TableRow& row) {
        HeroSkillResetRow reset;
        reset.id = row.integer("id");
        reset.freeMin = row.integer("free_min");
        reset.freeMax = row.integer("free_max");
        reset.min = row.integer("min");
        reset.max = row.integer("max");
        reset.xisui = row.integer("xisui");
        reset.diamond = row.integer("diamond");
        // With emplace the first row of a repeated id stays and later ones are ignored.
        m_rows.emplace(reset.id, reset);
    });
}

const HeroSkillResetRow* HeroSkillResetData::find(int32_t id) const {
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : &found->second;
}
