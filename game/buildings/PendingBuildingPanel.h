#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The information or upgrade panel of a building type whose own panel class has not come yet
// (the lobby, hero camp, sentry, altar and frozen throne), opened under
// that class's name and layout. Stands in until they come: it keeps the building it was opened
// for and how often it was refreshed.
class PendingBuildingPanel : public PopLayer {
public:
    static PendingBuildingPanel* create() {
        return UIFactory::createInitialised<PendingBuildingPanel>();
    }

    void setBuildingId(int32_t id) { m_buildingId = id; }
    int32_t buildingId() const { return m_buildingId; }
    void refresh() { ++m_refreshes; }
    int refreshes() const { return m_refreshes; }

private:
    int32_t m_buildingId = -1;
    int m_refreshes = 0;
};

class PendingBuildingPanelLoader
    : public UILoader<PendingBuildingPanel, CCLayerLoader, PendingBuildingPanelLoader> {};
