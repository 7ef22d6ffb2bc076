/*
 * Binds a control and its cover by tag when the layout is read, then keeps them looking like one
 * button. The per-frame update copies the control's scale to the cover and is scheduled in onEnter
 * and unscheduled in onExit, so it runs only on stage. Greying is passed on at once by setGray.
 */
#include "game/ui/CoverButton.h"

#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "game/ui/UIFactory.h"

CoverButton* CoverButton::create() {
    return UIFactory::createUninitialised<CoverButton>();
}

void CoverButton::update(float dt) {
    if (!m_control || !m_cover) return;  // made by hand, never read from a layout
    m_cover->setScaleX(m_control->getScaleX());
    m_cover->setScaleY(m_control->getScaleY());
}

void CoverButton::onEnter() {
    scheduleUpdate();
    CCNode::onEnter();
}

void CoverButton::onExit() {
    unscheduleUpdate();
    CCNode::onExit();
}

void CoverButton::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    m_control = dynamic_cast<CCControlButton*>(getChildByTag(kControlTag));
    m_cover = getChildByTag(kCoverTag);
    requireChildren();
}

void CoverButton::setGray(bool gray) {
    // A button made by create() alone has neither child, so this traps before a null is used.
    requireChildren();
    m_control->setGrayScale(gray);
    CCArray* children = m_cover->getChildren();
    if (!children) return;
    for (CCObject* child : *children) {
        if (!child) break;
        // Children without the grey protocol keep their look.
        if (auto* greyable = dynamic_cast<CCGrayScaleProtocol*>(child))
            greyable->setGrayScale(gray);
    }
}

void CoverButton::requireChildren() const {
    if (!m_control) CC_TRAP("a cover button without its control button (tag 1000)");
    if (!m_cover) CC_TRAP("a cover button without its cover (tag 2000)");
}
