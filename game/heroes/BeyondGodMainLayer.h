#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

class BYHeroBtn;
class CCLabelBMFont;
class CCScrollView;

// The list of heroes for the beyond-god step ("layout/interface/yxcs_01.ccbi"): a row
// (BYHeroBtn) for every held hero, filled when the layout is read. Its nodes are required.
class BeyondGodMainLayer : public PopLayer,
                           public CCBSelectorResolver,
                           public CCBMemberVariableAssigner,
                           public CCNodeLoaderListener {
public:
    static BeyondGodMainLayer* create() {
        return UIFactory::createInitialised<BeyondGodMainLayer>();
    }

    void clearList();
    void fillList();
    // A row of the hero read with its loader, the list its owner; null when unreadable.
    BYHeroBtn* makeButton(int32_t type);
    // The index-th row; null outside.
    BYHeroBtn* buttonAt(int index) const;

    void mOnClickedClose(CCObject* sender, CCControlEvent event);

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCScrollView* mSV = nullptr;  // nodes of the layout
    CCLabelBMFont* mTitle = nullptr;
};

class BeyondGodMainLayerLoader
    : public UILoader<BeyondGodMainLayer, CCLayerLoader, BeyondGodMainLayerLoader> {};
