/*
 * Fills a hero's store card from its goods row and turns a press into a purchase request. setGoods
 * only resolves a row to its hero; setHero keeps the row, then runs its checks in a fixed order in
 * which a later one may override the grey, the requirement text or the source panel left by an
 * earlier one, ownership last. The price it keeps in m_price is what canPay, the cost icons and
 * the press handler read, so a press works from the card as last filled. Requests and notices
 * leave as events on the bus.
 */
#include "game/ui/HeroStoreButton.h"

#include <optional>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/data/heroPurchaseRequirements.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

// Marks a requirement the goods row does not set, and a card that no hero has filled yet.
constexpr int32_t kNone = -1;
constexpr int kIconFrame = 2;

// Shared by all the cards. The function-local static is built on first use, so the opener can be
// installed whatever the order of static initialisation.
HeroStoreButton::SoulSourceOpener& soulSourceOpener() {
    static HeroStoreButton::SoulSourceOpener opener;
    return opener;
}

// The text of the key with its one integer filled in; a text that holds anything else is shown
// as it stands.
std::string withNumber(const std::string& key, int32_t value) {
    return fillPlaceholder(StringTable::shared().get(key.c_str()), 'd', std::to_string(value));
}

// The number picks the text and also fills it: 3 reads the key "cannot_sell_text3" and puts 3 in
// its placeholder.
std::string cannotSellText(int32_t n) {
    return withNumber("cannot_sell_text" + std::to_string(n), n);
}

void postNotice(const std::string& text) {
    GameEventBus::instance()->post(NoticeTextEvent(text, 0));
}

}  // namespace

void HeroStoreButton::setSoulSourceOpener(SoulSourceOpener opener) {
    soulSourceOpener() = std::move(opener);
}

HeroStoreButton* HeroStoreButton::create() {
    return UIFactory::createInitialised<HeroStoreButton>();
}

void HeroStoreButton::setGoods(int32_t goodsId) {
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    if (!goods) {
        CCLog("HeroStoreButton: no goods %d in the store table; no card", goodsId);
        return;
    }
    setHero(goods->type_ex);
}

void HeroStoreButton::setHero(int32_t heroType) {
    const HeroInfo* hero = HeroData::instance()->find(heroType);
    const ShopGoods* goods = StoreData::instance()->heroGoods(heroType);
    if (!hero || !goods) {
        CCLog("HeroStoreButton: hero %d has no %s; no card", heroType,
              hero ? "goods row" : "hero data");
        setVisible(false);
        return;
    }
    m_heroType = heroType;
    m_goods = goods;
    m_goodsId = static_cast<int32_t>(goods->id);
    mTitle->setString(hero->name.c_str());
    fitTitle(mTitle);
    UIHelpers::showFrame(mIcon, hero->pic_name + std::to_string(kIconFrame) + ".png");
    // Rows paid in souls keep their quality in param[5], the others in pic_color, where 0 leaves
    // the box as it is.
    if (goods->cost_type == kPaidInSouls)
        setQualityBox(goods->param[5]);
    else if (goods->pic_color != 0)
        setQualityBox(goods->pic_color);
    mBack->setString(goods->desc.c_str());
    // Hidden first because the checks below only ever show it when they have a text to give.
    mCond->setVisible(false);
    showCondition();
    showHonour();
    showCannotSell();
    // What the purchase will take, in what it will be taken in.
    m_price = Cost::ofHero(m_goodsId, heroType);
    // m_price has to be set by now: canPay and showCostType both read it.
    mCost->setString(std::to_string(m_price.amount).c_str());
    mCost->setColor(priceColour(canPay()));
    showCostType();
    showOwned();
    setVisible(true);
}

void HeroStoreButton::setCardGray(bool gray) {
    m_gray = gray;
    setGray(gray);
}

void HeroStoreButton::block(const std::string& text) {
    mCond->setString(text.c_str());
    mCond->setVisible(true);
    setCardGray(true);
    mSrcPad->setVisible(false);
}

void HeroStoreButton::showCondition() {
    // A lobby requirement stands in place of the instance's.
    const int32_t lobby = m_goods->param[2];
    // Only one of the two is tested: with param[2] at -1 the instance in param[0] decides, with
    // any other value param[0] is not looked at.
    const std::optional<std::string> failure =
        lobby != kNone ? heroRequirementFailure(HeroRequirement::kLobby, lobby)
                       : heroRequirementFailure(HeroRequirement::kInstance, m_goods->param[0]);
    if (failure) block(*failure);
}

void HeroStoreButton::showHonour() {
    const int32_t level = m_goods->param[1];
    mHonorPad->setVisible(level != kNone);
    if (level == kNone) return;
    mHonour->setString(std::to_string(level).c_str());
    // A requirement of 10 greys the card for a player at level 9. At 10 nothing is touched, so a
    // grey already set by showCondition stays.
    if (PlayerState::instance()->record().level() < level) {
        setCardGray(true);
        mSrcPad->setVisible(false);
    }
}

