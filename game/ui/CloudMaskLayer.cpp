#include "game/ui/CloudMaskLayer.h"

#include <cstring>

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"

CloudMaskLayer* CloudMaskLayer::create() {
    return UIFactory::createInitialised<CloudMaskLayer>();
}

bool CloudMaskLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                               CCNode* node) {
    if (target != this || std::strcmp(memberVariableName->getCString(), "mReturnHomeBtn") != 0)
        return false;
    mReturnHomeBtn = dynamic_cast<CoverButton*>(node);
    if (!mReturnHomeBtn) CC_TRAP("the cloud mask's return button is no cover button");
    return true;
}

SEL_CCControlHandler CloudMaskLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                   const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClickedReturn") == 0)
        return static_cast<SEL_CCControlHandler>(&CloudMaskLayer::onClickedReturn);
    return nullptr;
}

void CloudMaskLayer::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    if (!mReturnHomeBtn) CC_TRAP("cloud mask without its return button");
    mReturnHomeBtn->getControl()->setDefaultTouchPriority(kReturnButtonTouchPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
}

void CloudMaskLayer::onClickedReturn(CCObject* sender, CCControlEvent event) {
    if (onReturn) onReturn();
}
