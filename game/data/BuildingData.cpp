/*
 * Fills the building table from four XML files and answers lookups by type and level. The level
 * file creates the types; the text and upgrade files then complete what it created, and the limit
 * file fills a separate list indexed by lobby level. The per-level getters go through findLevel,
 * which turns a level into an index, and each supplies its own fallback when that yields null.
 */
#include "game/data/BuildingData.h"

#include <cstdint>

#include "engine/core/CCCommon.h"
#include "game/data/TableRow.h"
#include "game/data/TruncatedFloat.h"
#include "game/foundation/DataTableRegistry.h"

namespace {

const DataTableRegistration<BuildingData> s_buildingDataRegistration("BuildingData");

constexpr char kLevelsPath[] = "config/table/BuildInfo.xml";
constexpr char kBuildingDataTextsPath[] = "config/BuildClientInfo.xml";
constexpr char kUpgradesPath[] = "config/table/BuildUpLevel.xml";
constexpr char kNumberLimitsPath[] = "config/table/BuildNumLimit.xml";

// The columns of the number-limit file, by building kind from 2 on (the lobby, kind 1, has none).
constexpr int kFirstLimitKind = 2;
// The order is binding: the column at index i belongs to kind i + 2, so "wall" at index 6 is kind
// 8. Inserting a name in the middle would shift the kinds of those after it.
const char* const kLimitColumns[] = {
    "build_gold_ore",
    "build_coffers",
    "build_tree",
    "build_logging",
    "wood_storage",
    "logging_research",
    "wall",
    "armory",
    "barracks",
    "workshop",
    "guard_tower",
    "privates_research",
    "hero_barracks",
    "watch",
    "altar",
    "ancient_defenser",
    "consume_tower",
    "crossbow_tower",
    "power_tower",
    "fire_tower",
    "electricity_tower",
    "king",
};
// Keeps loadNumberLimits inside a LimitRow: 22 columns from kind 2 on end at kind 23, and 2 + 22 =
// 24 is within the 103 slots.
static_assert(kFirstLimitKind + std::size(kLimitColumns) <= BuildingData::kLimitSlots);

constexpr int kSecondsPerHour = 3600;

}  // namespace

void BuildingData::clear() {
    m_loaded = false;
    m_types.clear();
    m_numberLimits.clear();
}

// loadLevels must come first, because the texts and upgrades are dropped for types it has not
// created. Levels and limit rows are appended, so a reload needs clear before it, or the old rows
// would stay in front of the new ones.
void BuildingData::load() {
    loadLevels();
    loadTexts();
    loadUpgrades();
    loadNumberLimits();
    m_loaded = true;
}

// Level n of a type is the n-th row of that type in the file.
void BuildingData::loadLevels() {
    readTableRows(kLevelsPath, "id", [this](const TableRow& row) {
        const int32_t type = row.integer("type");
        BuildingTypeInfo& info = m_types[type];
        info.type = type;
        BuildingLevelInfo level;
        level.damage = row.integer("damage");
        level.max_reserve = row.integer("max_reserve");
        level.max_hp = row.integer("max_hp", 1);
        level.operate_money_type = row.integer("operate_money_type", -1);
        level.output = row.real("output");
        level.move = row.integer("move", 1) != 0;
        level.combat = row.integer("combat", 1) != 0;
        info.levels.push_back(level);
    });
}

void BuildingData::loadTexts() {
    readTableRows(kBuildingDataTextsPath, "type", [this](const TableRow& row) {
        const auto found = m_types.find(row.integer("type"));
        // A type without level rows is not created here, so each type in the map has at least one
        // level.
        if (found == m_types.end()) return;
        found->second.pic_name = row.text("pic_name");
        found->second.name = row.text("name");
        found->second.desc = row.text("desc");
    });
}

