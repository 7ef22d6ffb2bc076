#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanel.h"
#include "game/ui/UILoader.h"

// The panels of the soldier camp. The information panel shows this camp's own capacity and
// hit points as full bars and one head per soldier type the barracks unlocked (six at most);
// the upgrade panel shows capacity and hit points now and at the next level against the top.

class SoldierCampInfoLayer : public BuildingPanel {
public:
    static constexpr int kHeadCount = 6;

    static SoldierCampInfoLayer* create();
    SoldierCampInfoLayer();

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    // The holders of the heads of soldier types 0 to 5.
    CCNode* mHeadRoot[kHeadCount] = {};

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class SoldierCampUpgradeLayer : public BuildingPanel {
public:
    static SoldierCampUpgradeLayer* create();
    SoldierCampUpgradeLayer();

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class SoldierCampInfoLayerLoader
    : public UILoader<SoldierCampInfoLayer, CCLayerLoader, SoldierCampInfoLayerLoader> {};
class SoldierCampUpgradeLayerLoader
    : public UILoader<SoldierCampUpgradeLayer, CCLayerLoader, SoldierCampUpgradeLayerLoader> {};
