/*
 * Shortens and moves a popup's scroll view while the keyboard covers it, and undoes this from one
 * saved layout. Without a saved view, restore and fitAbove return at once. fitAbove starts from
 * the view as it stands, so restore has to run before each new fit, or one shrinking would build
 * on the last.
 */
#include "game/ui/ScrollViewDock.h"

#include <algorithm>

#include "engine/CCDirector.h"
#include "engine/extension/CCScrollView.h"
#include "game/ui/nodeRectInWorld.h"

void ScrollViewDock::save(CCScrollView* view) {
    m_view = view;
    m_position = view->getPosition();
    m_viewSize = view->getViewSize();
}

void ScrollViewDock::restore() const {
    if (!m_view) return;
    m_view->setPosition(m_position);
    m_view->setViewSize(m_viewSize);
    m_view->getContainer()->setPosition(CCPointZero);
}

void ScrollViewDock::fitAbove(const CCRect& keyboard) const {
    if (!m_view) return;
    CCRect view = nodeRectInWorld(m_view);
    if (!view.intersectsRect(keyboard)) return;
    const float keyboardTop = keyboard.getMaxY();
    const float top = ceiling(keyboardTop);
    // A keyboard top of 300 under a ceiling of 500 leaves 200 points: a view 400 high shrinks to
    // 200, one 150 high keeps its size.
    if (top < keyboardTop + view.size.height)
        m_view->setViewSize(CCSize(m_view->getViewSize().width, top - keyboardTop));
    view = nodeRectInWorld(m_view);
    m_view->setPositionY(m_view->getPositionY() + keyboardTop - view.getMinY());
    CCNode* container = m_view->getContainer();
    // A form slides its box into view as the box begins input, before the keyboard is heard
    // of: that slide was measured for the view before it shrank and would undo the offset.
    container->stopAllActions();
    const float containerHeight = container->getContentSize().height * container->getScaleY();
    // Lines up the content's top with the view's: a view 200 high over content 900 high gets the
    // offset -700.
    m_view->setContentOffset(CCPoint(0, m_view->getViewSize().height - containerHeight), false);
}

float ScrollViewDock::ceiling(float keyboardTop) const {
    CCDirector* director = CCDirector::sharedDirector();
    const float screenTop = director->getVisibleOrigin().y + director->getVisibleSize().height;
    CCNode* panel = m_view->getParent();
    if (!panel || panel->getContentSize().height <= 0) return screenTop;
    const float panelTop = nodeRectInWorld(panel).getMaxY();
    return panelTop > keyboardTop ? std::min(screenTop, panelTop) : screenTop;
}
