/*
 * Reads two XML tables into two ordered maps, one keyed by ornament id and one by unit id, and
 * answers lookups with pointers into them. Loading adds rows without emptying the maps, so clear
 * has to run first when the files are to replace what is held. A static registration object enters
 * the table in the data table registry before it is used.
 */
#include "game/data/OrnamentData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<OrnamentData> s_ornamentDataRegistration("OrnamentData");
constexpr char kOrnamentDataServerPath[] = "config/table/Ornament.xml";
constexpr char kOrnamentDataClientPath[] = "config/OrnamentClient.xml";
}  // namespace

void OrnamentData::clear() {
    m_rows.clear();
    m_clientRows.clear();
}

void OrnamentData::load() {
    readTableRows(kOrnamentDataServerPath, "id", [this](const TableRow& row) {
        Row ornament;
        ornament.id = row.integer("id");
        ornament.type_ex = static_cast<int16_t>(row.integer("type_ex"));
        ornament.sell_currency = static_cast<int16_t>(row.integer("sell_currency"));
        ornament.sell_num = row.integer("sell_num");
        ornament.flag = row.integer("flag", -1);
        // emplace leaves a row already held untouched, so of two rows with one id the first read
        // stays.
        m_rows.emplace(ornament.id, ornament);
    });
    readTableRows(kOrnamentDataClientPath, "unit_type_id", [this](const TableRow& row) {
        ClientRow client;
        client.unitId = row.integer("unit_type_id");
        client.ornament_name = row.text("ornament_name");
        client.id = row.integer("id");
        client.type_ex = static_cast<int16_t>(row.integer("type_ex"));
        client.unit_id_offset = row.integer("unit_id_offset");
        m_clientRows.emplace(client.unitId, std::move(client));
    });
}

const OrnamentData::Row* OrnamentData::find(int32_t id) const {
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : &found->second;
}

const OrnamentData::ClientRow* OrnamentData::clientRow(int32_t unitId) const {
    // The key is the unit id; the ornament's own id is in the row found and is what find takes.
    const auto found = m_clientRows.find(unitId);
    return found == m_clientRows.end() ? nullptr : &found->second;
}
