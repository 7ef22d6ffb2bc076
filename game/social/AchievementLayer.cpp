#include "game/social/AchievementLayer.h"

#include "game/ui/UIFactory.h"

AchievementLayer* AchievementLayer::create() {
    return UIFactory::createInitialised<AchievementLayer>();
}
