#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// The training terms of one soldier level.
struct SoldierLevelInfo {
    int32_t cost = 0;
    int32_t create_time = 0;  // seconds
};

// A soldier type: its texts, what unlocks it, the space it takes, its traits in combat and its
// levels, the first for level 1.
struct SoldierInfo {
    std::string name;
    std::string pic_name;
    std::string desc;
    int32_t type = 0;          // 0-based
    int32_t weight = 0;        // housing space of one soldier
    int32_t armory_level = 0;  // armory level that unlocks the type
    int32_t target_type = 1;
    int32_t damage_type = 1;
    int32_t speed = 60;
    std::vector<SoldierLevelInfo> levels;

    int32_t levelCount() const { return static_cast<int32_t>(levels.size()); }
};

// The soldier table by 0-based soldier type. The server's file numbers the types from 1, the
// client's file from 0; both meet in one record. Records stay valid until the next clear.
class SoldierData : public f_data_base, public f_singleton<SoldierData, static_instance_policy> {
public:
    // Soldier types are 0 to 11: the research state the server sends has a level for each.
    static constexpr int32_t kTypeCount = 12;

    void clear() override;
    void load() override;

    bool loaded() const { return m_loaded; }
    const SoldierInfo* find(int32_t type) const;
    // Cost and training time of a level (1-based); 0 for an absent type or level.
    int32_t levelCost(int32_t type, int32_t level) const;
    int32_t createTime(int32_t type, int32_t level) const;
    // The last type, in ascending order, whose armory level is at most the given one; 0 when
    // there is none.
    int32_t maxUnlockedType(int32_t armoryLevel) const;

    const std::map<int32_t, SoldierInfo>& soldiers() const { return m_soldiers; }

private:
    const SoldierLevelInfo* findLevel(int32_t type, int32_t level) const;

    bool m_loaded = false;
    std::map<int32_t, SoldierInfo> m_soldiers;
};
