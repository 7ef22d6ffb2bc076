#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/ConvertLayer.h"
#include "game/ui/UILoader.h"

// The compose popup of a recipe without a stuff ("layout/interface/composeclew_01.ccbi"): the
// source cell with held against needed, the target cell, their names in their colours, the
// target's description and the meat cost.
class ConvertOneLayer : public ConvertLayer, public LayoutBindings<ConvertOneLayer> {
public:
    static ConvertOneLayer* create();

    // Nodes of the layout that other screens and the tests read.
    CCNode* left() const { return mLeft; }
    CCNode* right() const { return mRight; }
    CCLabelTTF* rightTitleLabel() const { return mRightTitle; }

protected:
    bool fill(int32_t itemId) override;

private:
    friend class LayoutBindings<ConvertOneLayer>;
    // The members of both popups, then this one's; each may be left out (fill checks them).
    template <class F>
    static void forEachMember(ConvertOneLayer& o, F&& f);
    static const LayoutButton<ConvertOneLayer> kButtons[];
    using ConvertLayer::onLayoutBound;

    CCNode* mLeft = nullptr;  // nodes of the layout
    CCNode* mRight = nullptr;
    CCLabelTTF* mLeftTitle = nullptr;
    CCLabelTTF* mRightTitle = nullptr;
};

// Registered under "ConvertOneLayer", the class its layout names.
class ComposeNoticeLayerLoader
    : public UILoader<ConvertOneLayer, CCLayerLoader, ComposeNoticeLayerLoader> {};
