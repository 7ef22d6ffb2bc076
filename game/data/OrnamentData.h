#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/foundation/f_singleton.h"

// The ornament tables. Stands in until the ornament table is read from its files: it holds the
// client rows (by ornament unit id) that were set, and answers them.
class OrnamentData : public f_singleton<OrnamentData, static_instance_policy> {
public:
    struct ClientRow {
        int32_t unitId = 0;
        std::string ornament_name;
    };

    // The row of an ornament unit, or null.
    const ClientRow* clientRow(int32_t unitId) const {
        const auto found = m_clientRows.find(unitId);
        return found == m_clientRows.end() ? nullptr : &found->second;
    }
    void setClientRow(const ClientRow& row) { m_clientRows[row.unitId] = row; }
    void clear() { m_clientRows.clear(); }

private:
    std::map<int32_t, ClientRow> m_clientRows;
};
