/*
 * Runs one confirm box for two purchases, opening the hunt or refreshing it. showFor keeps the
 * mode and price and picks the matching texts; onRefreshOrOpen later reads both again to check the
 * diamonds, send the right request and post the matching event. showFor therefore has to come
 * before OK can act on a real price.
 */
#include "game/battle/RefreshRouShanNotice.h"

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
#include "game/foundation/GameEvents.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/UIFactory.h"

namespace {

constexpr int32_t kRefreshRouShanNoticeSecondsPerHour = 3600;

// The texts of one mode: title, time notice, centre notice, button word.
struct ModeTexts {
    const char* title;
    const char* timeNotice;
    const char* centerNotice;
    const char* buttonWord;
};
const ModeTexts kOpenTexts = {"open_roshan_title", "free_open_roshan_time_notice",
                              "open_roshan_center_notice", "open_roshan_btn_notice"};
const ModeTexts kRefreshTexts = {"refresh_roshan_title", "close_roshan_time_notice",
                                 "refresh_roshan_center_notice", "rfresh_roshan_btn_notice"};

}  // namespace

RefreshRouShanNotice::RefreshRouShanNotice() : PopLayer(true) {}

RefreshRouShanNotice* RefreshRouShanNotice::create() {
    return UIFactory::createInitialised<RefreshRouShanNotice>();
}

void RefreshRouShanNotice::showFor(int32_t mode, int32_t price) {
    m_mode = mode;
    m_price = price;
    const bool canPay = PlayerState::instance()->record().diamonds() >= price;
    // OK is only greyed, not disabled, so a press without enough diamonds still arrives and can be
    // answered with a notice.
    mOkBtn->setGrayScale(!canPay);
    // Whole hours, rounded down: 7199 seconds show 1, and anything under an hour shows 0.
    const int32_t hours = InstanceManager::instance()->secondsToMeatHillChange() /
                          kRefreshRouShanNoticeSecondsPerHour;
    // Any mode other than kRefresh gets the opening texts, just as the handler treats it as an
    // opening.
    const ModeTexts& texts = mode == kRefresh ? kRefreshTexts : kOpenTexts;
    StringTable& strings = StringTable::shared();
    mTitle->setString(strings.get(texts.title));
    mTimeNotice->setString(strings.get(texts.timeNotice));
    mTime->setString(std::to_string(hours).c_str());
    mCenterNotice->setString(strings.get(texts.centerNotice));
    mCost->setString(std::to_string(price).c_str());
    mCost->setColor(GoodsCard::priceColour(canPay));
    mBtnWord->setString(strings.get(texts.buttonWord));
    setVisible(true);
    show(kDefaultDim);
}

void RefreshRouShanNotice::onRefreshOrOpen(CCObject*, CCControlEvent) {
    PlayerState* state = PlayerState::instance();
    // Checked again at the press, since the diamonds may have changed while the box was open. Too
    // few leave the box up and send nothing.
    if (state->record().diamonds() < m_price) {
        GameEventBus::instance()->post(NoticeTextEvent("diamond_not_enough", 0));
        return;
    }
    const bool refresh = m_mode == kRefresh;
    // The box must outlive the event's listeners and its own close, so it holds itself until both
    // are done.
    retain();
    // A request that did not go out marks nothing: the login's synchronisation brings the
    // hunt's state again.
    if (InstanceManager::instance()->buyMeatHill(refresh))
        GameEventBus::instance()->post(RoshanRefreshedEvent(refresh ? 2 : 1));
    close();
    release();
}

void RefreshRouShanNotice::onClose(CCObject*, CCControlEvent) {
    close();
}

const LayoutButton<RefreshRouShanNotice> RefreshRouShanNotice::kButtons[] = {
    {"onRefreshOrOpen", &RefreshRouShanNotice::onRefreshOrOpen},
    {"onClose", &RefreshRouShanNotice::onClose},
};

void RefreshRouShanNotice::onLayoutBound() {
    setVisible(false);
}
