/*
 * Loads the serial rewards from their XML table into a map by id, from which find() hands out
 * pointers, null for an unknown id.
 */
#include "game/data/SerialRewardData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<SerialRewardData> s_serialRewardDataRegistration("SerialRewardData");
constexpr char kSerialRewardDataPath[] = "config/table/serial_reward.xml";
}  // namespace

void SerialRewardData::load() {
    readTableRows(kSerialRewardDataPath, "id", [this](const TableRow& row) {
        const SerialRewardInfo reward{row.integer("id"), row.integer("reward_type"),
                                      row.integer("param1", -1), row.integer("param2", -1)};
        // A repeated id keeps its first row, as emplace never overwrites.
        m_rows.emplace(reward.id, reward);
    });
}

const SerialRewardInfo* SerialRewardData::find(int32_t id) const {
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : &found->second;
}
