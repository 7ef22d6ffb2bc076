/*
 * Fills a goods card in one of two modes and carries out its purchase. setGoods looks the row up
 * in the store table and fills the card as a diamond pack or as a chain goods. A press looks the
 * row up again, hands a pack to the account platform, and takes a chain goods through the checks
 * of meat room, unlock condition and chain order before its reward kind picks the path. Labels and
 * unlock checks share the recharge totals taken in onLayoutBound. Where the card sends the change
 * itself, the request goes first, then price, reward, ShopIdChangedEvent and the closing of the
 * store.
 */
#include "game/ui/ResourceStoreButton.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/Cost.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/data/StoreRequests.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr int kDiamondPack = 4;
constexpr int kResourceOffer = 8;
// Values of type_ex with which a pack shows no bonus line; on a pack the field is not a reward
// kind.
constexpr int kNoBonusSmall = 60;
constexpr int kNoBonusLarge = 100;
constexpr int kPackChannel = 1;
constexpr int kLastPlainPriceChannel = 4;
// First ids of two ranges of five, 10001 to 10005 and 11001 to 11005; isListed hides one of them
// by channel.
constexpr int32_t kChannelPacks = 10001;
constexpr int32_t kOtherPacks = 11001;
constexpr int32_t kPacksPerRange = 5;
constexpr int32_t kLowMeatNoticeLobby = 2;

// What a chain goods gives.
constexpr int kGivesNothing = 2;
constexpr int kGivesMeat = 3;
constexpr int kGivesHero = 4;
constexpr int kGivesItem = 5;
constexpr int kGivesWorkshop = 11;

// The condition's total: recharged diamonds or recharged money.
constexpr int kDiamondTotal = 0;
constexpr int kMoneyTotal = 1;

constexpr ccColor3B kYellow = {255, 255, 0};

void post(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

std::string resourceStoreButtonText(const char* key) {
    return StringTable::shared().get(key);
}

std::string number(int32_t value) {
    return std::to_string(value);
}

// The hero with the highest starLevel, null when there are no heroes. The comparison is strict, so
// among equals the one met first stays.
const tagHero* leadHero() {
    const tagHero* lead = nullptr;
    for (const auto& entry : HeroManager::instance()->heroes())
        if (!lead || entry.second.starLevel > lead->starLevel) lead = &entry.second;
    return lead;
}

}  // namespace

ResourceStoreButton* ResourceStoreButton::create() {
    return UIFactory::createInitialised<ResourceStoreButton>();
}

ResourceStoreButton::ResourceStoreButton() = default;

// A stored id of -1 starts the chain at 10006; otherwise the next id follows the stored one, so
// 10007 gives 10008.
int32_t ResourceStoreButton::nextChainGoods() {
    const int32_t shopId = PlayerState::instance()->record().i32At(PlayerRecord::kShopId);
    return shopId == -1 ? kFirstChainGoods : shopId + 1;
}

// Channel 0 hides 11001 to 11005, every other channel 10001 to 10005. This comes before the type
// test, which would accept a hidden pack.
bool ResourceStoreButton::isListed(const ShopGoods& goods) {
    const int32_t id = static_cast<int32_t>(goods.id);
    const bool channelZero = AccountPlatform::instance()->channelId() == 0;
    const int32_t hidden = channelZero ? kOtherPacks : kChannelPacks;
    if (id >= hidden && id < hidden + kPacksPerRange) return false;
    if (goods.type == kDiamondPack) return true;
    const int32_t next = nextChainGoods();
    // The first test keeps the next goods listed once the chain has passed 10009: with next at
    // 10008 the rows 10008 and 10009 are listed, with next at 10012 only 10012.
    return id == next || (id >= next && id <= kLastListedChainGoods);
}

void ResourceStoreButton::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    LayoutBindings<ResourceStoreButton>::onNodeLoaded(node, nodeLoader);
    GoodsCard::onNodeLoaded(node, nodeLoader);
}

// Must run before setGoods, or both totals still read 0. They are taken once, so a recharge made
// while the card exists changes neither its labels nor its checks.
void ResourceStoreButton::onLayoutBound() {
    const PlayerState* state = PlayerState::instance();
    m_rechargedDiamondsAtLoad = state->rechargedDiamonds();
    m_rechargedMoneyAtLoad = state->rechargedMoney();
}

