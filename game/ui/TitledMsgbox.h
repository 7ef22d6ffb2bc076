#pragma once
#include <string>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"

class CCLabelTTF;

// What the two shared message boxes have in common: a popup with a title ("mTitle") and a text
// ("mContext") bound from its layout, both required, hidden once read until it is shown, and no
// menu-item handlers. The boxes add their buttons.
class TitledMsgbox : public PopLayer,
                     public CCBSelectorResolver,
                     public CCBMemberVariableAssigner,
                     public CCNodeLoaderListener {
public:
    void setTexts(const std::string& title, const std::string& text);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCLabelTTF* mTitle = nullptr;  // the box's tree holds both
    CCLabelTTF* mContext = nullptr;
};
