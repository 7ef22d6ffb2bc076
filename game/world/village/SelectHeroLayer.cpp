/*
 * Leaves creation to the UI factory; the class adds no state.
 */
#include "game/world/village/SelectHeroLayer.h"

#include "game/ui/UIFactory.h"

SelectHeroLayer* SelectHeroLayer::create() {
    return UIFactory::createInitialised<SelectHeroLayer>();
}
