/*
 * Builds one record per soldier type from two XML tables and answers lookups by type and level.
 * The levels table creates the records; the client table then fills texts and combat traits into
 * records that already exist, so the two reads must keep this order. Lookups pass through find and
 * findLevel, whose null for an absent type or level becomes 0 in the cost and time getters.
 */
#include "game/data/SoldierData.h"

#include "engine/core/CCCommon.h"
#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<SoldierData> s_soldierDataRegistration("SoldierData");
constexpr char kSoldierDataLevelsPath[] = "config/table/CreatePrivatesInfo.xml";
constexpr char kSoldierDataClientPath[] = "config/PrivatesClientInfo.xml";
}  // namespace

void SoldierData::clear() {
    m_loaded = false;
    m_soldiers.clear();
}

void SoldierData::load() {
    // Level n of a type is the n-th row of that type; the type's first row says what unlocks
    // it and the space it takes.
    readTableRows(kSoldierDataLevelsPath, "id", [this](const TableRow& row) {
        const int32_t fileType = row.integer("type");
        // Tested before the shift to 0-based: 12 becomes 11, the last valid type, while 0 or 13
        // would make a record outside the range.
        if (fileType < 1 || fileType > kTypeCount) {
            CCLog("%s: row %s names soldier type %d outside 1 to %d; passed over",
                  kSoldierDataLevelsPath, row.key().c_str(), fileType, kTypeCount);
            return;
        }
        const int32_t type = fileType - 1;
        // try_emplace leaves an existing record alone, so later rows of a type only append a
        // level. A second load without clear would append the same levels again.
        auto [entry, created] = m_soldiers.try_emplace(type);
        SoldierInfo& soldier = entry->second;
        if (created) {
            soldier.type = type;
            soldier.armory_level = row.integer("armory_level");
            soldier.weight = row.integer("weight");
        }
        soldier.levels.push_back({row.integer("cost"), row.integer("create_time")});
    });
    readTableRows(kSoldierDataClientPath, "type", [this](const TableRow& row) {
        const auto found = m_soldiers.find(row.integer("type"));
        // A client row without a levels row is passed over, so each record has at least one level.
        if (found == m_soldiers.end()) return;
        SoldierInfo& soldier = found->second;
        soldier.name = row.text("name");
        soldier.pic_name = row.text("pic_name");
        soldier.desc = row.text("desc");
        soldier.target_type = row.integer("target_type", 1);
        soldier.speed = row.integer("speed", 60);
        soldier.damage_type = row.integer("damage_type", 1);
    });
    m_loaded = true;
}

const SoldierInfo* SoldierData::find(int32_t type) const {
    const auto found = m_soldiers.find(type);
    return found == m_soldiers.end() ? nullptr : &found->second;
}

const SoldierLevelInfo* SoldierData::findLevel(int32_t type, int32_t level) const {
    const SoldierInfo* soldier = find(type);
    // Levels count from 1 and the vector from 0: with three levels, level 3 reads index 2 and
    // level 4 gives null.
    if (soldier == nullptr || level < 1 || level > soldier->levelCount()) return nullptr;
    return &soldier->levels[level - 1];
}

int32_t SoldierData::levelCost(int32_t type, int32_t level) const {
    const SoldierLevelInfo* info = findLevel(type, level);
    return info ? info->cost : 0;
}

int32_t SoldierData::createTime(int32_t type, int32_t level) const {
    const SoldierLevelInfo* info = findLevel(type, level);
    return info ? info->create_time : 0;
}

int32_t SoldierData::maxUnlockedType(int32_t armoryLevel) const {
    int32_t last = 0;
    // The map runs in ascending type order and the loop does not stop at a locked type: with
    // armory levels 1, 3, 2 for types 0 to 2, level 2 gives type 2.
    for (const auto& [type, soldier] : m_soldiers)
        if (soldier.armory_level <= armoryLevel) last = type;
    return last;
}
