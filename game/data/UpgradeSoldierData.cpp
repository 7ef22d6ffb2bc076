/*
 * Loads the soldier research table into one record per 0-based soldier type and answers lookups of
 * a level's cost, time and required building level. load() checks each row's level and type before
 * it touches the map, so a type without an accepted row has no record at all. The three figure
 * getters share entry(), which builds on find() and traps on a level that cannot be reached.
 */
#include "game/data/UpgradeSoldierData.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/SoldierData.h"
#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<UpgradeSoldierData> s_upgradeSoldierDataRegistration(
    "UpgradeSoldierData");
constexpr char kUpgradeSoldierDataPath[] = "config/table/PrivatesResearchInfo.xml";
}  // namespace

void UpgradeSoldierData::clear() {
    m_types.clear();
}

void UpgradeSoldierData::load() {
    readTableRows(kUpgradeSoldierDataPath, "id", [this](const TableRow& row) {
        const int32_t level = row.integer("level", 1);
        // The level indexes an array of kMaxLevel + 1 entries below, so level 10 would already
        // write past its end.
        if (level < 1 || level > UpgradeSoldierType::kMaxLevel) {
            CCLog("%s: row %s has level %d outside 1 to %d; passed over", kUpgradeSoldierDataPath,
                  row.key().c_str(), level, UpgradeSoldierType::kMaxLevel);
            return;
        }
        const int32_t fileType = row.integer("type");
        if (fileType < 1 || fileType > SoldierData::kTypeCount) {
            CCLog("%s: row %s names soldier type %d outside 1 to %d; passed over",
                  kUpgradeSoldierDataPath, row.key().c_str(), fileType, SoldierData::kTypeCount);
            return;
        }
        // The file counts types from 1 and the map from 0: type 12 is kept under key 11.
        const int32_t type = fileType - 1;
        UpgradeSoldierType& record = m_types[type];
        record.type = type;
        // reaches() takes this row count as the highest level, so a type's rows must run from 1
        // without gaps: levels 1 to 5 give 5, and 2 to 5 can be reached.
        ++record.levelCount;
        UpgradeSoldierLevel& entry = record.levels[static_cast<size_t>(level)];
        entry.uplevel_time = row.integer("uplevel_time");
        entry.cost = row.integer("cost");
        entry.research_level = row.integer("research_level");
    });
}

const UpgradeSoldierType* UpgradeSoldierData::find(int32_t type) const {
    const auto found = m_types.find(type);
    return found == m_types.end() ? nullptr : &found->second;
}

const UpgradeSoldierLevel& UpgradeSoldierData::entry(int32_t type, int32_t level) const {
    const UpgradeSoldierType* record = find(type);
    if (record == nullptr || !record->reaches(level))
        CC_TRAP("research level asked outside the soldier type's levels");
    return record->levels[static_cast<size_t>(level)];
}

int32_t UpgradeSoldierData::levelCost(int32_t type, int32_t level) const {
    return entry(type, level).cost;
}

int32_t UpgradeSoldierData::uplevelTime(int32_t type, int32_t level) const {
    return entry(type, level).uplevel_time;
}

int32_t UpgradeSoldierData::researchLevel(int32_t type, int32_t level) const {
    return entry(type, level).research_level;
}
