#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

// The panels of the defence towers (types 12 and 17 to 22): damage and hit points, each
// against the value of the type's top level. The upgrade panel's title node is "mTitles" and
// its hit points label "mHPNum".
class TowerInfoLayer : public BuildingPanelBindings<TowerInfoLayer> {
public:
    static TowerInfoLayer* create();
    TowerInfoLayer();

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class TowerUpgradeLayer : public BuildingPanelBindings<TowerUpgradeLayer> {
public:
    static TowerUpgradeLayer* create();
    TowerUpgradeLayer();

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class TowerInfoLayerLoader : public UILoader<TowerInfoLayer, CCLayerLoader, TowerInfoLayerLoader> {
};
class TowerUpgradeLayerLoader
    : public UILoader<TowerUpgradeLayer, CCLayerLoader, TowerUpgradeLayerLoader> {};
