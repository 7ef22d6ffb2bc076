#include "game/account/ChangeNameLayer.h"

#include <cstring>

#include "engine/core/CCTrap.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

ChangeNameLayer* ChangeNameLayer::create() {
    return UIFactory::createInitialised<ChangeNameLayer>();
}

bool ChangeNameLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mCloseBtn", node, mCloseBtn);
}

SEL_MenuHandler ChangeNameLayer::onResolveCCBCCMenuItemSelector(CCObject* target,
                                                                const char* selectorName) {
    return nullptr;
}

SEL_CCControlHandler ChangeNameLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClose") == 0)
        return static_cast<SEL_CCControlHandler>(&ChangeNameLayer::onClose);
    return nullptr;
}

void ChangeNameLayer::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    if (!mCloseBtn) CC_TRAP("the name dialog's layout lacks its close button");
}
