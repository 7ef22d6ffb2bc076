#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCScrollView;

// The marquee strip across the top of the village and attack screens
// ("layout/common/horseracelight_glide.ccbi"): a clipping scroll view ("mSV") that holds the
// ScrollTextBox in which the server's announcements scroll.
class ScrollTextFrame : public CCLayer, public LayoutBindings<ScrollTextFrame> {
public:
    // A new autoreleased strip, or null.
    static ScrollTextFrame* create();

private:
    friend class LayoutBindings<ScrollTextFrame>;
    template <class F>
    static void forEachMember(ScrollTextFrame& o, F&& f) {
        f("mSV", o.mSV);
    }

    CCScrollView* mSV = nullptr;  // held by the strip's tree
};

class ScrollTextFrameLoader
    : public UILoader<ScrollTextFrame, CCLayerLoader, ScrollTextFrameLoader> {};
