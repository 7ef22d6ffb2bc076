#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// A reward entry with its icon and name. "quanlity" is the files' spelling.
struct RewardInfo {
    int32_t id = 0;
    int32_t quanlity = 0;
    int32_t num = 1;
    int32_t type = 0;
    int32_t pct = 1;
    int32_t param = -1;
    std::string icon;
    std::string name;
};

// A hero given as a reward.
struct HeroRewardInfo {
    int32_t id = 0;
    int32_t hero_type = 0;
    int32_t quanlity = 1;
    int32_t star = 1;
    bool elite = false;  // exactly when the file says 1
};

// The reward entries and the hero rewards by id. Records stay valid until the next clear.
class RewardData : public f_data_base, public f_singleton<RewardData, static_instance_policy> {
public:
    void clear() override;
    void load() override;

    const RewardInfo* find(int32_t id) const;
    const HeroRewardInfo* findHeroReward(int32_t id) const;

private:
    std::map<int32_t, RewardInfo> m_rewards;
    std::map<int32_t, HeroRewardInfo> m_heroRewards;
};
