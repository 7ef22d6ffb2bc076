#include "game/guidescreens/UILocator.h"

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/GuideNames.h"
#include "game/ui/BubbleLayer.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"

namespace {

// The store's category holders the guide points at.
constexpr int kClassRoot2 = 1;
constexpr int kClassRoot3 = 2;
constexpr int kClassRoot4 = 3;

template <class T>
T* openOnUIRoot() {
    return findChild<T>(getUIRoot());
}

CCNode* storeRoot(int index) {
    StoreLayer* store = openOnUIRoot<StoreLayer>();
    return store ? store->mRoot[index] : nullptr;
}

// The cards of the open store's page, in child order.
CCArray* storeCards() {
    StoreLayer* store = openOnUIRoot<StoreLayer>();
    if (!store || !store->mScrollView || !store->mScrollView->getContainer()) return nullptr;
    return store->mScrollView->getContainer()->getChildren();
}

// The big speech bubble's action button: the bubble is the one with that button, wherever the
// guide's overlays stand in the running scene.
CCNode* bubbleActionButton(CCNode* node) {
    if (!node) return nullptr;
    if (auto* bubble = dynamic_cast<BubbleLayer*>(node); bubble && bubble->mActBtn)
        return bubble->mActBtn;
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (CCNode* found = bubbleActionButton(static_cast<CCNode*>(child))) return found;
    return nullptr;
}

CCNode* storeCardOf(int32_t goodsId) {
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", nullptr));
    return store ? store->cardOf(goodsId) : nullptr;
}

}  // namespace

ConsGoodsButton* findStoreGoodsCard(int32_t goodsId) {
    if (CCArray* cards = storeCards())
        for (CCObject* child : *cards)
            if (auto* card = dynamic_cast<ConsGoodsButton*>(child);
                card && card->goodsId() == goodsId)
                return card;
    return nullptr;
}

HeroStoreButton* findHeroStoreButton(int32_t heroType) {
    if (CCArray* cards = storeCards())
        for (CCObject* child : *cards)
            if (auto* card = dynamic_cast<HeroStoreButton*>(child);
                card && card->heroType() == heroType)
                return card;
    return nullptr;
}

void addScreenGuideNames(GuideNames& names) {
    names.add({
        {"ljwc",
         []() -> CCNode* {
             auto* box = openOnUIRoot<FinishNowLayer>();
             return box ? box->mBtn : nullptr;
         }},
        {"sd", []() -> CCNode* { return openOnUIRoot<StoreLayer>(); }},
        {"sd_fy", [] { return storeRoot(kClassRoot4); }},
        {"sd_bd", [] { return storeRoot(kClassRoot4); }},
        {"sd_cj", [] { return storeRoot(kClassRoot2); }},
        {"sd_yx", [] { return storeRoot(kClassRoot3); }},
        {"sd_jt", []() -> CCNode* { return findStoreGoodsCard(60001); }},
        {"sd_kj", []() -> CCNode* { return findStoreGoodsCard(20001); }},
        {"sd_fmc", []() -> CCNode* { return findStoreGoodsCard(20003); }},
        {"sd_yxjt", []() -> CCNode* { return findStoreGoodsCard(50004); }},
        {"sd_lwt", []() -> CCNode* { return findStoreGoodsCard(50005); }},
        {"sd_sbyd", []() -> CCNode* { return findStoreGoodsCard(50002); }},
        {"sd_by", []() -> CCNode* { return findStoreGoodsCard(50001); }},
        {"sd_xmr", []() -> CCNode* { return findHeroStoreButton(4); }},
        {"sd_dk", []() -> CCNode* { return findHeroStoreButton(2); }},
        {"sd_js", []() -> CCNode* { return findHeroStoreButton(1); }},
        {"bf_ok",
         []() -> CCNode* {
             SceneView* view = currentSceneView();
             return view ? view->confirmButton() : nullptr;
         }},
        {"zybz_ok",
         []() -> CCNode* {
             auto* box = openOnUIRoot<ExchangeMsgbox>();
             return box ? box->mOKBtn : nullptr;
         }},
        {"shop_vs_id", [] { return storeCardOf(10006); }},
        {"shop_kgf_id", [] { return storeCardOf(10007); }},
        {"shop_rou_id", [] { return storeCardOf(10008); }},
        {"shop_nj_id", [] { return storeCardOf(10009); }},
        {"bubble_ok",
         [] { return bubbleActionButton(CCDirector::sharedDirector()->getRunningScene()); }},
    });
    names.addNumbered({});
}
