/*
 * Fills a store card from its goods row, keeps it in step with the village, and turns a press into
 * a placement request. setGoods comes first: it stores the row, the kind and the goods id that the
 * other methods rely on, then hands over to fillOrnament for ornaments or refreshLobbyLimit and
 * refreshCount for other buildings. Bus events rerun parts of that work later. A press does not go
 * by the greyed look: buyBuilding and buyOrnament check the limits again, then post either a
 * notice or PlaceNewBuildingEvent.
 */
#include "game/ui/ConsGoodsButton.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

// The goods type whose type_ex is a building kind; setGoods leaves a card of another type
// unfilled.
constexpr int kBuildingRow = 6;
constexpr int32_t kFirstOrnament = 100;
constexpr int32_t kLastOrnament = 102;
// The ornament kind that is counted and placed by variant, the variant being the goods'
// unit_id_offset.
constexpr int32_t kVariantOrnament = 102;
constexpr int32_t kLobbyKind = 1;
// The room the line of what the card lacks keeps from each side of the card.
constexpr float kNeedMargin = 12;
constexpr int kCentred = 1;

std::string text(const char* key) {
    return StringTable::shared().get(key);
}

// The number stands between two table strings, so each language words both sides: a value of 3
// gives left + "3" + right.
std::string between(const char* left, int32_t value, const char* right) {
    return text(left) + std::to_string(value) + text(right);
}

// The most buildings of the kind that the highest lobby level allows.
int32_t topLimit(int32_t kind) {
    const BuildingData* buildings = BuildingData::instance();
    // The number of rows serves as the highest lobby level, so with 10 rows this asks for the
    // limit at level 10.
    return buildings->numberLimit(static_cast<int32_t>(buildings->numberLimits().size()), kind);
}

}  // namespace

ConsGoodsButton* ConsGoodsButton::create() {
    return UIFactory::createInitialised<ConsGoodsButton>();
}

// Events can arrive from here on, before setGoods has run, so the handlers first test for missing
// goods.
ConsGoodsButton::ConsGoodsButton() {
    GameEventBus* bus = GameEventBus::instance();
    bus->subscribe(BuildingUpgradedEvent::kId, this, &ConsGoodsButton::onBuildingUpgraded);
    bus->subscribe(ResourceChangedEvent::kId, this, &ConsGoodsButton::onResourceChanged);
}

// Mirrors the constructor's two subscriptions, so that the bus keeps no handler of a destroyed
// card.
ConsGoodsButton::~ConsGoodsButton() {
    GameEventBus* bus = GameEventBus::instance();
    bus->unsubscribe(BuildingUpgradedEvent::kId, this, &ConsGoodsButton::onBuildingUpgraded);
    bus->unsubscribe(ResourceChangedEvent::kId, this, &ConsGoodsButton::onResourceChanged);
}

// Goods of other types pass unchecked. Ask this before making a card, because setGoods traps on
// the building row that is refused here.
bool ConsGoodsButton::isSellable(const ShopGoods& goods) {
    if (goods.type != kBuildingRow || BuildingData::instance()->find(goods.type_ex)) return true;
    CCLog("ConsGoodsButton: goods %u build kind %d, which the building table lacks; no card",
          goods.id, goods.type_ex);
    return false;
}

// Reads m_goods without a null test, so callers must first know that the card has its goods.
bool ConsGoodsButton::isOrnament() const {
    return m_goods->type_ex >= kFirstOrnament && m_goods->type_ex <= kLastOrnament;
}

Cost ConsGoodsButton::price() const {
    return Cost::ofPurchase(static_cast<int32_t>(m_goods->id), m_kind);
}

// Variants of kVariantOrnament are counted apart, so owning one variant does not use up the limit
// of another.
int32_t ConsGoodsButton::ornamentCount() const {
    const PlayerState* state = PlayerState::instance();
    const auto kind = static_cast<int16_t>(m_kind);
    return m_kind == kVariantOrnament ? state->countOrnamentVariant(kind, m_goods->unit_id_offset)
                                      : state->countOfKind(kind);
}

// Stores the flag that isGray() reports along with the drawn state; calling setGray directly would
// leave the two apart.
void ConsGoodsButton::setCardGray(bool gray) {
    m_gray = gray;
    setGray(gray);
}

void ConsGoodsButton::showPrice(bool shown) {
    mCost->setVisible(shown);
    mCostType->setVisible(shown);
    mdk->setVisible(shown);
}

void ConsGoodsButton::showNeed(const std::string& need) {
    // A line wider than the card ("You have built as many as you can." in English) wraps
    // inside it, centred, in the layout's type.
    mNeedLobby->setDimensions(CCSize(0, 0));
    mNeedLobby->setString(need.c_str());
    const CCNode* card = mNeedLobby->getParent();
    const float room = card ? card->getContentSize().width - 2 * kNeedMargin : 0;
    if (room > 0 && mNeedLobby->getContentSize().width > room) {
        mNeedLobby->setHorizontalAlignment(kCentred);
        mNeedLobby->setDimensions(CCSize(room, 0));
    }
    mNeedLobby->setVisible(true);
}

