#include "game/account/LanguageSettingLayer.h"

#include <cstring>

#include "engine/nodes/CCLabelTTF.h"
#include "game/data/LanguageSetting.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

LanguageSettingLayer* LanguageSettingLayer::create() {
    return UIFactory::createInitialised<LanguageSettingLayer>();
}

void LanguageSettingLayer::onClickedOK(CCObject*, CCControlEvent) {
    LanguageSetting::instance()->set(m_languageId);
}

SEL_CCControlHandler LanguageSettingLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                         const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClickedOK") == 0)
        return static_cast<SEL_CCControlHandler>(&LanguageSettingLayer::onClickedOK);
    if (std::strcmp(selectorName, "hongbtn") == 0)
        return static_cast<SEL_CCControlHandler>(&LanguageSettingLayer::hongbtn);
    return nullptr;
}

bool LanguageSettingLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                     CCNode* node) {
    return target == this && bindMember(memberVariableName, "mLanguageTTF", node, mLanguageTTF);
}
