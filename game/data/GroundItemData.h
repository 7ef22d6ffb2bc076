#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_singleton.h"

// The ground-item table by kind. What the deferred actions read of it so far: the seconds a
// gathering takes ("cost_time").
class GroundItemData : public f_singleton<GroundItemData, static_instance_policy> {
public:
    struct Row {
        int32_t cost_time = 0;
    };

    void put(int32_t kind, const Row& row) { m_rows[kind] = row; }
    void clear() { m_rows.clear(); }
    const Row* find(int32_t kind) const {
        const auto found = m_rows.find(kind);
        return found == m_rows.end() ? nullptr : &found->second;
    }

private:
    std::map<int32_t, Row> m_rows;
};
