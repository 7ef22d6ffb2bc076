#pragma once
#include <functional>

#include "engine/CCLayer.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

class CoverButton;

// The full-screen layer over the clouds of a scene change ("layout/common/yt_mask.ccbi"): it
// takes every touch while the clouds are shown and carries the button that returns home
// ("mReturnHomeBtn", whose control calls "onClickedReturn"), which runs onReturn. A layout
// without that button, or with a node of another class under its name, traps when read.
class CloudMaskLayer : public CCLayer,
                       public CCBMemberVariableAssigner,
                       public CCNodeLoaderListener,
                       public CCBSelectorResolver {
public:
    // Ahead of every layer of the game; the return button comes one step before it.
    static constexpr int kTouchPriority = -1024;
    static constexpr int kReturnButtonTouchPriority = kTouchPriority - 1;

    static CloudMaskLayer* create();

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override { return true; }
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override {
        return nullptr;
    }
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // The return button; null until the layout bound it.
    CoverButton* returnButton() const { return mReturnHomeBtn; }
    // What the return button runs; nothing while empty.
    std::function<void()> onReturn;

private:
    void onClickedReturn(CCObject* sender, CCControlEvent event);

    CoverButton* mReturnHomeBtn = nullptr;  // a node of the layout
};

class CloudMaskLayerLoader : public UILoader<CloudMaskLayer, CCLayerLoader, CloudMaskLayerLoader> {
};
