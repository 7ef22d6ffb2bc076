#pragma once
#include <functional>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CoverButton;

// The full-screen layer over the clouds of a scene change ("layout/common/yt_mask.ccbi"): it
// takes every touch while the clouds are shown and carries the button that returns home
// ("mReturnHomeBtn", whose control calls "onClickedReturn"), which runs onReturn. A layout
// without that button, or with a node of another class under its name, traps when read.
class CloudMaskLayer : public CCLayer, public LayoutBindings<CloudMaskLayer> {
public:
    // Ahead of every layer of the game; the return button comes one step before it.
    static constexpr int kTouchPriority = -1024;
    static constexpr int kReturnButtonTouchPriority = kTouchPriority - 1;

    static CloudMaskLayer* create();

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override { return true; }

    // The return button; null until the layout bound it.
    CoverButton* returnButton() const { return mReturnHomeBtn; }
    // What the return button runs; nothing while empty.
    std::function<void()> onReturn;

private:
    friend class LayoutBindings<CloudMaskLayer>;
    template <class F>
    static void forEachMember(CloudMaskLayer& o, F&& f) {
        f("mReturnHomeBtn", o.mReturnHomeBtn);
    }
    static const LayoutButton<CloudMaskLayer> kButtons[];
    void onLayoutBound();

    void onClickedReturn(CCObject* sender, CCControlEvent event);

    CoverButton* mReturnHomeBtn = nullptr;  // a node of the layout
};

class CloudMaskLayerLoader : public UILoader<CloudMaskLayer, CCLayerLoader, CloudMaskLayerLoader> {
};
