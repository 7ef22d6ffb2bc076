/*
 * Draws and runs one store cell: a day card, a month card or the purchase of a month card. setup
 * chooses the parts and numbers to show from PlayerState and StoreData, and a press goes through
 * onClicked to the claim or purchase that fits m_kind. A claim sends its request first, then marks
 * the card taken in PlayerState, posts StoreRefreshEvent and closes the store. The purchase goes
 * through AccountPlatform, and update keeps the cell's grey look in step with it. Until setup has
 * run, a press only closes the store.
 */
#include "game/ui/StoreRewardBtn.h"

#include <string>

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/PlayerState.h"
#include "game/data/StoreData.h"
#include "game/data/StoreRequests.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

// The level check uses less-than, so a lobby of level 3 may already claim.
constexpr int kStoreRewardBtnDayCardLobby = 3;
constexpr int kStoreRewardBtnMonthCardLobby = 5;
// The store class of the month-card goods; without any, the month card gives nothing.
constexpr int kMonthCardClass = 7;
// A month-card claim brings a golden chest.
constexpr int32_t kGoldenChest = 2;

}  // namespace

StoreRewardBtn* StoreRewardBtn::create() {
    return UIFactory::createInitialised<StoreRewardBtn>();
}

// goodsId matters only to the purchase cell. A kind outside the three hides all three kind panels,
// yet the cell itself still becomes visible.
void StoreRewardBtn::setup(int kind, int32_t goodsId) {
    m_kind = kind;
    m_goodsId = goodsId;
    const PlayerState* state = PlayerState::instance();
    mDailyTitle->setVisible(kind == kDayCard);
    mMonthlyPad->setVisible(kind == kMonthCard);
    mMonthCard->setVisible(kind == kMonthCardPurchase);
    switch (kind) {
        case kDayCard:
            showTaken(state->dayCardTaken != 0);
            UIHelpers::showFrame(mIcon, "layout/layoutpic/s_ziyuan1.png");
            mDiam->setString("60");
            break;
        case kMonthCard:
            showTaken(state->monthCardTaken != 0);
            UIHelpers::showFrame(mIcon, "layout/layoutpic/s_ziyuan8.png");
            mDiam->setString("100");
            mMonthRemain->setString(std::to_string(state->monthCardDays()).c_str());
            setGrayChildren(mMonthlyPad, state->monthCardTaken != 0);
            break;
        case kMonthCardPurchase: {
            mGet->setVisible(false);
            mNotGet->setVisible(false);
            UIHelpers::showFrame(mIcon, "layout/layoutpic/s_ziyuan7.png");
            // Without a goods row the diamond and price labels keep the text they had.
            if (const ShopGoods* goods =
                    StoreData::instance()->find(static_cast<uint32_t>(goodsId))) {
                mDiam->setString(std::to_string(goods->type_ex).c_str());
                mCostRMB->setString(std::to_string(goods->cost).c_str());
            }
            break;
        }
        default: break;
    }
    setVisible(true);
}

void StoreRewardBtn::showTaken(bool taken) {
    mGet->setVisible(taken);
    mNotGet->setVisible(!taken);
    setCellGray(taken);
}

void StoreRewardBtn::setCellGray(bool gray) {
    m_gray = gray;
    setGray(gray);
}

// m_gray holds the look last applied, so the cell and its children are restyled only when
// onceBought changes, not on every frame.
void StoreRewardBtn::update(float dt) {
    if (m_kind == kMonthCardPurchase) {
        const bool waiting = AccountPlatform::instance()->onceBought();
        if (waiting != m_gray) {
            setCellGray(waiting);
            setGrayChildren(mMonthCard, waiting);
        }
    }
    GoodsCard::update(dt);
}

void StoreRewardBtn::onClicked() {
    switch (m_kind) {
        case kDayCard: claimDayCard(); break;
        case kMonthCard: claimMonthCard(); break;
        case kMonthCardPurchase: buyMonthCard(); break;
        default: closeStore(); break;
    }
}

void StoreRewardBtn::claimDayCard() {
    PlayerState* state = PlayerState::instance();
    if (state->dayCardTaken || state->lobbyLevel() < kStoreRewardBtnDayCardLobby) {
        // The level message wins when both reasons hold: at lobby level 2 with the card already
        // taken, the player reads about the level.
        notice(state->lobbyLevel() < kStoreRewardBtnDayCardLobby ? "lobby_level_limit_day_card"
                                                                 : "already_get_hortation");
        return;
    }
    // A request that fails leaves the flag unset and the store open, so the cell can be pressed
    // again.
    if (!StoreRequests::claimDayCard()) return;
    // Set before the event goes out, so that a listener reading PlayerState already sees the
    // claim.
    state->dayCardTaken = 1;
    GameEventBus::instance()->post(StoreRefreshEvent());
    closeStore();
}

void StoreRewardBtn::claimMonthCard() {
    if (StoreData::instance()->classGoods(kMonthCardClass).empty()) return;
    PlayerState* state = PlayerState::instance();
    if (state->monthCardTaken || state->lobbyLevel() < kStoreRewardBtnMonthCardLobby) {
        notice(state->lobbyLevel() < kStoreRewardBtnMonthCardLobby ? "lobby_level_limit_month_card"
                                                                   : "already_get_hortation");
        return;
    }
    if (!StoreRequests::claimMonthCard()) return;
    TreasureManager::instance()->addChest(kGoldenChest);
    state->monthCardTaken = 1;
    // Must be tested before the count drops. With 1 day left this claim is the last one, so the
    // card is marked used up and the days go to 0; with 5 left they just go to 4.
    if (state->monthCardDays() == 1) state->monthCardUsedUp = 1;
    state->setMonthCardDays(state->monthCardDays() - 1);
    GameEventBus::instance()->post(StoreRefreshEvent());
    closeStore();
}

void StoreRewardBtn::buyMonthCard() {
    const PlayerState* state = PlayerState::instance();
    AccountPlatform* platform = AccountPlatform::instance();
    // The press is ignored, and the store stays open, while an unfinished card has days left or
    // the platform still reports a purchase. With 10 days left and monthCardUsedUp 0 it stops
    // here; with 0 days only the platform's answers count.
    if ((state->monthCardDays() > 0 && !state->monthCardUsedUp) || platform->purchasePending() ||
        platform->onceBought())
        return;
    if (StoreData::instance()->find(static_cast<uint32_t>(m_goodsId)))
        platform->purchase(m_goodsId, true);
    closeStore();
}

// ---- layout ----

void StoreRewardBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // Both bases have an onNodeLoaded of their own, so each is called by name; this override would
    // otherwise hide one base's work.
    GoodsCard::onNodeLoaded(node, nodeLoader);
    LayoutBindings<StoreRewardBtn>::onNodeLoaded(node, nodeLoader);
}

void StoreRewardBtn::onLayoutBound() {
    styleLabelsBelow(this);
}

const LayoutButton<StoreRewardBtn> StoreRewardBtn::kButtons[] = {
    {"onClickedBtn", &StoreRewardBtn::onClickedBtn},
};
