/*
 * Asks whether a job should be finished at once for diamonds and passes the answer to whoever owns
 * the job. The two open functions choose a layout and a class, openBox puts the box under the UI
 * root, and setup stores the price and the job. OK and Cancel both go through answer, which posts
 * the stored job with the paid flag; the store button bypasses it and posts no result.
 */
#include "game/ui/FinishNowLayer.h"

#include <string>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"

namespace {
// The store page of the goods that buy time and workers.
constexpr int kStorePage = 0;

// Box and Loader must belong together: when the popup is not a Box, the cast gives null and setup
// is skipped.
template <class Box, class Loader>
void openBox(const char* layout, const char* className, int32_t cost, int32_t jobKind,
             int32_t objectId) {
    CCNode* root = getUIRoot();
    auto* box = dynamic_cast<Box*>(openPopup(layout, className, Loader::loader(), root, root, 1, 1,
                                             1, ExchangeMsgbox::kBoxZOrder, 0));
    if (box) box->setup(cost, jobKind, objectId);
}
}  // namespace

void FinishNowBox::setup(int32_t cost, int32_t jobKind, int32_t objectId) {
    mCost->setString(std::to_string(cost).c_str());
    m_cost = cost;
    m_jobKind = jobKind;
    m_objectId = objectId;
    show(kDefaultDim);
}

void FinishNowBox::answer(int32_t paid) {
    // The reference taken here lets close run even if a listener removes the box during the post.
    retain();
    GameEventBus::instance()->post(FinishNowResultEvent(m_objectId, paid, m_jobKind));
    close();
    release();
}

void FinishNowBox::onClickedOK(CCObject*, CCControlEvent) {
    // The balance is checked at the tap, not when the box opened, so diamonds gained or spent in
    // between count.
    answer(ResourceMgr::instance()->isEnough(ResourceMgr::kDiamonds, m_cost, true) ? 1 : 0);
}

void FinishNowBox::onClickedCancel(CCObject*, CCControlEvent) {
    answer(0);
}

void FinishNowBox::onClickedOK1(CCObject*, CCControlEvent) {
    retain();
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(kStorePage);
    // A virtual step, so a derived box can add to the store visit; it runs before close, while the
    // box is still open.
    afterStoreOpened();
    close();
    release();
}

FinishNowLayer* FinishNowLayer::create() {
    return UIFactory::createInitialised<FinishNowLayer>();
}

const LayoutButton<FinishNowLayer> FinishNowLayer::kButtons[] = {
    {"onClickedOK", &FinishNowLayer::onClickedOK},
    {"onClickedCancel", &FinishNowLayer::onClickedCancel},
    {"onClickedOK1", &FinishNowLayer::onClickedOK1},
};

cooly_not_enough* cooly_not_enough::create() {
    return UIFactory::createInitialised<cooly_not_enough>();
}

const LayoutButton<cooly_not_enough> cooly_not_enough::kButtons[] = {
    {"onClickedOK", &cooly_not_enough::onClickedOK},
    {"onClickedCancel", &cooly_not_enough::onClickedCancel},
    {"onClickedOK1", &cooly_not_enough::onClickedOK1},
};

void cooly_not_enough::afterStoreOpened() {
    startGuideHint("shop_kgf");
}

void openFinishNowBox(int32_t cost, int32_t jobKind, int32_t objectId) {
    openBox<FinishNowLayer, FinishNowLayerLoader>("layout/interface/ljwc.ccbi", "FinishNowLayer",
                                                  cost, jobKind, objectId);
}

void openWorkerShortageBox(int32_t cost, int32_t jobKind, int32_t objectId) {
    // The limit itself still leads to buying: 3 workshops open cooly_not_enough, 4 open the plain
    // box.
    if (PlayerState::instance()->countOfKind(PlayerState::kWorkshop) > kMaxWorkshopsToBuy)
        openBox<FinishNowLayer, FinishNowLayerLoader>("layout/interface/klbz.ccbi",
                                                      "FinishNowLayer", cost, jobKind, objectId);
    else
        openBox<cooly_not_enough, cooly_not_enough_Loader>(
            "layout/interface/klbz_01.ccbi", "cooly_not_enough", cost, jobKind, objectId);
}
