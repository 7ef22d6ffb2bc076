#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;

// The shared box with a title, a text and OK only ("layout/interface/tyjm_xg.ccbi"), for
// notices that must be acknowledged: OK posts MsgboxExResultEvent with the caller's tag (the
// box's node tag) while the box is still open, then closes it. A tap outside does nothing and
// reaches nothing beneath.
class CommonMsgboxEx : public PopLayer,
                       public CCBSelectorResolver,
                       public CCBMemberVariableAssigner,
                       public CCNodeLoaderListener {
public:
    // A new autoreleased box, or null.
    static CommonMsgboxEx* create();
    // Opens a new box under the parent; null (nothing opened, no answer ever) when its layout
    // cannot be read or there is no parent.
    static CommonMsgboxEx* show(CCNode* parent, int32_t tag, const std::string& title,
                                const std::string& text);

    void setTexts(const std::string& title, const std::string& text);
    void onTouchOutside() override {}

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    // Both labels are required; the box stays hidden until shown.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    void onClickedOK(CCObject* sender, CCControlEvent event);

    CCLabelTTF* mTitle = nullptr;  // the box's tree holds both
    CCLabelTTF* mContext = nullptr;
};

class CommonMsgboxExLoader : public UILoader<CommonMsgboxEx, CCLayerLoader, CommonMsgboxExLoader> {
};
