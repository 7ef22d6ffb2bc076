#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/ConvertLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The compose popup of a recipe with a stuff ("layout/interface/composeclew_02.ccbi"): the
// source, stuff and target cells with their names, the description, the meat cost, and for
// the three targets the store sells a way (kept hidden otherwise) to the store's items while
// the recipe cannot be met.
class ConvertTwoLayer : public ConvertLayer {
public:
    static ConvertTwoLayer* create() { return UIFactory::createInitialised<ConvertTwoLayer>(); }

    // Opens the store's item goods (class 4) and closes.
    void onClickedOwn(CCObject* sender, CCControlEvent event);

    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCNode* mSrcRoot = nullptr;  // nodes of the layout
    CCNode* mMaterRoot = nullptr;
    CCNode* mDesRoot = nullptr;
    CCLabelTTF* mSrcRootTitle = nullptr;
    CCLabelTTF* mMaterRootTitle = nullptr;
    CCLabelTTF* mDesRootTitle = nullptr;
    CCNode* button_back = nullptr;

protected:
    bool fill(int32_t itemId) override;
};

class ConvertTwoLayerLoader
    : public UILoader<ConvertTwoLayer, CCLayerLoader, ConvertTwoLayerLoader> {};