void ResourceStoreButton::setGoods(int32_t goodsId) {
    mDanIcon->setVisible(false);
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    // An unknown id traps before m_goodsId is changed.
    if (!goods) CC_TRAP("a goods card of a goods the store table lacks");
    m_goodsId = goodsId;
    if (goods->type == kDiamondPack) {
        fillPack(*goods);
        return;
    }
    mDiamondBuySign->setVisible(true);
    // The one member the layout may lack, so it alone is tested for null.
    if (mRechargePad) mRechargePad->setVisible(true);
    // The casts give the braced list a single element type; the members are pointers to different
    // classes.
    for (CCNode* hidden : {static_cast<CCNode*>(mTitle), static_cast<CCNode*>(mMsg),
                           static_cast<CCNode*>(mCostType), static_cast<CCNode*>(mTitleIcon)})
        hidden->setVisible(false);
    for (CCNode* shown :
         {static_cast<CCNode*>(mSTitle), static_cast<CCNode*>(mSTitleIcon),
          static_cast<CCNode*>(mNotice), static_cast<CCNode*>(mHNum), static_cast<CCNode*>(mBNum)})
        shown->setVisible(true);
    // Owning the hero can change the price, title and picture, so it is settled once here and
    // passed on.
    const bool owned = goods->type_ex == kGivesHero &&
                       HeroManager::instance()->findHero(goods->param[0]) != nullptr;
    fillShopChange(*goods, owned);
}

void ResourceStoreButton::fillPack(const ShopGoods& goods) {
    const bool bonus = goods.type_ex != kNoBonusSmall && goods.type_ex != kNoBonusLarge;
    mMsg->setVisible(bonus);
    if (bonus) {
        mMsg->setColor(kYellow);
        mMsg->setString(
            (resourceStoreButtonText("resourcemsg") + number(goods.param[0]) + "%").c_str());
    }
    const int32_t channel = AccountPlatform::instance()->channelId();
    // Channel 1 also lies within 0 to 4, so it is tested first. A channel outside that range
    // leaves both icons as they are.
    if (channel == kPackChannel) {
        mIcon91->setVisible(true);
        mCostType->setVisible(false);
    } else if (channel >= 0 && channel <= kLastPlainPriceChannel) {
        mIcon91->setVisible(false);
        mCostType->setVisible(true);
    }
    mTitle->setString(goods.name.c_str());
    UIHelpers::showFrame(mIcon, goods.pic_name);
    mCost->setString(number(goods.cost).c_str());
    setVisible(true);
    mDiamondBuySign->setVisible(false);
    if (mRechargePad) mRechargePad->setVisible(false);
}

void ResourceStoreButton::fillShopChange(const ShopGoods& goods, bool heroOwned) {
    const ItemInfo* item = ItemData::instance()->find(goods.replace_item);
    // Needs both the owned hero and a row for replace_item. With either missing the card shows the
    // goods' own name and picture, while the price still follows heroOwned alone.
    const bool itemMode = item && heroOwned;
    // The price the purchase takes.
    mCost->setString(
        number(Cost::ofChainGoods(static_cast<int32_t>(goods.id), heroOwned).amount).c_str());
    mSTitle->setString(itemMode ? item->name.c_str() : goods.name.c_str());
    mDanIcon->setVisible(false);
    if (itemMode) {
        setQualityBackground(item->quality);
        setGlow(mDanIcon, goods.pic_color);
    } else if (goods.type == kResourceOffer && goods.type_ex == kGivesItem) {
        setQualityBackground(goods.pic_color);
        setGlow(mDanIcon, goods.pic_color);
    } else {
        setQualityBox(goods.pic_color);
    }
    UIHelpers::showFrame(mIcon, itemMode ? item->icon : goods.pic_name);
    // With 300 recharged and param[2] at 500 the labels read 300 and 500 and priceColour gets
    // false; from 500 recharged on it gets true.
    const int32_t total =
        goods.param[1] == kMoneyTotal ? m_rechargedMoneyAtLoad : m_rechargedDiamondsAtLoad;
    mHNum->setString(number(total).c_str());
    mHNum->setColor(priceColour(total >= goods.param[2]));
    mBNum->setString(number(goods.param[2]).c_str());
    if (goods.param[1] == kMoneyTotal) {
        std::string notice = resourceStoreButtonText("BuyChangeShopMsgYUAN") +
                             number(goods.param[2]) + resourceStoreButtonText("yuan");
        // A threshold of 0 drops the recharge sentence and leaves ext_info alone.
        if (goods.param[2] == 0) notice.clear();
        mNotice->setString((notice + goods.ext_info).c_str());
    } else if (goods.param[1] == kDiamondTotal || goods.type_ex == kGivesWorkshop) {
        mNotice->setString((resourceStoreButtonText("BuyChangeShopMsg") + number(goods.param[2]) +
                            resourceStoreButtonText("zuan"))
                               .c_str());
    }
    setVisible(true);
}

