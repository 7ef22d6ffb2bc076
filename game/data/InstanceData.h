#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_singleton.h"

// The instances' table. What the screens ask of it so far: an instance's row with the group
// (chapter) it belongs to; the table file and its other fields come with the instance screens.
class InstanceData : public f_singleton<InstanceData, static_instance_policy> {
public:
    struct Row {
        int32_t id = 0;
        int32_t instance_group = 0;
    };

    // The row of an instance id, null when the table lacks it.
    const Row* find(int32_t id) const {
        const auto found = m_rows.find(id);
        return found == m_rows.end() ? nullptr : &found->second;
    }
    void setRow(const Row& row) { m_rows[row.id] = row; }

private:
    std::map<int32_t, Row> m_rows;
};
