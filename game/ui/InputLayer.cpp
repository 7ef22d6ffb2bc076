#include "game/ui/InputLayer.h"

#include <cstring>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

InputLayer* InputLayer::create() {
    return UIFactory::createInitialised<InputLayer>();
}

void InputLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mSV) CC_TRAP("the input layer's layout lacks its scroll view");
    m_savedPosition = mSV->getPosition();
    m_savedViewSize = mSV->getViewSize();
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
    if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView())
        view->setIMEKeyboardState(false);
    close();
}

void InputLayer::clearContent() {
    mSV->getContainer()->removeAllChildrenWithCleanup(true);
    mSV->setContentSize(mSV->getViewSize());
    m_content = nullptr;
}

void InputLayer::restore() {
    mSV->setPosition(m_savedPosition);
    mSV->setViewSize(m_savedViewSize);
    mSV->getContainer()->setPosition(CCPointZero);
}

CCRect InputLayer::viewRectInWorld() {
    const CCSize& size = mSV->getViewSize();
    const CCPoint low = mSV->convertToWorldSpace(CCPointZero);
    const CCPoint high = mSV->convertToWorldSpace(CCPoint(size.width, size.height));
    return CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
}

void InputLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    if (!m_content) return;
    restore();
    CCRect view = viewRectInWorld();
    if (!view.intersectsRect(info.end)) return;
    CCDirector* director = CCDirector::sharedDirector();
    const float top = director->getVisibleOrigin().y + director->getVisibleSize().height;
    const float keyboardTop = info.end.getMaxY();
    if (top < keyboardTop + view.size.height)
        mSV->setViewSize(CCSize(mSV->getViewSize().width, top - keyboardTop));
    view = viewRectInWorld();
    mSV->setPositionY(mSV->getPositionY() + keyboardTop - view.getMinY());
    const float containerHeight =
        mSV->getContainer()->getContentSize().height * mSV->getContainer()->getScaleY();
    mSV->setContentOffset(CCPoint(0, mSV->getViewSize().height - containerHeight), false);
}

void InputLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo&) {
    if (m_content) restore();
}
