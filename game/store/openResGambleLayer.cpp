#include "game/store/openResGambleLayer.h"

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "game/foundation/hashName.h"
#include "game/store/ResGambleLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int kOpenResGambleLayerLotteryZ = 2;

}  // namespace

ResGambleLayer* openResGambleLayer() {
    CCLayer* root = getUIRoot();
    if (!root) {
        CCLog("openResGambleLayer: no UI root");
        return nullptr;
    }
    const int tag = static_cast<int>(hashName("ResGambleLayer"));
    auto* lottery = dynamic_cast<ResGambleLayer*>(root->getChildByTag(tag));
    if (!lottery) {
        CCBAnimationManager* manager = nullptr;
        lottery = dynamic_cast<ResGambleLayer*>(
            readWithLoaders({{"ResGambleLayer", ResGambleLayerLoader::loader()},
                             {"CoverButton", CoverButtonLoader::loader()}},
                            ResGambleLayer::kLayout, root, 0, &manager));
        if (!lottery) {
            CCLog("openResGambleLayer: %s cannot be read", ResGambleLayer::kLayout);
            return nullptr;
        }
        root->addChild(lottery, kOpenResGambleLayerLotteryZ, tag);
        lottery->setAnimationManager(manager);
    }
    lottery->show(ResGambleLayer::kDim);
    return lottery;
}
