/*
 * Hosts a form in a scroll view that follows the keyboard; the placement saved when the layout is
 * bound is the one each restore returns to.
 */
#include "game/ui/InputLayer.h"

#include "engine/extension/CCScrollView.h"
#include "game/ui/UIFactory.h"
#include "game/ui/closeWithIme.h"

InputLayer* InputLayer::create() {
    return UIFactory::createInitialised<InputLayer>();
}

void InputLayer::onLayoutBound() {
    m_dock.save(mSV);
}

const LayoutButton<InputLayer> InputLayer::kButtons[] = {
    {"onClickedClose", &InputLayer::onClickedClose},
};

void InputLayer::onClickedClose(CCObject*, CCControlEvent) {
    closeWithIme(this);
}

void InputLayer::clearContent() {
    mSV->getContainer()->removeAllChildrenWithCleanup(true);
    mSV->setContentSize(mSV->getViewSize());
    // The removal may have freed the form; null also makes the keyboard callbacks do nothing.
    m_content = nullptr;
}

void InputLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    if (!m_content) return;
    // Starting from the saved placement keeps repeated shows from adding up.
    m_dock.restore();
    m_dock.fitAbove(info.end);
}

void InputLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo&) {
    if (m_content) m_dock.restore();
}
