/*
 * Runs the confirm box for new contest opponents. The layout starts hidden; showForChange fills
 * it, checks the diamonds against the price and opens it, and OK then asks InstanceManager for the
 * change. m_confirmed links the two: only showForChange sets it.
 */
#include "game/battle/RefreshMatchNotice.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/battle/HubPageEvents.h"
#include "game/data/InstanceManager.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/UIFactory.h"

RefreshMatchNotice::RefreshMatchNotice() : PopLayer(true) {}

RefreshMatchNotice* RefreshMatchNotice::create() {
    return UIFactory::createInitialised<RefreshMatchNotice>();
}

void RefreshMatchNotice::showForChange(int32_t price) {
    m_confirmed = 1;
    StringTable& strings = StringTable::shared();
    mTitle->setString(strings.get("change_match_player_title"));
    mTTF->setString(strings.get("refresh_match_notice"));
    mCost->setString(std::to_string(price).c_str());
    // Holding exactly the price is enough: at a price of 50, 50 diamonds leave OK on, while 49
    // grey it and switch it off.
    const bool enough = PlayerState::instance()->record().diamonds() >= price;
    mBtn->setGrayScale(!enough);
    mBtn->setEnabled(enough);
    setVisible(true);
    show(kDefaultDim);
}

void RefreshMatchNotice::onClickedOK(CCObject*, CCControlEvent) {
    // Keeps the box alive through the event's listeners and close, whatever references they drop.
    retain();
    if (m_confirmed && InstanceManager::instance()->changeContestOpponents())
        GameEventBus::instance()->post(MatchRefreshedEvent());
    close();
    release();
}

void RefreshMatchNotice::onClickedCancel(CCObject*, CCControlEvent) {
    close();
}

const LayoutButton<RefreshMatchNotice> RefreshMatchNotice::kButtons[] = {
    {"onClickedOK", &RefreshMatchNotice::onClickedOK},
    {"onClickedCancel", &RefreshMatchNotice::onClickedCancel},
};

void RefreshMatchNotice::onLayoutBound() {
    setVisible(false);
}
