#include "game/ui/CommonMsgboxEx.h"

#include <cstring>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"
#include "game/ui/showMsgbox.h"

CommonMsgboxEx* CommonMsgboxEx::create() {
    return UIFactory::createInitialised<CommonMsgboxEx>();
}

CommonMsgboxEx* CommonMsgboxEx::show(CCNode* parent, int32_t tag, const std::string& title,
                                     const std::string& text) {
    return showMsgbox<CommonMsgboxEx, CommonMsgboxExLoader>(
        "layout/interface/tyjm_xg.ccbi", "CommonMsgboxEx", parent, tag, title, text);
}

void CommonMsgboxEx::setTexts(const std::string& title, const std::string& text) {
    mTitle->setString(title.c_str());
    mContext->setString(text.c_str());
}

bool CommonMsgboxEx::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                               CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mTitle", node, mTitle) ||
           bindMember(memberVariableName, "mContext", node, mContext);
}

SEL_MenuHandler CommonMsgboxEx::onResolveCCBCCMenuItemSelector(CCObject* target,
                                                               const char* selectorName) {
    return nullptr;
}

SEL_CCControlHandler CommonMsgboxEx::onResolveCCBCCControlSelector(CCObject* target,
                                                                   const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClickedOK") == 0)
        return static_cast<SEL_CCControlHandler>(&CommonMsgboxEx::onClickedOK);
    return nullptr;
}

void CommonMsgboxEx::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    if (!mTitle || !mContext) CC_TRAP("a message box's layout lacks its title or text");
    setVisible(false);
}

// A subscriber may take the box off its parent while it answers (a scene change): the box is
// held until it has closed.
void CommonMsgboxEx::onClickedOK(CCObject* sender, CCControlEvent event) {
    retain();
    GameEventBus::instance()->post(MsgboxExResultEvent(getTag()));
    close();
    release();
}
