/*
 * Sells ground skins for a limited time and shows how much of that time is left. setGoods takes
 * the row from the store table, checks the player's levels and sets the first time text; update
 * then refreshes the time each frame from the server clock and the purchase time in PlayerState.
 * Whether the card's skin is the one in use decides both the text and the press: a running skin
 * cannot be picked again until its time is over. A press that is accepted posts
 * PickBuildingModeEvent and closes the store.
 */
#include "game/ui/GroundSkinGoodsBtn.h"

#include <algorithm>
#include <cstring>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/VillageEvents.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

std::string groundSkinGoodsBtnBetween(const char* left, int32_t value, const char* right) {
    StringTable& strings = StringTable::shared();
    return std::string(strings.get(left)) + std::to_string(value) + strings.get(right);
}

}  // namespace

GroundSkinGoodsBtn* GroundSkinGoodsBtn::create() {
    return UIFactory::createInitialised<GroundSkinGoodsBtn>();
}

bool GroundSkinGoodsBtn::isListed(const ShopGoods& goods) {
    if (goods.id != kPlainGroundGoods) return true;
    // A land goods id of 0 counts as no skin, so the plain ground is left out both then and when
    // it is itself in use.
    const int32_t inUse = PlayerState::instance()->landGoodsId();
    return inUse != 0 && inUse != kPlainGroundGoods;
}

bool GroundSkinGoodsBtn::inUse() const {
    // The test for 0 or more keeps an unfilled card, whose id is -1, from matching the player's
    // state.
    return m_goodsId >= 0 && m_goodsId == PlayerState::instance()->landGoodsId();
}

int64_t GroundSkinGoodsBtn::elapsed() const {
    const int32_t held = tagDWORDTime::compare(ServerClock::instance()->now(),
                                               PlayerState::instance()->landBoughtAt());
    // A purchase time ahead of the server clock counts as 0 seconds held, so the time left cannot
    // exceed the full duration.
    return std::max<int64_t>(held, 0);
}

int64_t GroundSkinGoodsBtn::duration() const {
    // param[2] holds days: 7 gives 604800 seconds. It is widened before the multiplication, which
    // keeps a large day count from overflowing 32 bits.
    return static_cast<int64_t>(m_goods->param[2]) * kSecondsPerDay;
}

void GroundSkinGoodsBtn::setGoods(int32_t goodsId) {
    m_goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    if (!m_goods) CC_TRAP("a goods card of a goods the store table lacks");
    m_goodsId = goodsId;
    mBack->setString(m_goods->desc.c_str());
    mCost->setString(std::to_string(m_goods->cost).c_str());
    mTitle->setString(m_goods->name.c_str());
    fitTitle(mTitle);
    UIHelpers::showFrame(mIcon, m_goods->pic_name);
    UIHelpers::showFrame(mCostType, UIHelpers::resourceIconPath(m_goods->cost_type, 2));
    const PlayerState* state = PlayerState::instance();
    // param[1] is the lobby level needed and param[0] the player level. The lobby is tested first,
    // so a player short of both sees the lobby text; onClickedBtn keeps the same order, so its
    // notice agrees with this label.
    if (state->lobbyLevel() < m_goods->param[1]) {
        mNeedLobby->setString(groundSkinGoodsBtnBetween("build_upgrade_reachmax1",
                                                        m_goods->param[1],
                                                        "build_upgrade_reachmax2")
                                  .c_str());
        mNeedLobby->setVisible(true);
        setCardGray(true);
    } else if (state->record().level() < m_goods->param[0]) {
        mNeedLobby->setString(groundSkinGoodsBtnBetween("ornamnet_goods_limit_left",
                                                        m_goods->param[0],
                                                        "ornamnet_goods_limit_right")
                                  .c_str());
        mNeedLobby->setVisible(true);
        setCardGray(true);
    } else {
        mNeedLobby->setVisible(false);
        setCardGray(false);
    }
    // Comes after the level checks because, for the skin in use, it sets the grey anew from the
    // time left.
    refreshTime();
    setVisible(true);
}

void GroundSkinGoodsBtn::update(float dt) {
    GoodsCard::update(dt);
    // duration reads m_goods, so nothing is refreshed before setGoods.
    if (m_goods) refreshTime();
}

void GroundSkinGoodsBtn::setCardGray(bool gray) {
    m_gray = gray;
    setGray(gray);
}

void GroundSkinGoodsBtn::setTime(int64_t seconds) {
    // Skips the formatting and the label write while the second is unchanged. m_shownSeconds
    // starts at -1, so a first time of 0 is still written.
    if (seconds == m_shownSeconds) return;
    m_shownSeconds = seconds;
    ++m_timeWrites;
    mCostTime->setString(UIHelpers::formatDuration(static_cast<int>(seconds)).c_str());
}

void GroundSkinGoodsBtn::refreshTime() {
    if (!inUse()) {
        setTime(duration());
        return;
    }
    // Available again from the end of its time on; the time left never shows below 0.
    const int64_t held = elapsed();
    const bool over = held >= duration();
    // The card in use should be grey exactly while its time runs, so m_gray equal to over means
    // the grey is out of date, and it is set only then. With 604800 seconds bought and 600000
    // held, the card is grey and shows 4800; at 604800 held it loses the grey and shows 0.
    if (m_gray == over) setCardGray(!over);
    setTime(std::max<int64_t>(duration() - held, 0));
}

void GroundSkinGoodsBtn::onClickedBtn(CCObject* sender, CCControlEvent event) {
    // m_goods is tested first, since pressReachesFront may itself turn the card.
    if (!m_goods || !pressReachesFront()) return;
    const PlayerState* state = PlayerState::instance();
    if (state->lobbyLevel() < m_goods->param[1]) {
        notice("build_upgrade_lobbylimit");
        return;
    }
    if (state->record().level() < m_goods->param[0]) {
        notice("build_upgrade_replimit");
        return;
    }
    if (inUse()) {
        // While the time runs the press ends here without a notice, and the store stays open.
        if (elapsed() < duration()) return;
        GameEventBus::instance()->post(PickBuildingModeEvent(0, m_goodsId));
    } else {
        // The event's first value is the skin being replaced, with ids below 1 passed as 0;
        // renewing the card's own expired skin passes 0 as well.
        const int32_t current = state->landGoodsId() >= 1 ? state->landGoodsId() : 0;
        GameEventBus::instance()->post(PickBuildingModeEvent(current, m_goodsId));
    }
    closeStore();
}

// ---- layout ----

void GroundSkinGoodsBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // Both bases have this hook, so each is called by name; GoodsCard's then hides the card until
    // setGoods.
    LayoutBindings<GroundSkinGoodsBtn>::onNodeLoaded(node, nodeLoader);
    GoodsCard::onNodeLoaded(node, nodeLoader);
}

void GroundSkinGoodsBtn::onLayoutBound() {
    styleCardLabel(mNeedLobby);
    // Needs mFront and mBack already bound, as it sets their visibility at once.
    makeFlippable(mFront, mBack);
}

const LayoutButton<GroundSkinGoodsBtn> GroundSkinGoodsBtn::kButtons[] = {
    {"onClickedBtn", &GroundSkinGoodsBtn::onClickedBtn},
    {"onClickedInfo", &GroundSkinGoodsBtn::onClickedInfo},
};
