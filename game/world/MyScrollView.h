#pragma once
#include "engine/extension/CCScrollView.h"

// The scroll view that carries a scene view's whole map: one finger scrolls it with inertia, two
// fingers zoom it about their midpoint, and a zoom past the maximum springs back. Its scales,
// deceleration and recovery come from the client config. It claims touches at priority 2
// without swallowing them, so the layer that owns the scene view sees every touch too.
// A finger held still before it lifts leaves the map where it is: the inertia is that of the
// last move, which a still hold has ended.
class MyScrollView : public CCScrollView {
public:
    // How long a finger must have rested, and over how many frames, for its lift to carry no
    // inertia. One frame is not enough: a moving finger's last move may lie a frame back.
    static constexpr float kStillSeconds = 0.1f;
    static constexpr int kStillFrames = 2;

    // A new autoreleased view, or null when the engine's init fails.
    static MyScrollView* create();
    bool init() override;
    void registerWithTouchDispatcher() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

private:
    // Counts the time since the last move while a finger is down; scheduled only then.
    void watchStillness(float dt);
    void stopWatching();
    bool follows(CCTouch* touch) const;

    float m_stillSeconds = 0;
    int m_stillFrames = 0;
};
