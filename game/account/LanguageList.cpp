#include "game/account/LanguageList.h"

#include <cstring>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/account/LanguageSettingLayer.h"
#include "game/data/LanguageData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"
#include "game/ui/openPopup.h"

LanguageList* LanguageList::create() {
    return UIFactory::createInitialised<LanguageList>();
}

void LanguageList::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    CoverButton::onNodeLoaded(node, nodeLoader);
    if (!mLanguagePic || !mLanguageName) CC_TRAP("a language row's layout lacks a member");
    mLanguagePic->setTapOnly(true);
}

void LanguageList::fill(const LanguageInfo& language) {
    m_languageId = language.id;
    mLanguageName->setString(language.language_name.c_str());
    for (CCControlState state : {CCControlStateNormal, CCControlStateHighlighted}) {
        CCScale9Sprite* sprite =
            CCScale9Sprite::createWithSpriteFrameName(language.pic_name.c_str());
        if (!sprite) {
            CCLog("language row %d: no picture %s", language.id, language.pic_name.c_str());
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
    confirm->setLanguageId(m_languageId);
    confirm->setVisible(true);
    confirm->show(kConfirmDim);
    confirm->setTouchPriority(kConfirmDim);
}

SEL_CCControlHandler LanguageList::onResolveCCBCCControlSelector(CCObject* target,
                                                                 const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClickedLanguage") == 0)
        return static_cast<SEL_CCControlHandler>(&LanguageList::onClickedLanguage);
    return nullptr;
}

bool LanguageList::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                             CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mLanguagePic", node, mLanguagePic) ||
           bindMember(memberVariableName, "mLanguageName", node, mLanguageName);
}
