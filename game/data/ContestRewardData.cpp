/*
 * Loads the contest rewards from their XML table into a map by id and answers lookups from it.
 */
#include "game/data/ContestRewardData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<ContestRewardData> s_contestRewardDataRegistration("ContestRewardData");
constexpr char kContestRewardDataPath[] = "config/contest_reward.xml";
}  // namespace

void ContestRewardData::load() {
    // emplace keeps the row already there, so without this a reload would leave old values in
    // place; among duplicate ids the first row wins.
    m_rows.clear();
    readTableRows(kContestRewardDataPath, "id", [this](const TableRow& row) {
        const ContestRewardInfo reward{row.integer("id"), row.integer("xisui"),
                                       row.integer("meat")};
        m_rows.emplace(reward.id, reward);
    });
}

const ContestRewardInfo* ContestRewardData::find(int32_t id) const {
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : &found->second;
}
