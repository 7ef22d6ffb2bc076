/*
 * Builds the spending confirmation through UIFactory, which yields it initialised.
 */
#include "game/ui/ConfirmLayer.h"

#include "game/ui/UIFactory.h"

ConfirmLayer* ConfirmLayer::create() {
    return UIFactory::createInitialised<ConfirmLayer>();
}
