/*
 * Gives popups their modal behaviour: entering the scene arms touch and updates, show makes the
 * layer visible, and a touch outside the panel ends in close through the overridable
 * onTouchOutside.
 */
#include "game/ui/PopLayer.h"

#include "engine/CCActionInterval.h"

void PopLayer::onEnter() {
    setOpacity(0);
    setTouchEnabled(true);
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(1);
    CCLayer::onEnter();
    scheduleUpdate();
}

void PopLayer::onExit() {
    CCLayer::onExit();
    unscheduleUpdate();
}

bool PopLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!isVisible() || !areAncestorsVisible()) return false;
    CCNode* panel = getChildByTag(kPanelTag);
    if (!panel) return true;
    if (!isTouchInPanel(touch, panel)) onTouchOutside();
    // The touch is claimed even when it has just closed the popup, so the same tap does not also
    // press something beneath.
    return true;
}

void PopLayer::close() {
    if (getParent()) removeFromParentAndCleanup(true);
}

CCRect PopLayer::panelBounds(CCNode* panel) {
    const CCSize& size = panel->getContentSize();
    // A 200 by 100 panel gives x from -100 to 100 and y from -50 to 50.
    return CCRect(-size.width / 2, -size.height / 2, size.width, size.height);
}

bool PopLayer::isTouchInPanel(CCTouch* touch, CCNode* panel) {
    if (!panel) return true;
    return panelBounds(panel).containsPoint(convertTouchToNodeSpaceAR(touch));
}

void PopLayer::onTouchOutside() {
    close();
}

void PopLayer::show(uint8_t opacity) {
    if (m_popIn) {
        m_savedScale = getScale();
        // A popup at scale 1 grows to 1.08 and returns to 1, in 0.12 seconds altogether.
        const float peak = static_cast<float>(m_savedScale * kPopInFactor);
        runAction(CCSequence::createWithTwoActions(CCScaleTo::create(kPopInPhase, peak),
                                                   CCScaleTo::create(kPopInPhase, m_savedScale)));
    }
    setOpacity(opacity);
    setVisible(true);
}
