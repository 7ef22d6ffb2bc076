/*
 * Fills and sells a promotion card, which is either the meat or an item pack. setGoods picks the
 * kind and reveals the card once it is filled; after that m_goodsId decides how updates and
 * presses are handled. Meat is requested from the game server and limited by a daily mark in
 * PlayerState, while packs pass the lobby, channel and already-bought checks before the account
 * platform takes over.
 */
#include "game/ui/PromotionGoodsButton.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/Cost.h"
#include "game/data/ItemData.h"
#include "game/data/PlayerState.h"
#include "game/data/StoreData.h"
#include "game/data/StoreRequests.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr int kPackLobby = 4;
constexpr int32_t kPacksChannel = 1;
constexpr int32_t kFirstPack = 12003;
constexpr int32_t kOtherChannelsFirstPack = 12009;
constexpr int32_t kPacksPerChannel = 6;

// Whether the pack is one of the current channel's.
bool isChannelsPack(int32_t goodsId) {
    // The packs channel owns 12003 to 12008, and the other channels share 12009 to 12014.
    const int32_t first = AccountPlatform::instance()->channelId() == kPacksChannel
                              ? kFirstPack
                              : kOtherChannelsFirstPack;
    return goodsId >= first && goodsId < first + kPacksPerChannel;
}

}  // namespace

PromotionGoodsButton* PromotionGoodsButton::create() {
    return UIFactory::createInitialised<PromotionGoodsButton>();
}

void PromotionGoodsButton::setGoods(int32_t goodsId) {
    // The row must exist: a missing one traps before any label is touched.
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    if (!goods) CC_TRAP("a goods card of a goods the store table lacks");
    m_goodsId = goodsId;
    mTitle->setString(goods->name.c_str());
    mDisablePad->setVisible(false);
    if (goodsId == kMeatGoods)
        fillMeat(*goods);
    else
        fillPack(*goods);
    setVisible(m_filled);
}

// Fills the card from the goods row, except for the price. Its grey state is set here and not by
// update, which leaves meat alone.
void PromotionGoodsButton::fillMeat(const ShopGoods& goods) {
    mCover->setVisible(false);
    UIHelpers::showFrame(mIcon, goods.pic_name);
    // The price the server takes for it: the client keeps the diamond count the server answers.
    const Cost price = Cost::ofGoods(kMeatGoods);
    UIHelpers::showFrame(mCostType, UIHelpers::resourceIconPath(price.resource, 2));
    mCost->setString(std::to_string(price.amount).c_str());
    mNum->setString(("x " + std::to_string(goods.param[0])).c_str());
    mNeedLobby->setString(StringTable::shared().get("shop_limit_buy_meat"));
    setCardGray(PlayerState::instance()->meatBoughtToday != 0);
    m_filled = true;
}

// For a pack, param[0] is the item id and param[1] the count, so a count of 5 reads "x 5". For
// meat the count sits in param[0] instead.
void PromotionGoodsButton::fillPack(const ShopGoods& goods) {
    const ItemInfo* item = ItemData::instance()->find(goods.param[0]);
    if (!item) {
        // The card stays hidden: the table lacks what the pack holds.
        CCLog("PromotionGoodsButton: pack %d holds item %d, which has no row", m_goodsId,
              goods.param[0]);
        // Leaving before m_filled is set also makes update and onClickedBtn pass this card over.
        return;
    }
    setQualityBackground(item->quality);
    setGlow(mCover, item->quality);
    UIHelpers::showFrame(mIcon, item->icon);
    mNum->setString(("x " + std::to_string(goods.param[1])).c_str());
    UIHelpers::showFrame(mCostType, AccountPlatform::instance()->channelId() == kPacksChannel
                                        ? "layout/layoutpic/91dou.png"
                                        : "layout/layoutpic/c_qian.png");
    mCost->setString(std::to_string(goods.cost).c_str());
    setAvailable(PlayerState::instance()->lobbyLevel() >= kPackLobby);
    m_filled = true;
}

// Greys only the control, independently of m_gray, which setCardGray keeps for the purchase state.
// A pack that is not available can still be pressed and then answers with a notice.
void PromotionGoodsButton::setAvailable(bool available) {
    m_available = available;
    mDisablePad->setVisible(false);
    mStarRoot->setVisible(available);
    getControl()->setGrayScale(!available);
    mNeedLobby->setString(StringTable::shared().get(available ? "prom_limit_buy" : "prom_limit"));
}

void PromotionGoodsButton::setCardGray(bool gray) {
    m_gray = gray;
    setGray(gray);
}

// Polls the platform each frame but regreys only on a change. Meat is excluded because its grey
// means bought today, and the purchase state would overwrite that.
void PromotionGoodsButton::update(float dt) {
    if (m_filled && m_goodsId != kMeatGoods) {
        const bool waiting = AccountPlatform::instance()->onceBought();
        if (waiting != m_gray) setCardGray(waiting);
    }
    GoodsCard::update(dt);
}

void PromotionGoodsButton::onClickedBtn(CCObject*, CCControlEvent) {
    if (!m_filled) return;
    if (m_goodsId == kMeatGoods) {
        buyMeat();
        return;
    }
    if (!m_available) {
        notice("prom_limit");
        return;
    }
    // Besides keeping out packs of other channels, this bounds the shift below to 0 through 11.
    if (!isChannelsPack(m_goodsId)) return;
    // Each pack has one bit, counted from kFirstPack for both ranges: 12003 tests bit 0, 12009 bit
    // 6 and 12014 bit 11.
    if (PlayerState::instance()->promotionsBought() & (1u << (m_goodsId - kFirstPack))) {
        notice("progoods_notice");
        return;
    }
    AccountPlatform::instance()->purchase(m_goodsId, true);
}

void PromotionGoodsButton::buyMeat() {
    PlayerState* state = PlayerState::instance();
    if (state->meatBoughtToday) {
        notice("shop_limit_buy_meat");
        return;
    }
    // The daily mark is set only when buyMeat returns true, so after a false return the player can
    // press again. Once set, it makes the next press end in the notice above.
    if (!StoreRequests::buyMeat(kMeatGoods)) return;
    state->meatBoughtToday = 1;
    closeStore();
}

// ---- layout ----

void PromotionGoodsButton::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // Both bases define onNodeLoaded, so each is called by name. The bindings go first, then the
    // card's own handling.
    LayoutBindings<PromotionGoodsButton>::onNodeLoaded(node, nodeLoader);
    GoodsCard::onNodeLoaded(node, nodeLoader);
}

void PromotionGoodsButton::onLayoutBound() {
    styleCardLabel(mNeedLobby);
    mDisablePad->setVisible(false);
}

const LayoutButton<PromotionGoodsButton> PromotionGoodsButton::kButtons[] = {
    {"onClickedBtn", &PromotionGoodsButton::onClickedBtn},
};
