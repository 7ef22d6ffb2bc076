#pragma once
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;

// The confirmation of a language choice ("layout/interface/szyy.ccbi"): OK ("onClickedOK")
// switches the game to the chosen language, "hongbtn" closes it.
class LanguageSettingLayer : public PopLayer,
                             public CCBSelectorResolver,
                             public CCBMemberVariableAssigner,
                             public CCNodeLoaderListener {
public:
    static LanguageSettingLayer* create();

    void setLanguageId(int32_t id) { m_languageId = id; }
    int32_t languageId() const { return m_languageId; }

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void hongbtn(CCObject*, CCControlEvent) { close(); }

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode*, CCNodeLoader*) override {}

    CCLabelTTF* mLanguageTTF = nullptr;  // the popup's tree holds it

private:
    int32_t m_languageId = 0;
};

class LanguageSettingLayerLoader
    : public UILoader<LanguageSettingLayer, CCLayerLoader, LanguageSettingLayerLoader> {};
