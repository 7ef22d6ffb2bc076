#include "game/social/GoodLuckPrizeLayer.h"

#include "engine/core/CCCommon.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {
constexpr int kPopupZ = 2;
}  // namespace

GoodLuckPrizeLayer* GoodLuckPrizeLayer::create() {
    return UIFactory::createInitialised<GoodLuckPrizeLayer>();
}

GoodLuckPrizeLayer* GoodLuckPrizeLayer::open() {
    CCLayer* root = getUIRoot();
    auto* popup = dynamic_cast<GoodLuckPrizeLayer*>(
        openPopup("layout/interface/xycj.ccbi", "GoodLuckPrizeLayer",
                  GoodLuckPrizeLayerLoader::loader(), root, root, 1, 1, 1, kPopupZ, 0));
    if (!popup) {
        CCLog("GoodLuckPrizeLayer: the lucky draw cannot be opened");
        return nullptr;
    }
    popup->show(kDefaultDim);
    return popup;
}
