/*
 * Shows one language as a pressable row and opens the confirmation for it. fill() stores the id
 * that the press handler later passes on, so it has to run before the row can be pressed usefully.
 */
#include "game/account/LanguageList.h"

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/account/LanguageSettingLayer.h"
#include "game/data/LanguageData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

LanguageList* LanguageList::create() {
    return UIFactory::createInitialised<LanguageList>();
}

void LanguageList::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // Both bases have their own onNodeLoaded, and this override must call each or one of them
    // would miss its binding step.
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<LanguageList>::onNodeLoaded(node, nodeLoader);
}

void LanguageList::onLayoutBound() {
    mLanguagePic->setTapOnly(true);
}

void LanguageList::fill(const LanguageInfo& language) {
    m_languageId = language.id;
    mLanguageName->setString(language.language_name.c_str());
    // A separate sprite is made for each state, because a node can have only one parent.
    for (CCControlState state : {CCControlStateNormal, CCControlStateHighlighted}) {
        CCScale9Sprite* sprite =
            CCScale9Sprite::createWithSpriteFrameName(language.pic_name.c_str());
        if (!sprite) {
            CCLog("language row %d: no picture %s", language.id, language.pic_name.c_str());
            // The id and name are already set, so a row without its picture still leads to the
            // right language.
            return;
        }
        mLanguagePic->setBackgroundSpriteForState(sprite, state);
    }
}

void LanguageList::onClickedLanguage(CCObject*, CCControlEvent) {
    auto* confirm = dynamic_cast<LanguageSettingLayer*>(
        openPopup(kConfirmLayout, "LanguageSettingLayer", LanguageSettingLayerLoader::loader(),
                  this, getUIRoot(), 1, 1, 1, kConfirmZ, 0));
    if (!confirm) return;
    // Set before the popup is shown, since its OK handler reads this id.
    confirm->setLanguageId(m_languageId);
    confirm->setVisible(true);
    confirm->show(kConfirmDim);
    confirm->setTouchPriority(kConfirmDim);
}

const LayoutButton<LanguageList> LanguageList::kButtons[] = {
    {"onClickedLanguage", &LanguageList::onClickedLanguage},
};
