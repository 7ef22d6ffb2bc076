#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;

// The tutorial's speech bubble ("layout/common/bubble_small.ccbi", "bubble_big.ccbi"): a
// message label and an action button whose own handler does nothing; the tutorial fills and
// wires both.
class BubbleLayer : public CCLayer, public LayoutBindings<BubbleLayer> {
public:
    // A new autoreleased layer, or null.
    static BubbleLayer* create();

    void onAction(CCObject* sender, CCControlEvent event) {}

    CCLabelTTF* messageLabel() const { return mMsgLabel; }
    CCControlButton* actionButton() const { return mActBtn; }

private:
    friend class LayoutBindings<BubbleLayer>;
    template <class F>
    static void forEachMember(BubbleLayer& o, F&& f) {
        f("mMsgLabel", o.mMsgLabel);
        f("mActBtn", o.mActBtn, LayoutMember::kOptional);  // the small bubble has none
    }
    static const LayoutButton<BubbleLayer> kButtons[];

    CCLabelTTF* mMsgLabel = nullptr;  // held by the layer's tree
    CCControlButton* mActBtn = nullptr;
};

class BubbleLayerLoader : public UILoader<BubbleLayer, CCLayerLoader, BubbleLayerLoader> {};
