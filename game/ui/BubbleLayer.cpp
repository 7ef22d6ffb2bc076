/*
 * Creates the layer and lists the one handler name, "onAction", that its layout can bind to a
 * method.
 */
#include "game/ui/BubbleLayer.h"

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/ui/UIFactory.h"

BubbleLayer* BubbleLayer::create() {
    return UIFactory::createInitialised<BubbleLayer>();
}

const LayoutButton<BubbleLayer> BubbleLayer::kButtons[] = {
    {"onAction", &BubbleLayer::onAction},
};
