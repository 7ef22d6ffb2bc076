#include "game/ui/InputLayer.h"

#include <cstring>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"
#include "game/ui/closeWithIme.h"

InputLayer* InputLayer::create() {
    return UIFactory::createInitialised<InputLayer>();
}

void InputLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mSV) CC_TRAP("the input layer's layout lacks its scroll view");
    m_dock.save(mSV);
}

bool InputLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                           CCNode* node) {
    return target == this && bindMember(memberVariableName, "mSV", node, mSV);
}

SEL_CCControlHandler InputLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                               const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClickedClose") == 0)
        return static_cast<SEL_CCControlHandler>(&InputLayer::onClickedClose);
    return nullptr;
}

void InputLayer::onClickedClose(CCObject*, CCControlEvent) {
    closeWithIme(this);
}

void InputLayer::clearContent() {
    mSV->getContainer()->removeAllChildrenWithCleanup(true);
    mSV->setContentSize(mSV->getViewSize());
    m_content = nullptr;
}

void InputLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    if (!m_content) return;
    m_dock.restore();
    m_dock.fitAbove(info.end);
}

void InputLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo&) {
    if (m_content) m_dock.restore();
}
