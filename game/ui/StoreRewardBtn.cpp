#include "game/ui/StoreRewardBtn.h"

#include "game/ui/UIFactory.h"

StoreRewardBtn* StoreRewardBtn::create() {
    return UIFactory::createInitialised<StoreRewardBtn>();
}
