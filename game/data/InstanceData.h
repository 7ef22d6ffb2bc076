#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_singleton.h"

// One instance of the campaign: the chapter group it belongs to.
struct InstanceRow {
    int32_t id = 0;
    int32_t instance_group = 0;
};

// The campaign table by instance id. Until the campaign screens bring its files, it holds the
// rows it is given; a look-up of any other id finds nothing.
class InstanceData : public f_singleton<InstanceData, static_instance_policy> {
public:
    // The row of an instance id, or null.
    const InstanceRow* find(int32_t id) const {
        const auto found = m_rows.find(id);
        return found == m_rows.end() ? nullptr : &found->second;
    }
    void addRow(const InstanceRow& row) { m_rows[row.id] = row; }
    void clear() { m_rows.clear(); }

private:
    std::map<int32_t, InstanceRow> m_rows;
};
