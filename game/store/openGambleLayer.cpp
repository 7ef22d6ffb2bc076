/*
 * Gets the hero lottery from openLotteryLayer and calls open on it every time, even when it was
 * already on the root.
 */
#include "game/store/openGambleLayer.h"

#include "game/store/GambleLayer.h"
#include "game/store/openLotteryLayer.h"
#include "game/ui/CoverButton.h"

GambleLayer* openGambleLayer() {
    auto* lottery = dynamic_cast<GambleLayer*>(
        openLotteryLayer("GambleLayer", GambleLayer::kLayout,
                         {{"GambleLayer", GambleLayerLoader::loader()},
                          {"CoverButton", CoverButtonLoader::loader()}}));
    if (lottery) lottery->open();
    return lottery;
}
