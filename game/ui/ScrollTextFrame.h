#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

class CCScrollView;

// The marquee strip across the top of the village and attack screens
// ("layout/common/horseracelight_glide.ccbi"): a clipping scroll view ("mSV") that holds the
// ScrollTextBox in which the server's announcements scroll.
class ScrollTextFrame : public CCLayer,
                        public CCBSelectorResolver,
                        public CCBMemberVariableAssigner,
                        public CCNodeLoaderListener {
public:
    // A new autoreleased strip, or null.
    static ScrollTextFrame* create();

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    // "mSV" is required.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCScrollView* mSV = nullptr;  // held by the strip's tree
};

class ScrollTextFrameLoader
    : public UILoader<ScrollTextFrame, CCLayerLoader, ScrollTextFrameLoader> {};
