#include "game/social/AchieveHortationLayer.h"

#include "game/ui/UIFactory.h"

AchieveHortationLayer* AchieveHortationLayer::create() {
    return UIFactory::createInitialised<AchieveHortationLayer>();
}
