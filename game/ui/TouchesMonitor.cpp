/*
 * Measures idle time by adding up frame times in update and going back to zero when a touch
 * begins. Past the limit, update resets the tutorial, opens the notice and closes the session,
 * then sets idleNoticeShown so that later frames do not repeat it. Nothing here clears that flag
 * or sets watching; both are left to the owner of the view.
 */
#include "game/ui/TouchesMonitor.h"

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScheduler.h"
#include "engine/CCTouchDispatcher.h"
#include "game/data/InstructionSystem.h"
#include "game/data/closeGameSession.h"
#include "game/ui/LostConnectionNotice.h"
#include "game/ui/openPopup.h"

TouchesMonitor::TouchesMonitor() {
    CCDirector* director = CCDirector::sharedDirector();
    director->getScheduler()->scheduleUpdateForTarget(this, 0, false);
    director->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

TouchesMonitor::~TouchesMonitor() {
    // At exit the director may be gone before this object, and then there is nothing to unregister
    // from.
    if (!CCDirector::directorExists()) return;
    CCDirector* director = CCDirector::sharedDirector();
    director->getScheduler()->unscheduleUpdateForTarget(this);
    director->getTouchDispatcher()->removeDelegate(this);
}

void TouchesMonitor::update(float dt) {
    if (!watching) return;
    idleSeconds += dt;
    if (!(idleSeconds > kIdleSeconds) || idleNoticeShown) return;
    InstructionSystem::instance()->reset(false);
    openIdleNotice(getUIRoot());
    closeGameSession();
    idleNoticeShown = true;
}

bool TouchesMonitor::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    idleSeconds = 0;
    // An unclaimed touch brings a targeted delegate no further calls, so the clock runs from the
    // start of the touch.
    return false;
}

void TouchesMonitor::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    idleSeconds = 0;
}

void TouchesMonitor::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    idleSeconds = 0;
}

void TouchesMonitor::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    idleSeconds = 0;
}
