#include "game/battle/RefreshMatchNotice.h"

#include <cstring>
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/battle/HubPageEvents.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

namespace {
constexpr uint32_t kRefreshMatchNoticeHeaderBytes = 8;
}  // namespace

RefreshMatchNotice* RefreshMatchNotice::create() {
    return UIFactory::createInitialised<RefreshMatchNotice>();
}

void RefreshMatchNotice::showForChange(int32_t price) {
    m_confirmed = 1;
    StringTable& strings = StringTable::shared();
    mTitle->setString(strings.get("change_match_player_title"));
    mTTF->setString(strings.get("refresh_match_notice"));
    mCost->setString(std::to_string(price).c_str());
    const bool enough = PlayerState::instance()->record().diamonds() >= price;
    mBtn->setGrayScale(!enough);
    mBtn->setEnabled(enough);
    setVisible(true);
    show(kDefaultDim);
}

void RefreshMatchNotice::onClickedOK(CCObject*, CCControlEvent) {
    retain();
    if (m_confirmed && PlayerState::instance()->send(
                           NetWriter("NET_SIC_contest_refresh", kRefreshMatchNoticeHeaderBytes)))
        GameEventBus::instance()->post(MatchRefreshedEvent());
    close();
    release();
}

void RefreshMatchNotice::onClickedCancel(CCObject*, CCControlEvent) {
    close();
}

bool RefreshMatchNotice::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mCost", node, mCost) || bindMember(name, "mBtn", node, mBtn) ||
           bindMember(name, "mTTF", node, mTTF) || bindMember(name, "mTitle", node, mTitle);
}

SEL_CCControlHandler RefreshMatchNotice::onResolveCCBCCControlSelector(CCObject* target,
                                                                       const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClickedOK") == 0)
        return static_cast<SEL_CCControlHandler>(&RefreshMatchNotice::onClickedOK);
    if (std::strcmp(selectorName, "onClickedCancel") == 0)
        return static_cast<SEL_CCControlHandler>(&RefreshMatchNotice::onClickedCancel);
    return nullptr;
}

void RefreshMatchNotice::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mCost || !mBtn || !mTTF || !mTitle)
        CC_TRAP("a contest change box's layout lacks a member");
    setVisible(false);
}
