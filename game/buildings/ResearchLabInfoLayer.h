#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

// The panels of the research lab, the wall and the workshop, whose one bar is their hit
// points: a full bar in the information panels, a pair against the top level in the upgrade
// panels. The workshop has no building picture and no upgrade panel.

class HitPointsInfoPanel : public BuildingPanelBindings<HitPointsInfoPanel> {
protected:
    using BuildingPanelBindings::BuildingPanelBindings;
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class HitPointsUpgradePanel : public BuildingPanelBindings<HitPointsUpgradePanel> {
protected:
    HitPointsUpgradePanel(int16_t type, const char* closeHandler, const char* upgradeHandler);
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class ResearchLabInfoLayer : public HitPointsInfoPanel {
public:
    static ResearchLabInfoLayer* create();
    ResearchLabInfoLayer();
};

class WallInfoLayer : public HitPointsInfoPanel {
public:
    static WallInfoLayer* create();
    WallInfoLayer();
};

class WorkShopInfoLayer : public HitPointsInfoPanel {
public:
    static WorkShopInfoLayer* create();
    WorkShopInfoLayer();
};

class ResearchLabUpgradeLayer : public HitPointsUpgradePanel {
public:
    static ResearchLabUpgradeLayer* create();
    ResearchLabUpgradeLayer();
};

class WallUpgradeLayer : public HitPointsUpgradePanel {
public:
    static WallUpgradeLayer* create();
    WallUpgradeLayer();
};

class ResearchLabInfoLayerLoader
    : public UILoader<ResearchLabInfoLayer, CCLayerLoader, ResearchLabInfoLayerLoader> {};
class WallInfoLayerLoader : public UILoader<WallInfoLayer, CCLayerLoader, WallInfoLayerLoader> {};
class WorkShopInfoLayerLoader
    : public UILoader<WorkShopInfoLayer, CCLayerLoader, WorkShopInfoLayerLoader> {};
class ResearchLabUpgradeLayerLoader
    : public UILoader<ResearchLabUpgradeLayer, CCLayerLoader, ResearchLabUpgradeLayerLoader> {};
class WallUpgradeLayerLoader
    : public UILoader<WallUpgradeLayer, CCLayerLoader, WallUpgradeLayerLoader> {};
