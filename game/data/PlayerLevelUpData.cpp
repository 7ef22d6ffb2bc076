/*
 * Reads the experience column into a vector in the order the rows arrive. The id is not stored, so
 * a level's place depends on the row order.
 */
#include "game/data/PlayerLevelUpData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<PlayerLevelUpData> s_playerLevelUpDataRegistration("PlayerLevelUpData");
constexpr char kPlayerLevelUpDataPath[] = "config/table/PlayerUplevel.xml";
}  // namespace

void PlayerLevelUpData::load() {
    readTableRows(kPlayerLevelUpDataPath, "id",
                  [this](const TableRow& row) { m_experience.push_back(row.integer("exp")); });
}

int32_t PlayerLevelUpData::experienceAt(int32_t index) const {
    // Level 1 is index 0; level 0 gives index -1 and so 0.
    if (index < 0 || static_cast<size_t>(index) >= m_experience.size()) return 0;
    return m_experience[index];
}
