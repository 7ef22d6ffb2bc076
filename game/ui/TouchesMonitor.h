#pragma once
#include "engine/CCTouchDelegateProtocol.h"
#include "engine/core/CCObject.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// Watches for an idle player. While watching (the village view is on screen) every touch
// restarts a clock; after kIdleSeconds without one the idle notice (the OK box with tag
// kIdleBoxTag, whose answer leads back to the login) opens over the UI root, the tutorial is
// reset and the game-server connection is closed, once until the view leaves and enters again.
// It also keeps the server time at which the application went to the background, for the
// return check. One instance from start-up to exit: the constructor schedules its update and
// registers it as a targeted touch handler ahead of every popup (priority -1), and it never
// claims a touch, so every touch goes on to the handlers after it. The scheduler and the touch
// dispatcher retain it while registered.
class TouchesMonitor : public CCObject,
                       public CCTouchDelegate,
                       public f_singleton<TouchesMonitor, static_instance_policy> {
public:
    // Seconds without a touch after which the player counts as idle; exactly this many do not.
    static constexpr float kIdleSeconds = 180.0f;
    // The tag of the connection-lost and idle notices.
    static constexpr int kIdleBoxTag = 999;
    // The touch priority: before popups and controls (1) and text boxes (0).
    static constexpr int kTouchPriority = -1;

    TouchesMonitor();
    ~TouchesMonitor() override;

    // The idle check, every frame.
    void update(float dt) override;
    // Each restarts the clock; a touch is never claimed.
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    float idleSeconds = 0;         // since the last touch began, counted while watching
    bool idleNoticeShown = false;  // the notice was shown and the connection closed
    bool watching = false;         // set by the village view while it is on screen
    tagDWORDTime suspendTime;      // the server time when the application left the foreground
};
