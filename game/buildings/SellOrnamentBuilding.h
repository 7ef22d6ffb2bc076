#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The box that sells an ornament ("layout/interface/placing.ccbi"). Stands in until the
// ornament panels come: it keeps the building it was opened for and sells nothing.
class SellOrnamentBuilding : public PopLayer {
public:
    static SellOrnamentBuilding* create() {
        return UIFactory::createInitialised<SellOrnamentBuilding>();
    }

    void setBuilding(int32_t id) { m_buildingId = id; }
    int32_t buildingId() const { return m_buildingId; }

private:
    int32_t m_buildingId = -1;
};

class SellOrnamentBuildingLoader
    : public UILoader<SellOrnamentBuilding, CCLayerLoader, SellOrnamentBuildingLoader> {};