void BuildingData::loadUpgrades() {
    readTableRows(kUpgradesPath, "id", [this](const TableRow& row) {
        const int32_t type = row.integer("type");
        const auto found = m_types.find(type);
        if (found == m_types.end()) return;
        const int32_t level = row.integer("level");
        // The level is used as an index just below, so it must name a record that the level file
        // supplied. For a type with 5 levels, 1 to 5 pass and 0 or 6 is logged and skipped.
        if (level < 1 || level > found->second.levelCount()) {
            CCLog("%s: row %s names level %d of building type %d, which has %d; passed over",
                  kUpgradesPath, row.key().c_str(), level, type, found->second.levelCount());
            return;
        }
        // The record of level n holds what it takes to reach n, not to leave it: the upgrade
        // timers ask for the current level + 1.
        BuildingLevelInfo& info = found->second.levels[level - 1];
        // The column has the same name as one in the level file but goes to a different field, so
        // the working currency read there is not overwritten.
        info.upgrade_money_type = row.integer("operate_money_type");
        info.lobby_level = row.integer("lobby_level");
        info.consume = row.integer("consume");
        info.uplevel_time = row.integer("uplevel_time");
        info.hero_level = row.integer("hero_level");
        info.player_level = row.integer("player_level");
        info.hero_quality = row.integer("hero_quality");
        info.hero_supergod = row.integer("hero_supergod");
    });
}

void BuildingData::loadNumberLimits() {
    readTableRows(kNumberLimitsPath, "id", [this](const TableRow& row) {
        // Zeroed first, so kinds without a column (0, 1 and 24 to 102) have a limit of 0.
        LimitRow limits{};
        for (size_t i = 0; i < std::size(kLimitColumns); ++i)
            limits[kFirstLimitKind + i] = row.integer(kLimitColumns[i]);
        m_numberLimits.push_back(limits);
    });
}

const BuildingTypeInfo* BuildingData::find(int32_t type) const {
    const auto found = m_types.find(type);
    return found == m_types.end() ? nullptr : &found->second;
}

const BuildingLevelInfo* BuildingData::findLevel(int32_t type, int32_t level) const {
    const BuildingTypeInfo* info = find(type);
    // The empty check covers level 0, which passes the range test even with no records and would
    // then read levels[0]. With 5 levels, 0 and 1 give index 0, 5 gives index 4, and 6 gives null.
    if (info == nullptr || level < 0 || level > info->levelCount() || info->levels.empty())
        return nullptr;
    return &info->levels[level == 0 ? 0 : level - 1];
}

int32_t BuildingData::maxReserve(int32_t type, int32_t level) const {
    const BuildingLevelInfo* info = findLevel(type, level);
    return info ? info->max_reserve : 0;
}

int32_t BuildingData::maxHp(int32_t type, int32_t level) const {
    const BuildingLevelInfo* info = findLevel(type, level);
    return info ? info->max_hp : 0;
}

int32_t BuildingData::upgradeCost(int32_t type, int32_t level) const {
    const BuildingLevelInfo* info = findLevel(type, level);
    return info ? info->consume : 0;
}

int32_t BuildingData::requiredLobbyLevel(int32_t type, int32_t level) const {
    const BuildingLevelInfo* info = findLevel(type, level);
    return info ? info->lobby_level : 0;
}

int32_t BuildingData::upgradeTime(int32_t type, int32_t level) const {
    const BuildingLevelInfo* info = findLevel(type, level);
    return info ? info->uplevel_time : 0;
}

bool BuildingData::inCombat(int32_t type, int32_t level) const {
    const BuildingLevelInfo* info = findLevel(type, level);
    // Falls back to true, unlike the numeric getters' 0, so a building without a record still
    // counts as taking part.
    return info ? info->combat : true;
}

bool BuildingData::isMovable(int32_t type, int32_t level) const {
    const BuildingLevelInfo* info = findLevel(type, level);
    return info ? info->move : true;
}

int32_t BuildingData::outputPerHour(int32_t type, int32_t level) const {
    const BuildingLevelInfo* info = findLevel(type, level);
    // Multiplying before truncating keeps slow producers from dropping to nothing: 0.25 per second
    // gives 900 an hour, where truncating first would give 0.
    return info ? truncatedToInt32(info->output * kSecondsPerHour) : 0;
}

int32_t BuildingData::numberLimit(int32_t lobbyLevel, int32_t kind) const {
    // The test for values below 1 must precede the cast, which would turn a negative level into a
    // huge unsigned one. With 10 rows, level 10 reads row 9 and level 11 gives 0.
    if (lobbyLevel < 1 || static_cast<size_t>(lobbyLevel) > m_numberLimits.size()) return 0;
    if (kind < 0 || kind >= kLimitSlots) return 0;
    return m_numberLimits[lobbyLevel - 1][kind];
}
