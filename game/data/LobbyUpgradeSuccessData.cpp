/*
 * Reads the lobby level pages into a list in file order and finds a level's page by position,
 * without a search. This relies on the file listing levels 1, 2, 3 and so on without a gap: a
 * level whose row stands elsewhere counts as absent.
 */
#include "game/data/LobbyUpgradeSuccessData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<LobbyUpgradeSuccessData> s_lobbyUpgradeSuccessDataRegistration(
    "LobbyUpgradeSuccessData");
constexpr char kLobbyUpgradeSuccessDataPath[] = "config/LobbyUpgradeSuccessData.xml";

std::string numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}
}  // namespace

void LobbyUpgradeSuccessData::load() {
    // Appends to the rows already held; emptying them is left to clear.
    readTableRows(kLobbyUpgradeSuccessDataPath, "id", [this](const TableRow& row) {
        Row page;
        page.id = row.integer("id");
        // The columns count from 1: index 0 reads "pic_path1", index 14 "pic_path15".
        for (int i = 0; i < kItems; ++i) {
            page.picPath[i] = row.text(numbered("pic_path", i + 1).c_str());
            page.describeOne[i] = row.text(numbered("describe_one", i + 1).c_str());
            page.describeTwo[i] = row.text(numbered("describe_two", i + 1).c_str());
        }
        m_rows.push_back(std::move(page));
    });
}

const LobbyUpgradeSuccessData::Row* LobbyUpgradeSuccessData::rowOf(int32_t level) const {
    // Widened so that the lowest level cannot wrap below the first position.
    const int64_t position = static_cast<int64_t>(level) - 1;
    if (position < 0 || position >= static_cast<int64_t>(m_rows.size())) return nullptr;
    const Row& row = m_rows[static_cast<size_t>(position)];
    return row.id == level ? &row : nullptr;
}
