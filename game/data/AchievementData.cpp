#include "game/data/AchievementData.h"

#include <string>

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<AchievementData> s_registration("AchievementData");
constexpr char kServerPath[] = "config/table/Achievement.xml";
constexpr char kClientPath[] = "config/AchievementData.xml";
}  // namespace

void AchievementData::load() {
    // Step i's target is "param<i>_2"; its rewards "reward_type<i>_<j>" and "reward<i>_<j>".
    readTableRows(kServerPath, "id", [this](const TableRow& row) {
        AchievementInfo achievement;
        achievement.id = row.integer("id");
        for (size_t i = 0; i < achievement.steps.size(); ++i) {
            const std::string step = std::to_string(i + 1);
            AchievementStep& target = achievement.steps[i];
            target.param = row.integer(("param" + step + "_2").c_str());
            for (size_t j = 0; j < target.rewards.size(); ++j) {
                const std::string pair = step + "_" + std::to_string(j + 1);
                target.rewards[j].reward_type = row.integer(("reward_type" + pair).c_str());
                target.rewards[j].reward = row.integer(("reward" + pair).c_str());
            }
        }
        m_achievements.emplace(achievement.id, std::move(achievement));
    });
    readTableRows(kClientPath, "id", [this](const TableRow& row) {
        const auto found = m_achievements.find(row.integer("id"));
        if (found == m_achievements.end()) return;
        AchievementInfo& achievement = found->second;
        achievement.title = row.text("title");
        achievement.open_limit_type = row.integer("open_limit_type");
        achievement.open_limit_param = row.integer("open_limit_param");
        achievement.hide_when_reach_max = row.integer("hide_when_reach_max");
        achievement.hint_btn = row.integer("hint_btn");
        for (size_t i = 0; i < achievement.steps.size(); ++i)
            achievement.steps[i].desc = row.text(("step" + std::to_string(i + 1) + "_desc").c_str());
    });
}

const AchievementInfo* AchievementData::find(int32_t id) const {
    const auto found = m_achievements.find(id);
    return found == m_achievements.end() ? nullptr : &found->second;
}

void AchievementData::collectIds(std::vector<int32_t>& ids) const {
    ids.clear();
    for (const auto& entry : m_achievements) ids.push_back(entry.first);
}
