/*
 * Leaves creation to the UI factory; currentBuilding() is -1 until showFor runs.
 */
#include "game/world/village/BuildingMenuLayer.h"

#include "game/ui/UIFactory.h"

BuildingMenuLayer* BuildingMenuLayer::create() {
    return UIFactory::createInitialised<BuildingMenuLayer>();
}
