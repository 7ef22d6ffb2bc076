/*
 * Fills a map of buff texts by id from an XML table and answers lookups with pointers into that
 * map.
 */
#include "game/data/BuffData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<BuffData> s_buffDataRegistration("BuffData");
constexpr char kPath[] = "config/BuffData.xml";
}  // namespace

void BuffData::load() {
    readTableRows(kPath, "id", [this](const TableRow& row) {
        BuffInfo buff;
        buff.id = row.integer("id");
        buff.level = row.integer("level", 1);
        buff.name = row.text("name");
        buff.icon = row.text("icon");
        buff.common_desc = row.text("common_desc");
        buff.common_desc1 = row.text("common_desc1");
        // emplace keeps the first row of a duplicate id, and also keeps records from an earlier
        // load unless clear has run.
        m_buffs.emplace(buff.id, std::move(buff));
    });
}

const BuffInfo* BuffData::find(int32_t id) const {
    const auto found = m_buffs.find(id);
    return found == m_buffs.end() ? nullptr : &found->second;
}
