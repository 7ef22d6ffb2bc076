#pragma once
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

class CCLayerColor;

// A layout control that dims and blocks the area it covers: while it and its ancestors are
// visible it claims (and swallows) every touch that begins inside it, sending touch down to its
// targets, so nothing beneath reacts. Its dim is a black colour layer of its size, at opacity
// kDimOpacity until the layout sets another.
class TouchesSwallower : public CCControl, public CCNodeLoaderListener {
public:
    static constexpr uint8_t kDimOpacity = 160;

    // A new autoreleased control, or null when its init fails.
    static TouchesSwallower* create();
    bool init() override;

    // The dim's opacity, then the control's own.
    void setOpacity(uint8_t opacity) override;
    // The dim takes the control's size.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;

    CCLayerColor* getDimLayer() const { return m_dimLayer; }

private:
    CCLayerColor* m_dimLayer = nullptr;  // a child
};

class TouchesSwallowerLoader
    : public UILoader<TouchesSwallower, CCControlLoader, TouchesSwallowerLoader> {};
