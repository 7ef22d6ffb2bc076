#include "game/battle/BattleSearchLayer.h"

#include "game/ui/UIFactory.h"

BattleSearchLayer* BattleSearchLayer::create() {
    return UIFactory::createInitialised<BattleSearchLayer>();
}