// ---- the purchase ----

bool ResourceStoreButton::checkMeatRoom(int32_t amount, int32_t capacity) {
    // The amount is the total after the purchase, and exactly full passes: 900 held plus 100
    // bought fits a capacity of 1000.
    if (capacity >= amount) return true;
    notice(PlayerState::instance()->lobbyLevel() > kLowMeatNoticeLobby
               ? "meat_volume_not_enough"
               : "meat_volume_not_enough_3");
    return false;
}

// Gives no notice of its own, so that checkShopChange can still try the lead hero's progress
// before it refuses. Reaching the threshold exactly is enough.
bool ResourceStoreButton::rechargeMet(const ShopGoods& goods) const {
    return (goods.param[1] == kMoneyTotal && m_rechargedMoneyAtLoad >= goods.param[2]) ||
           (goods.param[1] == kDiamondTotal && m_rechargedDiamondsAtLoad >= goods.param[2]);
}

// Four ids have rules of their own; the rest go to checkRechargeCondition, which reports its own
// refusals. Without heroes lead is null, so each rule tests it before reading a field.
bool ResourceStoreButton::checkShopChange(const ShopGoods& goods) const {
    const tagHero* lead = leadHero();
    bool passes = false;
    const char* refusal = nullptr;
    switch (goods.id) {
        case 10019:
            passes = rechargeMet(goods) || (lead && lead->quality > 3);
            refusal = "buy_item_limit_from_resource_store_10019";
            break;
        case 10020:
            passes = rechargeMet(goods) || (lead && lead->quality > 3 && lead->elite != 0);
            refusal = "buy_item_limit_from_resource_store_10020";
            break;
        case 10021:
            passes = rechargeMet(goods) || (lead && lead->starLevel > 8);
            refusal = "buy_item_limit_from_resource_store_10021";
            break;
        case 10022:
            // Star level 10 or more is the only way to pass here; the recharge totals do not
            // count.
            passes = lead && lead->starLevel > 9;
            refusal = "buy_item_limit_from_resource_store_10022";
            break;
        default: return checkRechargeCondition(goods);
    }
    if (!passes) notice(refusal);
    return passes;
}

bool ResourceStoreButton::checkRechargeCondition(const ShopGoods& goods) const {
    const int32_t id = static_cast<int32_t>(goods.id);
    if (goods.param[1] == kDiamondTotal) {
        if (m_rechargedDiamondsAtLoad >= goods.param[2]) {
            // The workshop posts its hint on success too, with zeros in place of a missing total.
            if (goods.type_ex == kGivesWorkshop) post(RechargeHintEvent(0, 0));
            return true;
        }
        // Goods 10006 to 10009 answer a shortfall with an event that carries the required total;
        // other ids show a plain notice.
        if (id >= kFirstChainGoods && id <= kLastListedChainGoods)
            post(RechargeHintEvent(1, goods.param[2]));
        else
            notice("shop_change_buy_limit");
        return false;
    }
    if (goods.param[1] == kMoneyTotal) {
        if (m_rechargedMoneyAtLoad >= goods.param[2]) return true;
        notice("shop_change_buy_limit");
    }
    return false;
}

// A price of zero or less passes without asking ResourceMgr.
bool ResourceStoreButton::canPay(const Cost& price) {
    return price.amount <= 0 ||
           ResourceMgr::instance()->isEnough(price.resource, price.amount, true);
}

