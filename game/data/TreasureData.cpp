/*
 * Fills the treasure table from its file through readTableRows and answers lookups by id; the
 * registration object makes the table known under its name.
 */
#include "game/data/TreasureData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<TreasureData> s_treasureDataRegistration("TreasureData");
constexpr char kTreasureDataPath[] = "config/table/Treasure.xml";
}  // namespace

void TreasureData::clear() {
    m_rows.clear();
}

void TreasureData::load() {
    readTableRows(kTreasureDataPath, "id", [this](const TableRow& row) {
        TreasureInfo info;
        info.id = row.integer("id");
        info.type = row.integer("type", 1);
        info.type_ex = row.integer("type_ex");
        info.param1 = row.integer("param1");
        info.param2 = row.integer("param2");
        info.param3 = row.integer("param3", -1);
        // The integer id is the key and emplace keeps the first record: rows "7" and "07" both
        // read as 7, and the later one is dropped.
        m_rows.emplace(info.id, info);
    });
}

const TreasureInfo* TreasureData::find(int32_t id) const {
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : &found->second;
}
