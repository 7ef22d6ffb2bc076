#include "game/data/VisitStore.h"

#include "game/data/AchievementData.h"

void VisitStore::resetAchievements() {
    std::vector<int32_t> ids;
    AchievementData::instance()->collectIds(ids);
    m_achievements.clear();
    for (int32_t id : ids) m_achievements.push_back(AchievementRecord{id});
}
