#include "game/ui/BubbleLayer.h"

#include <cstring>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

BubbleLayer* BubbleLayer::create() {
    return UIFactory::createInitialised<BubbleLayer>();
}

SEL_MenuHandler BubbleLayer::onResolveCCBCCMenuItemSelector(CCObject* target,
                                                            const char* selectorName) {
    return nullptr;
}

SEL_CCControlHandler BubbleLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onAction") == 0)
        return static_cast<SEL_CCControlHandler>(&BubbleLayer::onAction);
    return nullptr;
}

bool BubbleLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                            CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mMsgLabel", node, mMsgLabel) ||
           bindMember(memberVariableName, "mActBtn", node, mActBtn);
}
