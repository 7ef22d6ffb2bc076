/*
 * Trades diamonds for a missing amount of a resource and reports the outcome on the event bus.
 * setup stores the type and the amount, and onClickedOK later buys exactly those; the price is
 * only displayed, not kept. Both buttons post their answer while the box is still open and close
 * it afterwards. close also clears the research manager's menuRefreshPending, so anything that
 * depends on that flag has to run before it.
 */
#include "game/ui/ExchangeMsgbox.h"

#include <string>

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoldierUpManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ExchangeEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/buyResourceWithDiamonds.h"
#include "game/ui/openPopup.h"

ExchangeMsgbox* ExchangeMsgbox::create() {
    return UIFactory::createInitialised<ExchangeMsgbox>();
}

void openExchangeMsgbox(CCNode* root, int32_t type, int32_t cost, int32_t need) {
    auto* box = dynamic_cast<ExchangeMsgbox*>(openPopup(ExchangeMsgbox::kLayout, "ExchangeMsgbox",
                                                        ExchangeMsgboxLoader::loader(), root, root,
                                                        1, 1, 1, ExchangeMsgbox::kBoxZOrder, 0));
    if (box) box->setup(type, cost, need);
}

void ExchangeMsgbox::setup(int32_t type, int32_t cost, int32_t need) {
    m_type = type;
    m_need = need;
    mCost->setString(std::to_string(cost).c_str());
    nNeed->setString(std::to_string(need).c_str());
    const std::string icon = UIHelpers::resourceIconPath(static_cast<unsigned>(type), 2);
    // When the cache has no frame under this name, the icon set before stays.
    if (CCSpriteFrame* frame =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(icon.c_str()))
        mCostType->setDisplayFrame(frame);
    setVisible(true);
    show(kDefaultDim);
}

void ExchangeMsgbox::onClickedOK(CCObject*, CCControlEvent) {
    GameEventBus* bus = GameEventBus::instance();
    // The answer runs the waiting action, which may open this box again: it lives until closed.
    retain();
    if (buyResourceWithDiamonds(ResourceMgr::instance(), m_type, m_need)) {
        bus->post(ExchangeResultEvent(1));
        // The flag is read before close, which resets it; the other way round the building menu
        // would not get its refresh event from here.
        const SoldierUpManager* research = SoldierUpManager::instance();
        if (research->menuRefreshPending)
            bus->post(BuildingMenuRefreshEvent(research->menuBuildingId()));
    } else {
        bus->post(ExchangeResultEvent(0));
    }
    close();
    release();
}

void ExchangeMsgbox::onClickedCancel(CCObject*, CCControlEvent) {
    retain();
    GameEventBus::instance()->post(ExchangeResultEvent(0));
    close();
    release();
}

// The flag is cleared in the override, so the buttons and other callers of close need not do it.
void ExchangeMsgbox::close() {
    SoldierUpManager::instance()->menuRefreshPending = 0;
    PopLayer::close();
}

const LayoutButton<ExchangeMsgbox> ExchangeMsgbox::kButtons[] = {
    {"onClickedOK", &ExchangeMsgbox::onClickedOK},
    {"onClickedCancel", &ExchangeMsgbox::onClickedCancel},
};
