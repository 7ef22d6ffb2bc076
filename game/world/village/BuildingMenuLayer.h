#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/UILoader.h"

// The building context menu of the village. Stands in until the building panels come: an empty
// layer the view keeps as its child.
class BuildingMenuLayer : public CCLayer {
public:
    // A new autoreleased layer, or null.
    static BuildingMenuLayer* create();
};

class BuildingMenuLayerLoader
    : public UILoader<BuildingMenuLayer, CCLayerLoader, BuildingMenuLayerLoader> {};
