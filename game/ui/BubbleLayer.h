#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;

// The tutorial's speech bubble ("layout/common/bubble_small.ccbi", "bubble_big.ccbi"): a
// message label and an action button whose own handler does nothing; the tutorial fills and
// wires both.
class BubbleLayer : public CCLayer, public CCBSelectorResolver, public CCBMemberVariableAssigner {
public:
    // A new autoreleased layer, or null.
    static BubbleLayer* create();

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    void onAction(CCObject* sender, CCControlEvent event) {}

    CCLabelTTF* mMsgLabel = nullptr;  // held by the layer's tree
    CCControlButton* mActBtn = nullptr;
};

class BubbleLayerLoader : public UILoader<BubbleLayer, CCLayerLoader, BubbleLayerLoader> {};