void ConsGoodsButton::setGoods(int32_t goodsId) {
    m_goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    if (!m_goods) CC_TRAP("a goods card of a goods the store table lacks");
    // Leaves before m_goodsId is assigned, so the card does not take on goods that it cannot show.
    if (m_goods->type != kBuildingRow) return;
    const BuildingData* buildings = BuildingData::instance();
    if (!buildings->find(m_goods->type_ex)) CC_TRAP("a building goods of an unknown kind");
    m_kind = m_goods->type_ex;
    m_goodsId = goodsId;
    mTitle->setString(m_goods->name.c_str());
    fitTitle(mTitle);
    UIHelpers::showFrame(mIcon, m_goods->pic_name);
    mBack->setString(m_goods->desc.c_str());
    // What placing the building will take, which is not always the goods' own price.
    const Cost cost = price();
    mCost->setString(std::to_string(cost.amount).c_str());
    // A negative resource has no icon, and the cast to unsigned would turn it into a huge index.
    if (cost.resource >= 0)
        UIHelpers::showFrame(mCostType,
                             UIHelpers::resourceIconPath(static_cast<unsigned>(cost.resource), 2));
    refreshCostColour();
    mCostTime->setString(UIHelpers::formatDuration(buildings->upgradeTime(m_kind, 1)).c_str());
    if (isOrnament())
        fillOrnament();
    else
        refreshLobbyLimit();
    // The first workshop bought is sold at a price of its own, which the card offers while it
    // says nothing the player lacks: a line of what he lacks (his lobby allows no more
    // workshops) stands where the price would, so a locked card keeps it hidden, as any locked
    // card does.
    if (m_kind == PlayerState::kWorkshop && !mNeedLobby->isVisible()) {
        // With no workshop bought yet the card is coloured and priced; from the first purchase on
        // it is grey without a price. This must follow refreshLobbyLimit, which decides whether
        // the line tested above is visible.
        const bool first =
            PlayerState::instance()->record().u32At(PlayerRecord::kWorkshopsBought) == 0;
        setCardGray(!first);
        showPrice(first);
    }
    setVisible(true);
}

// The row's param holds the player level needed at 0, the lobby level needed at 1 and the greatest
// count at 2.
void ConsGoodsButton::fillOrnament() {
    const PlayerState* state = PlayerState::instance();
    const int32_t count = ornamentCount();
    const int32_t most = m_goods->param[2];
    const bool lobbyLow = state->lobbyLevel() < m_goods->param[1];
    const bool levelLow = state->record().level() < m_goods->param[0];
    mLimit->setString((std::to_string(count) + "/" + std::to_string(most)).c_str());
    mLimitPad->setVisible(true);
    if (lobbyLow || levelLow || count >= most) {
        // One reason is shown: the lobby first, then the count, then the player level. Here count
        // < most can only mean that the level is too low. With 3 of 3 owned and a low level, the
        // count line wins. buyOrnament tests in the same order, so the notice agrees with the
        // card.
        if (lobbyLow)
            showNeed(text("build_goods_need_lobby"));
        else if (count < most)
            showNeed(between("ornamnet_goods_limit_left", m_goods->param[0],
                             "ornamnet_goods_limit_right"));
        else
            showNeed(text("build_goods_num_limit"));
        showPrice(false);
        setCardGray(true);
        return;
    }
    setCardGray(false);
    mNeedLobby->setVisible(false);
    showPrice(true);
}

// Recolours the price without rewriting the amount. It runs on every resource change, possibly
// before setGoods, hence the guard.
void ConsGoodsButton::refreshCostColour() {
    if (!m_goods || m_goodsId < 0) return;
    const Cost cost = price();
    mCost->setColor(
        priceColour(ResourceMgr::instance()->isEnough(cost.resource, cost.amount, false)));
}

// Decides first whether the lobby allows even one building of the kind. If not, the count means
// nothing and its pad is hidden. Otherwise the lock is cleared before refreshCount, which may set
// it again for reasons of its own.
void ConsGoodsButton::refreshLobbyLimit() {
    const int32_t need = BuildingData::instance()->requiredLobbyLevel(m_kind, 1);
    if (PlayerState::instance()->lobbyLevel() < need) {
        setCardGray(true);
        showNeed(between("need_lobby_front", need, "need_lobby_back"));
        mLimitPad->setVisible(false);
        showPrice(false);
        return;
    }
    setCardGray(false);
    mNeedLobby->setVisible(false);
    mLimitPad->setVisible(true);
    refreshCount();
}

