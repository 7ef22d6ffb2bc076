#include "game/account/SwitchWarningLayer.h"

#include <cstring>

#include "game/ui/UIFactory.h"

SwitchWarningLayer* SwitchWarningLayer::create() {
    return UIFactory::createInitialised<SwitchWarningLayer>();
}

SEL_CCControlHandler SwitchWarningLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                       const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClickedabolish") == 0)
        return static_cast<SEL_CCControlHandler>(&SwitchWarningLayer::onClickedabolish);
    return nullptr;
}

void SwitchWarningLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    show(kDefaultDim);
}
