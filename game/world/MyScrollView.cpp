/*
 * Configures the engine's scroll view for the map and removes the inertia of a finger that rested
 * before it lifted. A new touch or a followed move zeroes two counters, which watchStillness
 * raises on each frame while fingers are down. When the last finger lifts with both counters at
 * their thresholds, the base class is given one more move before the end, so that it sees a finger
 * standing still.
 */
#include "game/world/MyScrollView.h"

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCArray.h"
#include "game/data/ClientConfig.h"
#include "game/ui/UIFactory.h"

namespace {
// Above the popups and controls (1), below the village layer's own handler (3).
constexpr int kMapTouchPriority = 2;
}  // namespace

MyScrollView* MyScrollView::create() {
    return UIFactory::createInitialised<MyScrollView>();
}

bool MyScrollView::init() {
    CCDirector* director = CCDirector::sharedDirector();
    if (!initWithViewSize(director->getVisibleSize(), nullptr)) return false;
    setPosition(director->getVisibleOrigin());
    const Config& config = clientConfig();
    setMinScale(config.getFloat("scene_scale_min", nullptr, 0.3f));
    setMaxScale(config.getFloat("scene_scale_max", nullptr, 1.5f));
    setZoomScale(config.getFloat("scene_scale_init", nullptr, 0.6f));
    setBounceable(false);
    setDecelerationRate(config.getFloat("scroll_view_deaccel", nullptr, 0.95f));
    setZoomRecoverSpeed(config.getFloat("scroll_view_recover_speed", nullptr, 0.5f));
    setZoomOvershootFactor(config.getFloat("scroll_view_recover_factor", nullptr, 0.2f));
    setTouchPriority(kMapTouchPriority);
    return true;
}

void MyScrollView::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, getTouchPriority(), false);
}

bool MyScrollView::follows(CCTouch* touch) const {
    return getTouches() && getTouches()->containsObject(touch);
}

bool MyScrollView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // A touch the base refuses neither resets the counters nor starts the watch.
    if (!CCScrollView::ccTouchBegan(touch, event)) return false;
    m_stillSeconds = 0;
    m_stillFrames = 0;
    schedule(schedule_selector(MyScrollView::watchStillness));
    return true;
}

void MyScrollView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    CCScrollView::ccTouchMoved(touch, event);
    // Moves of fingers the base does not follow leave the rest of the followed ones uninterrupted.
    if (!follows(touch)) return;
    m_stillSeconds = 0;
    m_stillFrames = 0;
}

void MyScrollView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    // Read before the base handles the end, since the touch list is the base's and may change
    // there. A finger at rest for 0.125 seconds over 8 frames passes both tests below; a single
    // frame of 0.2 seconds passes the first only and keeps its inertia.
    const bool last = follows(touch) && getTouches()->count() == 1;
    // A move to where the finger rests is a move of nothing: the inertia it leaves is none.
    if (last && m_stillSeconds >= kStillSeconds && m_stillFrames >= kStillFrames)
        CCScrollView::ccTouchMoved(touch, event);
    CCScrollView::ccTouchEnded(touch, event);
    if (last) stopWatching();
}

void MyScrollView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    CCScrollView::ccTouchCancelled(touch, event);
    // Losing one of two fingers leaves the watch running for the other.
    if (getTouches() && getTouches()->count() == 0) stopWatching();
}

void MyScrollView::watchStillness(float dt) {
    // Touches switched off forget their fingers without an end.
    if (!getTouches() || getTouches()->count() == 0) {
        stopWatching();
        return;
    }
    m_stillSeconds += dt;
    ++m_stillFrames;
}

void MyScrollView::stopWatching() {
    unschedule(schedule_selector(MyScrollView::watchStillness));
}
