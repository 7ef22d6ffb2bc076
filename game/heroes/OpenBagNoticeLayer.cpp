#include "game/heroes/OpenBagNoticeLayer.h"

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
