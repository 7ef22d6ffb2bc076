/*
 * Covers its area with a dim colour layer and claims the touches that begin there. init builds the
 * layer, and onNodeLoaded fits it to the size read from the layout.
 */
#include "game/ui/TouchesSwallower.h"

#include "engine/CCLayer.h"
#include "game/ui/UIFactory.h"

TouchesSwallower* TouchesSwallower::create() {
    return UIFactory::createInitialised<TouchesSwallower>();
}

bool TouchesSwallower::init() {
    if (!CCControl::init()) return false;
    setTouchEnabled(true);
    m_dimLayer = CCLayerColor::create();
    addChild(m_dimLayer);
    setOpacity(kDimOpacity);
    return true;
}

void TouchesSwallower::setOpacity(uint8_t opacity) {
    // The layer is missing until init has made it; an earlier call sets only the control's own
    // opacity.
    if (m_dimLayer) m_dimLayer->setOpacity(opacity);
    CCControl::setOpacity(opacity);
}

void TouchesSwallower::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    m_dimLayer->setContentSize(getContentSize());
}

bool TouchesSwallower::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!isVisible() || !areAncestorsVisible() || !isTouchInside(touch)) return false;
    sendActionsForControlEvents(CCControlEventTouchDown);
    return true;
}
