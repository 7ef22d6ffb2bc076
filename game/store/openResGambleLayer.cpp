/*
 * Gets the resource lottery from openLotteryLayer and shows it dimmed, also when it was already on
 * the root; no separate open call is made here.
 */
#include "game/store/openResGambleLayer.h"

#include "game/store/ResGambleLayer.h"
#include "game/store/openLotteryLayer.h"
#include "game/ui/CoverButton.h"

ResGambleLayer* openResGambleLayer() {
    auto* lottery = dynamic_cast<ResGambleLayer*>(
        openLotteryLayer("ResGambleLayer", ResGambleLayer::kLayout,
                         {{"ResGambleLayer", ResGambleLayerLoader::loader()},
                          {"CoverButton", CoverButtonLoader::loader()}}));
    if (lottery) lottery->show(ResGambleLayer::kDim);
    return lottery;
}
