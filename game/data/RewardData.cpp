/*
 * Fills two maps, general rewards and hero rewards, from one XML table each and answers look-ups
 * by id with pointers into those maps. Rows are read column by column, and a second argument to
 * the reader is the value used where the column is absent.
 */
#include "game/data/RewardData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<RewardData> s_rewardDataRegistration("RewardData");
constexpr char kRewardDataRewardsPath[] = "config/RewardData.xml";
constexpr char kHeroRewardsPath[] = "config/HeroReward.xml";
}  // namespace

void RewardData::clear() {
    m_rewards.clear();
    m_heroRewards.clear();
}

void RewardData::load() {
    readTableRows(kRewardDataRewardsPath, "id", [this](const TableRow& row) {
        RewardInfo reward;
        reward.id = row.integer("id");
        reward.quanlity = row.integer("quanlity");
        reward.num = row.integer("num", 1);
        reward.type = row.integer("type");
        reward.pct = row.integer("pct", 1);
        reward.param = row.integer("param", -1);
        reward.icon = row.text("icon");
        reward.name = row.text("name");
        // emplace leaves an id that is already present as it was, so of two rows with the same id
        // the first one counts.
        m_rewards.emplace(reward.id, std::move(reward));
    });
    readTableRows(kHeroRewardsPath, "id", [this](const TableRow& row) {
        HeroRewardInfo reward;
        reward.id = row.integer("id");
        reward.elite = row.integer("elite") == 1;
        reward.hero_type = row.integer("hero_type");
        reward.quanlity = row.integer("quanlity", 1);
        reward.star = row.integer("star", 1);
        m_heroRewards.emplace(reward.id, reward);
    });
}

// Null for an id no row had, so callers must test the result.
const RewardInfo* RewardData::find(int32_t id) const {
    const auto found = m_rewards.find(id);
    return found == m_rewards.end() ? nullptr : &found->second;
}

const HeroRewardInfo* RewardData::findHeroReward(int32_t id) const {
    const auto found = m_heroRewards.find(id);
    return found == m_heroRewards.end() ? nullptr : &found->second;
}
