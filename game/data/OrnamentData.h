#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// The ornament tables: the server's rows by ornament id ("config/table/Ornament.xml": the sale
// price) and the client's rows by ornament unit id ("config/OrnamentClient.xml": the name and
// the ornament the unit stands for). Rows stay valid until the next clear.
class OrnamentData : public f_data_base, public f_singleton<OrnamentData, static_instance_policy> {
public:
    struct Row {
        int32_t id = 0;
        int16_t type_ex = 0;
        int16_t sell_currency = 0;  // resource type of the sale price
        int32_t sell_num = 0;
        int32_t flag = -1;
    };
    struct ClientRow {
        int32_t unitId = 0;  // "unit_type_id", the key
        std::string ornament_name;
        int32_t id = 0;  // the ornament row it stands for
        int16_t type_ex = 0;
        int32_t unit_id_offset = 0;
    };

    void clear() override;
    void load() override;

    // The ornament row of an id, or null.
    const Row* find(int32_t id) const;
    // The row of an ornament unit, or null.
    const ClientRow* clientRow(int32_t unitId) const;
    // Rows given outside the files (tools and tests), kept as the loader keeps its own.
    void setRow(const Row& row) { m_rows[row.id] = row; }
    void setClientRow(const ClientRow& row) { m_clientRows[row.unitId] = row; }

private:
    std::map<int32_t, Row> m_rows;
    std::map<int32_t, ClientRow> m_clientRows;
};
