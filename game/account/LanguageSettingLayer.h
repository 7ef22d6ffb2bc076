#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;

// The confirmation of a language choice ("layout/interface/szyy.ccbi"): OK ("onClickedOK")
// switches the game to the chosen language, "hongbtn" closes it.
class LanguageSettingLayer : public PopLayer, public LayoutBindings<LanguageSettingLayer> {
public:
    static LanguageSettingLayer* create();

    void setLanguageId(int32_t id) { m_languageId = id; }
    int32_t languageId() const { return m_languageId; }

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void hongbtn(CCObject*, CCControlEvent) { close(); }

private:
    friend class LayoutBindings<LanguageSettingLayer>;
    template <class F>
    static void forEachMember(LanguageSettingLayer& o, F&& f) {
        f("mLanguageTTF", o.mLanguageTTF);
    }
    static const LayoutButton<LanguageSettingLayer> kButtons[];

    int32_t m_languageId = 0;

    CCLabelTTF* mLanguageTTF = nullptr;  // the popup's tree holds it
};

class LanguageSettingLayerLoader
    : public UILoader<LanguageSettingLayer, CCLayerLoader, LanguageSettingLayerLoader> {};
