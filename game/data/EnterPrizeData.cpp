/*
 * Builds the login award's days from two tables: the first creates the days with picture and
 * texts, the second adds rewards to them. The order matters, since a reward finds its day by id
 * among those already read. load appends, so a reload needs clear() first.
 */
#include "game/data/EnterPrizeData.h"

#include <algorithm>

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<EnterPrizeData> s_enterPrizeDataRegistration("EnterPrizeData");
constexpr char kDaysPath[] = "config/EnterPrize.xml";
constexpr char kRewardsPath[] = "config/table/award_seven_days.xml";
}  // namespace

void EnterPrizeData::load() {
    readTableRows(kDaysPath, "id", [this](const TableRow& row) {
        EnterPrizeDay day;
        day.id = row.integer("id");
        day.pic_path1 = row.text("pic_path1");
        day.desc1 = row.text("desc1");
        day.desc2 = row.text("desc2");
        m_days.push_back(std::move(day));
    });
    // A reward row fills the first day of its id only.
    readTableRows(kRewardsPath, "id", [this](const TableRow& row) {
        const int32_t id = row.integer("id");
        const auto day = std::find_if(m_days.begin(), m_days.end(),
                                      [id](const EnterPrizeDay& d) { return d.id == id; });
        // A reward whose id has no day is skipped; a second reward row for the same id overwrites
        // the first.
        if (day == m_days.end()) return;
        day->reward_type_1 = row.integer("reward_type_1");
        day->reward_type_id_1 = row.integer("reward_type_id_1");
        day->reward_type_num_1 = row.integer("reward_type_num_1");
    });
}

const EnterPrizeDay* EnterPrizeData::day(int32_t n) const {
    // Days are counted by position, not by id: day 1 is m_days[0].
    if (n < 1 || static_cast<size_t>(n) > m_days.size()) return nullptr;
    return &m_days[n - 1];
}
