/*
 * Opens the notice and answers its two buttons. The item is not stored in the popup: onOpenBag
 * reads it from HeroManager's noticeItem at the press, so that field must be set by then.
 */
#include "game/heroes/OpenBagNoticeLayer.h"

#include "game/data/HeroManager.h"
#include "game/heroes/openItemSource.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {

constexpr const char* kLayout = "layout/interface/lookres.ccbi";
constexpr int kZOrder = 100;

}  // namespace

OpenBagNoticeLayer* OpenBagNoticeLayer::create() {
    return UIFactory::createInitialised<OpenBagNoticeLayer>();
}

OpenBagNoticeLayer* OpenBagNoticeLayer::open() {
    CCLayer* root = getUIRoot();
    // The cast gives null for a failed open as well as for a node of another type, so show runs
    // only on a real notice.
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
    // 0 means no item, the value onClose writes; the button then just closes the notice.
    if (item != 0) openSoulSource(item);
    close();
}

const LayoutButton<OpenBagNoticeLayer> OpenBagNoticeLayer::kButtons[] = {
    {"onClose", &OpenBagNoticeLayer::onClose},
    {"onOpenBag", &OpenBagNoticeLayer::onOpenBag},
};
