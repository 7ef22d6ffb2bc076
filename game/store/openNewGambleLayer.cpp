#include "game/store/openNewGambleLayer.h"

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "game/foundation/hashName.h"
#include "game/store/NewGambleLayer.h"
#include "game/store/RewardIcon.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int kOpenNewGambleLayerLotteryZ = 2;
// The dim behind the lottery.
constexpr uint8_t kLotteryDim = 160;

}  // namespace

NewGambleLayer* openNewGambleLayer() {
    CCLayer* root = getUIRoot();
    if (!root) {
        CCLog("openNewGambleLayer: no UI root");
        return nullptr;
    }
    const int tag = static_cast<int>(hashName("NewGambleLayer"));
    auto* lottery = dynamic_cast<NewGambleLayer*>(root->getChildByTag(tag));
    if (!lottery) {
        CCBAnimationManager* manager = nullptr;
        lottery = dynamic_cast<NewGambleLayer*>(
            readWithLoaders({{"NewGambleLayer", NewGambleLayerLoader::loader()},
                             {"CoverButton", CoverButtonLoader::loader()},
                             {"RewardIcon", RewardIconLoader::loader()}},
                            NewGambleLayer::kLayout, root, 0, &manager));
        if (!lottery) {
            CCLog("openNewGambleLayer: %s cannot be read", NewGambleLayer::kLayout);
            return nullptr;
        }
        root->addChild(lottery, kOpenNewGambleLayerLotteryZ, tag);
        lottery->setAnimationManager(manager);
    }
    lottery->open();
    lottery->show(kLotteryDim);
    return lottery;
}
