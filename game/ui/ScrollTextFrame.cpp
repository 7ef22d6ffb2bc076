#include "game/ui/ScrollTextFrame.h"

#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

ScrollTextFrame* ScrollTextFrame::create() {
    return UIFactory::createInitialised<ScrollTextFrame>();
}

SEL_MenuHandler ScrollTextFrame::onResolveCCBCCMenuItemSelector(CCObject* target,
                                                                const char* selectorName) {
    return nullptr;
}

SEL_CCControlHandler ScrollTextFrame::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* selectorName) {
    return nullptr;
}

bool ScrollTextFrame::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    return target == this && bindMember(memberVariableName, "mSV", node, mSV);
}

void ScrollTextFrame::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    if (!mSV) CC_TRAP("the marquee's layout has no \"mSV\"");
}
