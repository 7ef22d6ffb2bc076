/*
 * Asks for confirmation of a shield and buys it. setGoods fills and shows the box from the store
 * table; OK looks the same goods up again, checks the price, sends the purchase and only then
 * starts the protection and closes both popups.
 */
#include "game/store/RefusalBattleNotice.h"

#include <cstring>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/data/StoreRequests.h"
#include "game/data/StringTable.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

RefusalBattleNotice* RefusalBattleNotice::create() {
    return UIFactory::createInitialised<RefusalBattleNotice>();
}

void RefusalBattleNotice::setGoods(int32_t goodsId) {
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    if (!goods) {
        CCLog("RefusalBattleNotice: no goods %d in the store table", goodsId);
        return;
    }
    // Stored only once the row is found, so unknown goods leave the earlier id and texts as they
    // were.
    m_goodsId = goodsId;
    mCost->setString(std::to_string(goods->cost).c_str());
    mTTF->setString(
        (std::string(StringTable::shared().get("BuyRefusalBattle")) + goods->name).c_str());
    show(kDefaultDim);
}

void RefusalBattleNotice::onClickedOK(CCObject*, CCControlEvent) {
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(m_goodsId));
    // The price is checked in the resource the row names, as the card colours it.
    if (!goods || !ResourceMgr::instance()->isEnough(goods->cost_type, goods->cost, true)) {
        close();
        return;
    }
    // If the purchase is not sent, the box stays open and no protection starts.
    if (!StoreRequests::buyShield(m_goodsId)) return;
    DefenceTimeManager::instance()->setBought(goods->param[0], goods->param[1]);
    // The store beside the box goes after it; the diamonds come with the server's count.
    CCNode* store = getParent() ? findPopup("StoreLayer", getParent()) : nullptr;
    // Closing may drop the last reference to this box while its own method is still running; the
    // extra one keeps it alive until the store is closed too. The store was looked up before this,
    // while the box still had its parent.
    retain();
    close();
    if (auto* popup = dynamic_cast<PopLayer*>(store)) popup->close();
    release();
}

const LayoutButton<RefusalBattleNotice> RefusalBattleNotice::kButtons[] = {
    {"onClickedOK", &RefusalBattleNotice::onClickedOK},
    {"hongbtn", &RefusalBattleNotice::onClickedClose},
};

void RefusalBattleNotice::onLayoutBound() {
    setVisible(false);
}
