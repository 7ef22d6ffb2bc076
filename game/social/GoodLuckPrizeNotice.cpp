/*
 * Asks whether to go back to the lucky-draw page or leave it. The close button opens the page
 * again, while OK reports progress to the guide, closes the page and clears the pending flag in
 * InstructionSystem.
 */
#include "game/social/GoodLuckPrizeNotice.h"

#include "engine/core/CCCommon.h"
#include "game/data/InstructionSystem.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/social/GoodLuckPrizeLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupAs.h"

namespace {
constexpr int kGoodLuckPrizeNoticePopupZ = 2;
}  // namespace

GoodLuckPrizeNotice* GoodLuckPrizeNotice::create() {
    return UIFactory::createInitialised<GoodLuckPrizeNotice>();
}

GoodLuckPrizeNotice* GoodLuckPrizeNotice::open() {
    GoodLuckPrizeNotice* notice = openPopupAs<GoodLuckPrizeNotice, GoodLuckPrizeNoticeLoader>(
        kLayout, "GoodLuckPrizeNotice", getUIRoot(), kGoodLuckPrizeNoticePopupZ);
    if (!notice) {
        CCLog("GoodLuckPrizeNotice: the lucky draw's notice cannot be opened");
        return nullptr;
    }
    notice->show(kDefaultDim);
    return notice;
}

void GoodLuckPrizeNotice::onClickedClose(CCObject*, CCControlEvent) {
    GoodLuckPrizeLayer::open();
    close();
}

void GoodLuckPrizeNotice::onClickedOK(CCObject*, CCControlEvent) {
    // The event is posted while the lucky draw still counts as pending; the flag is cleared as the
    // last step.
    GameEventBus::instance()->post(GuideProgressEvent());
    // The name must match the one GoodLuckPrizeLayer::open passes to openPopupAs. With no such
    // popup the cast gives null and closing the page is skipped.
    if (auto* page = dynamic_cast<GoodLuckPrizeLayer*>(findPopup("GoodLuckPrizeLayer", nullptr)))
        page->close();
    close();
    InstructionSystem::instance()->setGoodLuckPending(false);
}

const LayoutButton<GoodLuckPrizeNotice> GoodLuckPrizeNotice::kButtons[] = {
    {"onClickedClose", &GoodLuckPrizeNotice::onClickedClose},
    {"onClickedOK", &GoodLuckPrizeNotice::onClickedOK},
};
