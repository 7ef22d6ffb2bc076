#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// One reward of an achievement step.
struct AchievementReward {
    int32_t reward_type = 0;
    int32_t reward = 0;
};

// One step of an achievement: the target the player must reach, its text and two rewards.
struct AchievementStep {
    int32_t param = 0;
    std::string desc;
    std::array<AchievementReward, 2> rewards{};
};

// An achievement: its title, when it is offered and shown, and its three steps.
struct AchievementInfo {
    int32_t id = 0;
    std::string title;
    int32_t open_limit_type = 0;
    int32_t open_limit_param = 0;
    int32_t hide_when_reach_max = 0;
    int32_t hint_btn = 0;
    std::array<AchievementStep, 3> steps{};  // steps[0] is step 1
};

// The achievement table by id: the server's targets and rewards, the client's texts and
// switches. Records stay valid until the next clear.
class AchievementData : public f_data_base,
                        public f_singleton<AchievementData, static_instance_policy> {
public:
    void clear() override { m_achievements.clear(); }
    void load() override;

    const AchievementInfo* find(int32_t id) const;
    // Replaces the list's contents with every achievement id in ascending order.
    void collectIds(std::vector<int32_t>& ids) const;

private:
    std::map<int32_t, AchievementInfo> m_achievements;
};