void ConsGoodsButton::refreshCount() {
    const PlayerState* state = PlayerState::instance();
    const BuildingData* buildings = BuildingData::instance();
    const int32_t lobby = state->lobbyLevel();
    const int32_t limit = buildings->numberLimit(lobby, m_kind);
    const int32_t count = state->countOfKind(static_cast<int16_t>(m_kind));
    if (count == limit) {
        setCardGray(true);
        // A limit below the top one means that some higher lobby level allows more, which also
        // guarantees that the search below ends. With limits 1, 1, 2 for levels 1 to 3 and one
        // built at lobby 1, level 2 still allows 1, so the line names level 3.
        if (limit < topLimit(m_kind)) {
            int32_t level = lobby + 1;
            while (buildings->numberLimit(level, m_kind) <= limit) ++level;
            showNeed(between("build_upgrade_reachmax1", level, "build_upgrade_reachmax2"));
        } else {
            showNeed(text("build_goods_num_limit"));
        }
        showPrice(false);
    } else {
        setCardGray(false);
        // An armory also needs a barracks; this is looked at when the count leaves room, so the
        // limit line takes precedence.
        if (m_kind == PlayerState::kArmory && state->countOfKind(PlayerState::kBarracks) == 0) {
            setCardGray(true);
            showNeed(text("you_have_no_yingdi"));
            mLimitPad->setVisible(false);
            showPrice(false);
        }
    }
    mLimit->setString((std::to_string(count) + "/" + std::to_string(limit)).c_str());
}

// A lobby upgrade may change the limit of whatever kind the card shows, so the lobby check runs
// again. A building of the card's own kind changes just the count. Ornament cards do not follow
// these events.
void ConsGoodsButton::onBuildingUpgraded(const GameEvent& event) {
    if (m_goodsId < 0 || isOrnament()) return;
    const uint32_t id =
        static_cast<uint32_t>(static_cast<const BuildingUpgradedEvent&>(event).buildingId);
    const s_building_info* record = PlayerState::instance()->findBuilding(id);
    if (!record) return;
    if (record->kind == kLobbyKind)
        refreshLobbyLimit();
    else if (record->kind == m_kind && record->level >= 1)
        refreshCount();
}

void ConsGoodsButton::onClickedBtn(CCObject* sender, CCControlEvent event) {
    if (m_goodsId < 0 || !pressReachesFront()) return;
    if (isOrnament())
        buyOrnament();
    else
        buyBuilding();
}

void ConsGoodsButton::buyBuilding() {
    const PlayerState* state = PlayerState::instance();
    const BuildingData* buildings = BuildingData::instance();
    const int32_t count = state->countOfKind(static_cast<int16_t>(m_kind));
    // After the first workshop the store sells no more. The player is told so while a higher lobby
    // could still allow another; at the top limit the press does nothing. The first workshop goes
    // on to the ordinary checks below.
    if (m_kind == PlayerState::kWorkshop &&
        state->record().u32At(PlayerRecord::kWorkshopsBought) >= 1) {
        if (count < topLimit(m_kind)) notice("limit_num_build_goods_work");
        return;
    }
    const int32_t lobby = state->lobbyLevel();
    if (lobby < buildings->requiredLobbyLevel(m_kind, 1))
        notice("build_goods_need_lobby");
    else if (count >= buildings->numberLimit(lobby, m_kind))
        notice("build_goods_lobby_limit");
    else if (m_kind == PlayerState::kArmory && state->countOfKind(PlayerState::kBarracks) == 0)
        notice("you_have_no_yingdi");
    else
        GameEventBus::instance()->post(PlaceNewBuildingEvent(m_kind, m_goodsId, 0));
}

// The last argument of the posted event carries the variant for kVariantOrnament and 0 for the
// other ornaments.
void ConsGoodsButton::buyOrnament() {
    const PlayerState* state = PlayerState::instance();
    if (state->lobbyLevel() < m_goods->param[1])
        notice("build_goods_need_lobby");
    else if (ornamentCount() >= m_goods->param[2])
        notice("build_goods_num_limit");
    else if (state->record().level() < m_goods->param[0])
        notice("ornament_goods_ranking_limit");
    else
        GameEventBus::instance()->post(PlaceNewBuildingEvent(
            m_kind, m_goodsId, m_kind == kVariantOrnament ? m_goods->unit_id_offset : 0));
}

// ---- layout ----

void ConsGoodsButton::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    LayoutBindings<ConsGoodsButton>::onNodeLoaded(node, nodeLoader);
    GoodsCard::onNodeLoaded(node, nodeLoader);
}

// Needs mNeedLobby, mFront and mBack already bound from the layout.
void ConsGoodsButton::onLayoutBound() {
    styleCardLabel(mNeedLobby);
    makeFlippable(mFront, mBack);
}

const LayoutButton<ConsGoodsButton> ConsGoodsButton::kButtons[] = {
    {"onClickedBtn", &ConsGoodsButton::onClickedBtn},
    {"onClickedInfo", &ConsGoodsButton::onClickedInfo},
};