bool ResourceStoreButton::sendChange(int32_t goodsId, const Cost& price) {
    // The request goes first: were the price taken before it, a failed send would still cost the
    // player.
    if (!StoreRequests::shopChange(goodsId)) return false;
    if (price.amount <= 0) return true;
    // Diamonds are taken through PlayerState, the other resources through ResourceMgr.
    if (price.resource == ResourceMgr::kDiamonds) {
        PlayerState::instance()->spendDiamonds(price.amount);
    } else {
        ResourceChanges paid;
        ResourceMgr::instance()->spend(price.resource, price.amount, paid);
    }
    return true;
}

// For goods with no reward to hand out here. canPay stands first in the condition, so a price the
// player lacks sends no request; either failure posts nothing and leaves the store open.
void ResourceStoreButton::sendShopChange(int32_t goodsId) {
    const Cost price = Cost::ofChainGoods(goodsId, false);
    if (!canPay(price) || !sendChange(goodsId, price)) return;
    post(ShopIdChangedEvent(goodsId));
    closeStore();
}

void ResourceStoreButton::sendShopChangeForItem(const ShopGoods& goods) {
    const int32_t id = static_cast<int32_t>(goods.id);
    const Cost price = Cost::ofChainGoods(id, false);
    if (!canPay(price) || !sendChange(id, price)) return;
    // Reached only after the change was sent; param[0] is the item and param[4] the count.
    ItemManager::instance()->addItem(goods.param[0], goods.param[4]);
    post(ShopIdChangedEvent(id));
    closeStore();
}

void ResourceStoreButton::onClickedBtn(CCObject* sender, CCControlEvent event) {
    PlayerState* state = PlayerState::instance();
    // Cleared on every press, including those refused below.
    state->storeOfferMark = 0;
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(m_goodsId));
    if (!goods) return;
    // A pack ends here and meets none of the chain's checks.
    if (goods->type == kDiamondPack) {
        AccountPlatform::instance()->purchase(m_goodsId, false);
        return;
    }
    ResourceMgr* resources = ResourceMgr::instance();
    // Tests the meat held plus the meat bought, before anything is sent: 900 plus 200 against a
    // capacity of 1000 is refused.
    if (goods->type_ex == kGivesMeat &&
        !checkMeatRoom(resources->meat() + goods->param[0], resources->meatCap()))
        return;
    if (!checkShopChange(*goods)) return;
    // Goods further along the chain must wait: with 10007 next, 10009 is refused and 10007 passes.
    if (nextChainGoods() < m_goodsId) {
        notice("not_buy_next_shop_chang_id");
        return;
    }
    switch (goods->type_ex) {
        case kGivesNothing: sendShopChange(m_goodsId); break;
        case kGivesMeat: {
            const Cost price = Cost::ofChainGoods(m_goodsId, false);
            // Stored only once the change went out, so that an unsent change gives nothing.
            if (!canPay(price) || !sendChange(m_goodsId, price)) return;
            if (goods->param[0] != 0) {
                int32_t stored = 0;
                ResourceChanges changes;
                resources->storeResource(ResourceMgr::kMeat, goods->param[0], stored, changes);
            }
            post(ShopIdChangedEvent(m_goodsId));
            closeStore();
            break;
        }
        case kGivesHero:
            // A hero already owned is replaced by one replace_item, at the price for owners.
            // Otherwise the card only posts the request for the hero and takes no price itself.
            if (HeroManager::instance()->findHero(goods->param[0])) {
                if (!sendChange(m_goodsId, Cost::ofChainGoods(m_goodsId, true))) return;
                ItemManager::instance()->addItem(goods->replace_item, 1);
                post(ShopIdChangedEvent(m_goodsId));
            } else {
                post(BuyHeroRequestEvent(m_goodsId, goods->param[0]));
            }
            closeStore();
            break;
        case kGivesItem: sendShopChangeForItem(*goods); break;
        case kGivesWorkshop:
            // Neither sends the change nor takes a price here; the event carries the goods id to
            // whoever handles the placing.
            post(PlaceNewBuildingEvent(kGivesWorkshop, m_goodsId, 0));
            closeStore();
            break;
        // Any other reward kind does nothing and leaves the store open.
        default: break;
    }
}

// ---- layout ----

const LayoutButton<ResourceStoreButton> ResourceStoreButton::kButtons[] = {
    {"onClickedBtn", &ResourceStoreButton::onClickedBtn},
};
