/*
 * Claims touches over the clouds and passes a press of the return button to onReturn, which may be
 * empty.
 */
#include "game/ui/CloudMaskLayer.h"

#include "engine/core/CCString.h"
#include "engine/extension/CCControlButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"

CloudMaskLayer* CloudMaskLayer::create() {
    return UIFactory::createInitialised<CloudMaskLayer>();
}

const LayoutButton<CloudMaskLayer> CloudMaskLayer::kButtons[] = {
    {"onClickedReturn", &CloudMaskLayer::onClickedReturn},
};

void CloudMaskLayer::onLayoutBound() {
    // Lower values are served first: the button at -1025 gets its touch before the layer at -1024
    // takes it.
    mReturnHomeBtn->getControl()->setDefaultTouchPriority(kReturnButtonTouchPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
}

void CloudMaskLayer::onClickedReturn(CCObject* sender, CCControlEvent event) {
    if (onReturn) onReturn();
}
