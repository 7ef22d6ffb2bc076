#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The dialog in which the player chooses a name ("layout/interface/zhsr.ccbi"). Stands in until
// the account screens come: its close button ("onClose") and the flag that allows it; the name
// box and its request come with them. A touch outside its panel does nothing: a name is
// chosen, or the dialog is closed by its button where that is allowed.
class ChangeNameLayer : public PopLayer,
                        public CCBMemberVariableAssigner,
                        public CCBSelectorResolver,
                        public CCNodeLoaderListener {
public:
    // A new autoreleased dialog, or null.
    static ChangeNameLayer* create();

    void onTouchOutside() override {}

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    // The close button is required.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // 1: the player may close the dialog without choosing (a rename); 0: the first naming.
    uint8_t closeAllowed() const { return m_closeAllowed; }
    void setCloseAllowed(uint8_t allowed) { m_closeAllowed = allowed; }

    void onClose(CCObject* sender, CCControlEvent event) { close(); }

    CCNode* mCloseBtn = nullptr;  // the dialog's tree holds it

private:
    uint8_t m_closeAllowed = 0;
};

class ChangeNameLayerLoader
    : public UILoader<ChangeNameLayer, CCLayerLoader, ChangeNameLayerLoader> {};
