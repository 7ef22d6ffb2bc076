#include "game/buildings/LobbyUpgradeSuccessLayer.h"

#include "game/ui/UIFactory.h"

LobbyUpgradeSuccessLayer* LobbyUpgradeSuccessLayer::create() {
    return UIFactory::createInitialised<LobbyUpgradeSuccessLayer>();
}
