#include "game/data/AchievementManager.h"

#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"

void AchievementManager::recount() const {
    GameEventBus::instance()->post(AchievementCountEvent(m_ready));
}
