/*
 * Builds one map of achievements from two XML tables that share the id column. The server's table
 * is read first and alone creates records, with their step targets and rewards. The client's table
 * then adds titles, step texts and display switches to records that already exist, so the two
 * passes cannot be swapped. Lookups afterwards only read the map.
 */
#include "game/data/AchievementData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<AchievementData> s_registration("AchievementData");
constexpr char kServerPath[] = "config/table/Achievement.xml";
constexpr char kClientPath[] = "config/AchievementData.xml";

// The columns of step i: its target "param<i>_2" (the server file's "param<i>_1" is not read),
// its two rewards "reward_type<i>_<j>" and "reward<i>_<j>", and its text "step<i>_desc".
struct StepColumns {
    const char* param;
    const char* rewardType[2];
    const char* reward[2];
    const char* desc;
};
// Row i serves steps[i], and load() indexes this table up to steps.size(), so it needs at least as
// many rows as AchievementInfo has steps.
constexpr StepColumns kStepColumns[] = {
    {"param1_2", {"reward_type1_1", "reward_type1_2"}, {"reward1_1", "reward1_2"}, "step1_desc"},
    {"param2_2", {"reward_type2_1", "reward_type2_2"}, {"reward2_1", "reward2_2"}, "step2_desc"},
    {"param3_2", {"reward_type3_1", "reward_type3_2"}, {"reward3_1", "reward3_2"}, "step3_desc"},
};
}  // namespace

void AchievementData::load() {
    readTableRows(kServerPath, "id", [this](const TableRow& row) {
        AchievementInfo achievement;
        achievement.id = row.integer("id");
        for (size_t i = 0; i < achievement.steps.size(); ++i) {
            AchievementStep& step = achievement.steps[i];
            step.param = row.integer(kStepColumns[i].param);
            for (size_t j = 0; j < step.rewards.size(); ++j) {
                step.rewards[j].reward_type = row.integer(kStepColumns[i].rewardType[j]);
                step.rewards[j].reward = row.integer(kStepColumns[i].reward[j]);
            }
        }
        // emplace does not overwrite: when an id occurs twice, the first row's targets and rewards
        // stay.
        m_achievements.emplace(achievement.id, std::move(achievement));
    });
    readTableRows(kClientPath, "id", [this](const TableRow& row) {
        const auto found = m_achievements.find(row.integer("id"));
        // A client row without a server row is dropped, since it would have texts but no targets
        // to reach.
        if (found == m_achievements.end()) return;
        AchievementInfo& achievement = found->second;
        achievement.title = row.text("title");
        achievement.open_limit_type = row.integer("open_limit_type");
        achievement.open_limit_param = row.integer("open_limit_param");
        achievement.hide_when_reach_max = row.integer("hide_when_reach_max");
        achievement.hint_btn = row.integer("hint_btn");
        for (size_t i = 0; i < achievement.steps.size(); ++i)
            achievement.steps[i].desc = row.text(kStepColumns[i].desc);
    });
}

const AchievementInfo* AchievementData::find(int32_t id) const {
    const auto found = m_achievements.find(id);
    return found == m_achievements.end() ? nullptr : &found->second;
}

// The map's key order gives the ascending order promised to callers.
void AchievementData::collectIds(std::vector<int32_t>& ids) const {
    ids.clear();
    for (const auto& entry : m_achievements) ids.push_back(entry.first);
}
