#pragma once
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;

// The warning shown after the server reported a data error ("layout/interface/currency.ccbi"):
// its one button re-synchronises the game with the server and clears the player's data-error
// mark. It cannot be dismissed otherwise: it goes with the scene the synchronisation replaces.
class ModuleNoticeLayer : public PopLayer,
                          public CCBMemberVariableAssigner,
                          public CCBSelectorResolver,
                          public CCNodeLoaderListener {
public:
    // A new autoreleased popup, or null.
    static ModuleNoticeLayer* create();
    // What the village and combat views do while the player's data-error mark is set: the
    // notice open under the view gets its texts again, else a new one is read fitted to the
    // screen and added to the view (z-order 2), without dim. Null, opening nothing, while the
    // mark is clear, without a view, or (logged) when its layout cannot be read.
    static ModuleNoticeLayer* open(CCNode* view);

    void onTouchOutside() override {}

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override {}

    void onModule(CCObject* sender, CCControlEvent event);

    CCLabelTTF* mTitle = nullptr;  // the popup's tree holds both
    CCLabelTTF* mContext = nullptr;

private:
    void setTexts();
};

class ModuleNoticeLayerLoader
    : public UILoader<ModuleNoticeLayer, CCLayerLoader, ModuleNoticeLayerLoader> {};
