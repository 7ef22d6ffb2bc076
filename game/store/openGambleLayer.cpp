#include "game/store/openGambleLayer.h"

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "game/foundation/hashName.h"
#include "game/store/GambleLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int kLotteryZ = 2;

}  // namespace

GambleLayer* openGambleLayer() {
    CCLayer* root = getUIRoot();
    if (!root) {
        CCLog("openGambleLayer: no UI root");
        return nullptr;
    }
    const int tag = static_cast<int>(hashName("GambleLayer"));
    auto* lottery = dynamic_cast<GambleLayer*>(root->getChildByTag(tag));
    if (!lottery) {
        CCBAnimationManager* manager = nullptr;
        lottery = dynamic_cast<GambleLayer*>(
            readWithLoaders({{"GambleLayer", GambleLayerLoader::loader()},
                             {"CoverButton", CoverButtonLoader::loader()}},
                            GambleLayer::kLayout, root, 0, &manager));
        if (!lottery) {
            CCLog("openGambleLayer: %s cannot be read", GambleLayer::kLayout);
            return nullptr;
        }
        root->addChild(lottery, kLotteryZ, tag);
        lottery->setAnimationManager(manager);
    }
    lottery->open();
    return lottery;
}
