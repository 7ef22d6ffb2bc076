/*
 * Gets the dice lottery from openLotteryLayer, with an extra loader for its RewardIcon cells, then
 * opens it and shows it dimmed. Both calls are repeated when the lottery was already on the root.
 */
#include "game/store/openNewGambleLayer.h"

#include "game/store/NewGambleLayer.h"
#include "game/store/RewardIcon.h"
#include "game/store/openLotteryLayer.h"
#include "game/ui/CoverButton.h"

NewGambleLayer* openNewGambleLayer() {
    auto* lottery = dynamic_cast<NewGambleLayer*>(
        openLotteryLayer("NewGambleLayer", NewGambleLayer::kLayout,
                         {{"NewGambleLayer", NewGambleLayerLoader::loader()},
                          {"CoverButton", CoverButtonLoader::loader()},
                          {"RewardIcon", RewardIconLoader::loader()}}));
    if (!lottery) return nullptr;
    lottery->open();
    lottery->show(NewGambleLayer::kDim);
    return lottery;
}
