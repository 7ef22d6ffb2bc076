#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// One level of a building type: what the building holds, withstands and produces at that
// level, and what upgrading to it costs and requires.
struct BuildingLevelInfo {
    int32_t max_reserve = 0;
    int32_t max_hp = 0;
    int32_t damage = 0;
    int32_t upgrade_money_type = 0;  // currency of the upgrade cost (Cost reads it)
    // Currency the building works with (-1: none); never a price: what the building and its
    // upgrades cost is Cost's, from upgrade_money_type and consume.
    int32_t operate_money_type = 0;
    int32_t consume = 0;       // upgrade cost
    int32_t lobby_level = 0;   // lobby level the upgrade requires
    int32_t uplevel_time = 0;  // upgrade time in seconds
    float output = 0.0f;       // production per second
    bool move = false;
    bool combat = false;
    int32_t hero_level = 0;
    int32_t player_level = 0;
    int32_t hero_quality = 0;
    int32_t hero_supergod = 0;
};

// A building type with its texts and its level records, the first for level 1; the number of
// records is the highest level of the type.
struct BuildingTypeInfo {
    std::string name;
    std::string pic_name;
    std::string desc;
    int32_t type = 0;
    std::vector<BuildingLevelInfo> levels;

    int32_t levelCount() const { return static_cast<int32_t>(levels.size()); }
};

// The building table: every building type's texts and levels, and the number of buildings of
// each kind the player may own at each lobby level. Records stay valid until the next clear.
class BuildingData : public f_data_base, public f_singleton<BuildingData, static_instance_policy> {
public:
    // Entries of a number-limit row: one per building kind, 0 to 102; kinds 2 to 23 are read.
    static constexpr int kLimitSlots = 103;
    using LimitRow = std::array<int32_t, kLimitSlots>;

    void clear() override;
    void load() override;

    bool loaded() const { return m_loaded; }
    const BuildingTypeInfo* find(int32_t type) const;
    // The record of a level (0 reads level 1, like 1); null for an absent type or a level
    // outside 0 to the type's level count.
    const BuildingLevelInfo* findLevel(int32_t type, int32_t level) const;

    // The level's fields, 0 for an absent type or level (inCombat: true).
    int32_t maxReserve(int32_t type, int32_t level) const;
    int32_t maxHp(int32_t type, int32_t level) const;
    int32_t upgradeCost(int32_t type, int32_t level) const;
    int32_t requiredLobbyLevel(int32_t type, int32_t level) const;
    int32_t upgradeTime(int32_t type, int32_t level) const;
    bool inCombat(int32_t type, int32_t level) const;
    // Whether the player may move the building: true as well for an absent type or level.
    bool isMovable(int32_t type, int32_t level) const;
    // The output per second times 3600, truncated.
    int32_t outputPerHour(int32_t type, int32_t level) const;

    // The limit rows in file order: row n - 1 holds the limits at lobby level n.
    const std::vector<LimitRow>& numberLimits() const { return m_numberLimits; }
    // How many buildings of the kind the player may own at the lobby level; 0 for a lobby level
    // outside 1 to the row count or a kind outside the row.
    int32_t numberLimit(int32_t lobbyLevel, int32_t kind) const;

private:
    void loadLevels();
    void loadTexts();
    void loadUpgrades();
    void loadNumberLimits();

    bool m_loaded = false;
    std::map<int32_t, BuildingTypeInfo> m_types;
    std::vector<LimitRow> m_numberLimits;
};
