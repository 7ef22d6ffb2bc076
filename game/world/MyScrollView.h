#pragma once
#include "engine/extension/CCScrollView.h"

// The scroll view that carries a scene view's whole map: one finger scrolls it with inertia, two
// fingers zoom it about their midpoint, and a zoom past the maximum springs back. Its scales,
// deceleration and recovery come from the client config. It claims touches at priority 2
// without swallowing them, so the layer that owns the scene view sees every touch too.
class MyScrollView : public CCScrollView {
public:
    // A new autoreleased view, or null when the engine's init fails.
    static MyScrollView* create();
    bool init() override;
    void registerWithTouchDispatcher() override;
};