void HeroStoreButton::showCannotSell() {
    const int32_t n = m_goods->cannot_sell;
    if (n > 0) {
        mCond->setString(cannotSellText(n).c_str());
        mCond->setVisible(true);
        mSrcPad->setVisible(false);
        // Replaces the grey the earlier checks chose: a row with popup_notice stays bright, since
        // a press on it can answer with notices from showBuyLimits.
        setCardGray(m_goods->popup_notice == 0);
        return;
    }
    // Goods that are for sale but carry popup_notice are brightened too, even after a failed
    // requirement; the requirement's text stays visible.
    if (m_goods->popup_notice != 0) setCardGray(false);
}

void HeroStoreButton::showCostType() {
    const bool souls = m_price.resource == Cost::kSouls;
    mtypepic->setVisible(!souls);
    mSoulShow->setVisible(souls);
    if (!souls) {
        // A negative resource has no icon, and the cast below would turn it into a huge index.
        if (m_price.resource >= 0)
            UIHelpers::showFrame(
                mtypepic, UIHelpers::resourceIconPath(static_cast<unsigned>(m_price.resource), 2));
        return;
    }
    // A new frame brings its own size to the sprite, so the size it had before is put back
    // afterwards.
    const CCSize size = msoulcolor->getContentSize();
    UIHelpers::showFrame(msoulcolor, "layout/layoutpic/c_lh_zizhao.png");
    msoulcolor->setContentSize(size);
    if (const ItemInfo* soul = ItemData::instance()->find(m_goods->param[3]))
        UIHelpers::showFrame(msoul, soul->icon);
}

void HeroStoreButton::showOwned() {
    const bool owned = HeroManager::instance()->findHero(m_heroType) != nullptr;
    mAB->setVisible(owned);
    // From here ownership undoes the earlier checks, which is why setHero calls this last: an
    // owned hero is bright and shows neither requirement nor price.
    if (!owned) return;
    mCond->setVisible(false);
    mSrcPad->setVisible(false);
    setCardGray(false);
}

bool HeroStoreButton::canPay() const {
    if (m_price.resource == Cost::kSouls)
        return ItemManager::instance()->itemCount(m_price.item) >= m_price.amount;
    return ResourceMgr::instance()->isEnough(m_price.resource, m_price.amount, false);
}

void HeroStoreButton::showBuyLimits() const {
    // Without popup_notice a refused press stays silent; with it, the lobby and the not-for-sale
    // notices can both be posted by one press.
    if (m_goods->popup_notice == 0) return;
    if (const auto lobby = heroRequirementFailure(HeroRequirement::kLobby, m_goods->param[2]))
        postNotice(*lobby);
    if (m_goods->cannot_sell > 0) postNotice(cannotSellText(m_goods->cannot_sell));
}

void HeroStoreButton::onClickHero(CCObject*, CCControlEvent) {
    if (m_heroType == kNone || !pressReachesFront()) return;
    HeroManager* heroes = HeroManager::instance();
    if (heroes->findHero(m_heroType)) return;
    // Asked before the price, so the soul source is offered only for a hero that passes this
    // check.
    if (!heroes->canBuyHero(m_heroType)) {
        showBuyLimits();
        return;
    }
    if (m_price.resource == Cost::kSouls) {
        const int32_t soul = m_price.item;
        const int32_t needed = m_price.amount;
        // The bag is counted again at the press, as it may have changed since the card was filled.
        // With a price of 40, 39 souls lead to the source popup and 40 go on to the request.
        if (ItemManager::instance()->itemCount(soul) < needed) {
            if (!ItemData::instance()->find(soul)) {
                CCLog("HeroStoreButton: hero %d has no soul item; no source to show", m_heroType);
                return;
            }
            // The opener is tested first because calling an empty std::function throws. The notice
            // follows only when the popup did open.
            if (soulSourceOpener() && soulSourceOpener()(soul, needed))
                notice("soul_num_not_enough");
            return;
        }
    }
    GameEventBus::instance()->post(BuyHeroRequestEvent(m_goodsId, m_heroType));
    closeStore();
}

// ---- layout ----

void HeroStoreButton::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // The bindings run first, so a missing node traps and onLayoutBound prepares the faces before
    // the button's own step. Naming CoverButton passes over GoodsCard.
    LayoutBindings<HeroStoreButton>::onNodeLoaded(node, nodeLoader);
    CoverButton::onNodeLoaded(node, nodeLoader);
}

void HeroStoreButton::onLayoutBound() {
    styleCardLabel(mCond);
    // The description lies on the card's quality colour (an orange one among them): outlined
    // as the requirement is, it reads on every colour.
    styleCardLabel(mBack);
    makeFlippable(mFront, mBack);
}

// Names are compared exactly, case included, with those in the layout.
const LayoutButton<HeroStoreButton> HeroStoreButton::kButtons[] = {
    {"onClickHero", &HeroStoreButton::onClickHero},
    {"onClickedInfo", &HeroStoreButton::onClickedInfo},
};
