/*
 * Loads the ground items by id, then builds for each lobby level the list of kinds available
 * there. Lookups by kind or by level read these two containers without changing them.
 */
#include "game/data/GroundItemData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<GroundItemData> s_groundItemDataRegistration("GroundItemData");
constexpr char kPlantsPath[] = "config/table/Plant.xml";
}  // namespace

// Both containers go together, since the level lists hold ids of the rows. load appends to the
// lists, so calling it again without this would list kinds twice.
void GroundItemData::clear() {
    m_rows.clear();
    m_byLobbyLevel.clear();
}

void GroundItemData::load() {
    readTableRows(kPlantsPath, "id", [this](const TableRow& row) {
        GroundItemInfo info;
        info.id = row.integer("id");
        info.cost_type = row.integer("cost_type");
        info.cost_resource = row.integer("cost_resource");
        info.reward_type = row.integer("reward_type");
        info.reward_min_resource = row.integer("reward_min_resource");
        info.reward_max_resource = row.integer("reward_max_resource");
        info.reward_min_diamond = row.integer("reward_min_diamond");
        info.reward_max_diamond = row.integer("reward_max_dimaond");
        info.cost_time = row.integer("cost_time");
        info.need_lobby_level = row.integer("need_lobby_level");
        info.name = row.text("name");
        info.type = row.integer("type");
        m_rows.emplace(info.id, std::move(info));
    });
    // Runs after all rows are in. The lists are cumulative: a kind that needs level 3 is missing
    // from lists 1 and 2 and stands in each from 3 up to kMaxLobbyLevel.
    for (int32_t level = 1; level <= kMaxLobbyLevel; ++level) {
        std::vector<int32_t>& kinds = m_byLobbyLevel[level];
        for (const auto& entry : m_rows)
            if (entry.second.need_lobby_level <= level) kinds.push_back(entry.first);
    }
}

const GroundItemInfo* GroundItemData::find(int32_t kind) const {
    const auto found = m_rows.find(kind);
    return found == m_rows.end() ? nullptr : &found->second;
}

const std::vector<int32_t>& GroundItemData::kindsAtLobbyLevel(int32_t level) const {
    // Static because a reference is returned; a level without a list, such as 0, gets this empty
    // one.
    static const std::vector<int32_t> none;
    const auto found = m_byLobbyLevel.find(level);
    return found == m_byLobbyLevel.end() ? none : found->second;
}
