#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The box that asks whether to cancel a running building upgrade ("layout/interface/qxsj.ccbi").
// OK and Cancel answer CancelUpgradeResultEvent {ok 1 or 0, the box's tag} and close it; a tap
// outside closes it without an answer. It never touches the building: whoever opened it acts
// on the answer. Hidden after loading until shown.
class CancelUpgradeMsgbox : public PopLayer,
                            public CCBSelectorResolver,
                            public CCBMemberVariableAssigner,
                            public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/interface/qxsj.ccbi";

    static CancelUpgradeMsgbox* create();
    // Reads the box (with the CoverButton loader) onto the parent at z-order 0 under the tag
    // and shows it at the ordinary dim; null (logged) when its layout cannot be read.
    static CancelUpgradeMsgbox* open(CCNode* parent, int32_t tag);

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedCancel(CCObject* sender, CCControlEvent event);

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject*, CCString*, CCNode*) override { return false; }
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

private:
    void answer(uint8_t ok);
};

class CancelUpgradeMsgboxLoader
    : public UILoader<CancelUpgradeMsgbox, CCLayerLoader, CancelUpgradeMsgboxLoader> {};
