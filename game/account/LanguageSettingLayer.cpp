/*
 * Passes the id stored by setLanguageId() to LanguageSetting when OK is pressed; the id starts at
 * 0, so the opener has to set it before showing the popup.
 */
#include "game/account/LanguageSettingLayer.h"

#include "engine/nodes/CCLabelTTF.h"
#include "game/data/LanguageSetting.h"
#include "game/ui/UIFactory.h"

LanguageSettingLayer* LanguageSettingLayer::create() {
    return UIFactory::createInitialised<LanguageSettingLayer>();
}

void LanguageSettingLayer::onClickedOK(CCObject*, CCControlEvent) {
    LanguageSetting::instance()->set(m_languageId);
}

const LayoutButton<LanguageSettingLayer> LanguageSettingLayer::kButtons[] = {
    {"onClickedOK", &LanguageSettingLayer::onClickedOK},
    {"hongbtn", &LanguageSettingLayer::hongbtn},
};
