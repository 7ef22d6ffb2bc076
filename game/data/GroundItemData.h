#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// A ground-item (plant) kind: what gathering it costs and takes, and what it yields.
struct GroundItemInfo {
    int32_t id = 0;
    int32_t cost_type = 0;  // 0 gold, 1 wood, 2 meat, 3 diamonds
    int32_t cost_resource = 0;
    int32_t reward_type = 0;  // 0 gold, 1 wood, 3 diamonds; 2 yields nothing
    int32_t reward_min_resource = 0;
    int32_t reward_max_resource = 0;
    int32_t reward_min_diamond = 0;
    int32_t reward_max_diamond = 0;  // the file spells it "reward_max_dimaond"
    int32_t cost_time = 0;           // seconds
    int32_t need_lobby_level = 0;
    std::string name;  // text key
    int32_t type = 0;
};

// The plant table ("config/table/Plant.xml", rows by "id"), and for each lobby level from 1 to
// kMaxLobbyLevel the kinds that grow at it (need_lobby_level at most that level), in id order.
// Records stay valid until the next clear.
class GroundItemData : public f_data_base,
                       public f_singleton<GroundItemData, static_instance_policy> {
public:
    static constexpr int32_t kMaxLobbyLevel = 12;

    void clear() override;
    void load() override;

    const GroundItemInfo* find(int32_t kind) const;
    // The kinds that grow at the lobby level; empty outside 1 to kMaxLobbyLevel.
    const std::vector<int32_t>& kindsAtLobbyLevel(int32_t level) const;

private:
    std::map<int32_t, GroundItemInfo> m_rows;
    std::map<int32_t, std::vector<int32_t>> m_byLobbyLevel;
};
