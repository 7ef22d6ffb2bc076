#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The information or upgrade panel of a building type, opened by the building menu under the
// type's own class name and layout. Stands in until the panels come: it keeps the building it
// was opened for and how often it was refreshed.
class BuildingPanel : public PopLayer {
public:
    static BuildingPanel* create() { return UIFactory::createInitialised<BuildingPanel>(); }

    void setBuildingId(int32_t id) { m_buildingId = id; }
    int32_t buildingId() const { return m_buildingId; }
    void refresh() { ++m_refreshes; }
    int refreshes() const { return m_refreshes; }

private:
    int32_t m_buildingId = -1;
    int m_refreshes = 0;
};

class BuildingPanelLoader : public UILoader<BuildingPanel, CCLayerLoader, BuildingPanelLoader> {};
