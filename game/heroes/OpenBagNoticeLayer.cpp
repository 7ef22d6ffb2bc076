#include "game/heroes/OpenBagNoticeLayer.h"

#include <cstring>

#include "game/data/HeroManager.h"
#include "game/heroes/openItemSource.h"
#include "game/ui/openPopup.h"

namespace {

constexpr const char* kLayout = "layout/interface/lookres.ccbi";
constexpr int kZOrder = 100;

}  // namespace

OpenBagNoticeLayer* OpenBagNoticeLayer::open() {
    CCLayer* root = getUIRoot();
    auto* notice = dynamic_cast<OpenBagNoticeLayer*>(openPopup(kLayout, "OpenBagNoticeLayer",
                                                               OpenBagNoticeLayerLoader::loader(),
                                                               root, root, 1, 1, 0, kZOrder, 0));
    if (notice) notice->show(kDefaultDim);
    return notice;
}

void OpenBagNoticeLayer::onClose(CCObject*, CCControlEvent) {
    HeroManager::instance()->noticeItem = 0;
    close();
}

void OpenBagNoticeLayer::onOpenBag(CCObject*, CCControlEvent) {
    const int32_t item = HeroManager::instance()->noticeItem;
    if (item != 0) openSoulSource(item);
    close();
}

SEL_CCControlHandler OpenBagNoticeLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                       const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClose") == 0)
        return static_cast<SEL_CCControlHandler>(&OpenBagNoticeLayer::onClose);
    if (std::strcmp(selectorName, "onOpenBag") == 0)
        return static_cast<SEL_CCControlHandler>(&OpenBagNoticeLayer::onOpenBag);
    return nullptr;
}
