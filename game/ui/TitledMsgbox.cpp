#include "game/ui/TitledMsgbox.h"

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/ui/bindMember.h"

void TitledMsgbox::setTexts(const std::string& title, const std::string& text) {
    mTitle->setString(title.c_str());
    mContext->setString(text.c_str());
}

bool TitledMsgbox::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                             CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mTitle", node, mTitle) ||
           bindMember(memberVariableName, "mContext", node, mContext);
}

SEL_MenuHandler TitledMsgbox::onResolveCCBCCMenuItemSelector(CCObject* target,
                                                             const char* selectorName) {
    return nullptr;
}

void TitledMsgbox::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    if (!mTitle || !mContext) CC_TRAP("a message box's layout lacks its title or text");
    setVisible(false);
}
