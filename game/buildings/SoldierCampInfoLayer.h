#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

// The panels of the soldier camp. The information panel shows this camp's own capacity and
// hit points as full bars and one head per soldier type the barracks unlocked (six at most);
// the upgrade panel shows capacity and hit points now and at the next level against the top.

class SoldierCampInfoLayer : public BuildingPanelBindings<SoldierCampInfoLayer> {
public:
    static constexpr int kHeadCount = 6;

    static SoldierCampInfoLayer* create();
    SoldierCampInfoLayer();

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCNode* headRoot(int index) const {
        return index >= 0 && index < kHeadCount ? mHeadRoot[index] : nullptr;
    }

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    friend class LayoutBindings<SoldierCampInfoLayer>;
    template <class F>
    static void forEachMember(SoldierCampInfoLayer& p, F&& f) {
        BuildingPanel::forEachMember(p, f);
        for (int i = 0; i < kHeadCount; ++i)
            f(("mHeadRoot" + std::to_string(i)).c_str(), p.mHeadRoot[i]);
    }

    // The holders of the heads of soldier types 0 to 5.
    CCNode* mHeadRoot[kHeadCount] = {};
};

class SoldierCampUpgradeLayer : public BuildingPanelBindings<SoldierCampUpgradeLayer> {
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
