/*
 * Creates the warning popup, ties its cancel button to its handler and shows it once the layout is
 * bound.
 */
#include "game/account/SwitchWarningLayer.h"

#include "game/ui/UIFactory.h"

SwitchWarningLayer* SwitchWarningLayer::create() {
    return UIFactory::createInitialised<SwitchWarningLayer>();
}

const LayoutButton<SwitchWarningLayer> SwitchWarningLayer::kButtons[] = {
    {"onClickedabolish", &SwitchWarningLayer::onClickedabolish},
};

void SwitchWarningLayer::onLayoutBound() {
    show(kDefaultDim);
}
