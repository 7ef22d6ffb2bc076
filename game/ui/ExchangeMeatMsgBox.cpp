/*
 * Tells a player how much meat is missing and offers ways onward. openExchangeMeatMsgBox gets the
 * box and hands it to setup, which picks buttons, captions and advice from the lobby level and
 * isNewPlayer. The hill button's handler asks the same two questions again when tapped, so both
 * places must change together. Each handler posts its own event first, if it has one, and ends in
 * finish, which answers and closes.
 */
#include "game/ui/ExchangeMeatMsgBox.h"

#include <string>

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/ExchangeEvents.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "game/ui/setSearchBattleButtonText.h"

namespace {
const char* exchangeMeatMsgBoxText(const char* key) {
    return StringTable::shared().get(key);
}

// The advice line: the channel's variant with the channel's battle caption in it, or the plain
// exchangeMeatMsgBoxText.
std::string bottomNotice(const char* replaceKey, const char* plainKey, const std::string& replace) {
    return replace.empty() ? exchangeMeatMsgBoxText(plainKey)
                           : fillPlaceholder(exchangeMeatMsgBoxText(replaceKey), 's', replace);
}

// Both tests must hold: a total of 599 with shop id 10007 is still new, while a total of 600 or
// shop id 10008 alone ends it.
bool isNewPlayer(const PlayerState& state) {
    const PlayerRecord& record = state.record();
    return record.i32At(PlayerRecord::kRechargeTotalA) < ExchangeMeatMsgBox::kPaidRechargeTotal &&
           record.i32At(PlayerRecord::kShopId) <= ExchangeMeatMsgBox::kLastBeginnerShopId;
}

// The hero screens a new player leaves for the store.
const char* const kHeroPopups[] = {"HeroConsoleLayer", "HeroUpStarLayer", "HeroUpQuanlityLayer",
                                   "HeroUpGodLayer"};
}  // namespace

ExchangeMeatMsgBox* ExchangeMeatMsgBox::create() {
    return UIFactory::createInitialised<ExchangeMeatMsgBox>();
}

void openExchangeMeatMsgBox(CCNode* root, int32_t need) {
    auto* box = dynamic_cast<ExchangeMeatMsgBox*>(openPopup(
        ExchangeMeatMsgBox::kLayout, "ExchangeMeatMsgBox", ExchangeMeatMsgBoxLoader::loader(), root,
        root, 1, 1, 1, ExchangeMsgbox::kBoxZOrder, 0));
    if (box) box->setup(need);
}

void ExchangeMeatMsgBox::setup(int32_t need) {
    // Both start hidden because an already open box may be set up again; each branch then shows
    // just the buttons it wants.
    mBattleRouShan->setVisible(false);
    mBattleSearch->setVisible(false);
    m_need = need;
    nNeed->setString(std::to_string(need).c_str());
    const std::string replace = UIHelpers::channelText("battle_search_battle_btn", -1);
    const PlayerState& state = *PlayerState::instance();
    if (state.lobbyLevel() < kVeteranLobbyLevel) {
        if (!isNewPlayer(state)) {
            CCNode* parent = mBattleSearch->getParent();
            // Without the hill button the search button stands alone, so it moves to half its
            // parent's width: x 200 in a parent 400 wide.
            mBattleSearch->setPositionX(parent ? parent->getContentSize().width / 2 : 0);
        } else {
            mBattleRouShan->setVisible(true);
            mRoushanBtnFont->setString(exchangeMeatMsgBoxText("zero_diamond_btn_name"));
        }
        mBattleSearch->setVisible(true);
        mBottomNotice->setString(bottomNotice("bottom_notice_change_meat_min_replace",
                                              "bottom_notice_change_meat_min", replace)
                                     .c_str());
    } else {
        mBattleRouShan->setVisible(true);
        mBattleSearch->setVisible(true);
        mBottomNotice->setString(bottomNotice("bottom_notice_change_meat_max_replace",
                                              "bottom_notice_change_meat_max", replace)
                                     .c_str());
        mRoushanBtnFont->setString(exchangeMeatMsgBoxText("roushan_btn_name"));
    }
    setSearchBattleButtonText(mBattleSearchBMFont);
    setVisible(true);
    show(kDefaultDim);
}

void ExchangeMeatMsgBox::finish() {
    // The extra reference keeps the box valid through the post and the close, either of which may
    // drop the tree's own.
    retain();
    GameEventBus::instance()->post(ExchangeResultEvent(0));
    close();
    release();
}

void ExchangeMeatMsgBox::onClickedCancel(CCObject*, CCControlEvent) {
    finish();
}

void ExchangeMeatMsgBox::onClickedSearch(CCObject*, CCControlEvent) {
    // finish takes its own reference only after this first post, so the box needs one here as
    // well.
    retain();
    GameEventBus::instance()->post(HudRefreshEvent());
    finish();
    release();
}

void ExchangeMeatMsgBox::onClickedRouShan(CCObject*, CCControlEvent) {
    retain();
    PlayerState& state = *PlayerState::instance();
    // The reverse of the case in which setup writes the zero_diamond_btn_name caption, so caption
    // and destination agree. A new player goes to the store at level 3, but to the hill at level
    // 4.
    if (state.lobbyLevel() >= kVeteranLobbyLevel || !isNewPlayer(state)) {
        GameEventBus::instance()->post(ExchangeHudEvent());
    } else {
        // The mark is set before the post so that a listener opening the store can already read
        // it.
        state.storeOfferMark = 1;
        GameEventBus::instance()->post(OpenStoreEvent());
        // A screen that is not open gives a null cast and is skipped.
        for (const char* name : kHeroPopups)
            if (auto* popup = dynamic_cast<PopLayer*>(findPopup(name, nullptr))) popup->close();
    }
    finish();
    release();
}

const LayoutButton<ExchangeMeatMsgBox> ExchangeMeatMsgBox::kButtons[] = {
    {"onClickedCancel", &ExchangeMeatMsgBox::onClickedCancel},
    {"onClickedSearch", &ExchangeMeatMsgBox::onClickedSearch},
    {"onClickedRouShan", &ExchangeMeatMsgBox::onClickedRouShan},
};
