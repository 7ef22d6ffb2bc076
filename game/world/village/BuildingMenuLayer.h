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

    // The panel of its buttons (none in this stand-in), which the village hides while a
    // building is dragged, and the building they were laid out for (-1 none).
    CCNode* buttonPanel() const { return m_buttonPanel; }
    int32_t currentBuilding() const { return m_currentBuilding; }
    // Lays the buttons out for a building.
    void showFor(int32_t buildingId) { m_currentBuilding = buildingId; }

private:
    CCNode* m_buttonPanel = nullptr;
    int32_t m_currentBuilding = -1;
};

class BuildingMenuLayerLoader
    : public UILoader<BuildingMenuLayer, CCLayerLoader, BuildingMenuLayerLoader> {};
