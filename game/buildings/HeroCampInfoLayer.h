#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

class CCScrollView;

// The hero camp's panels: how many heroes the camp holds at its level, how many heroes a battle
// takes at that level, and its hit points; the information panel also shows a strip of the
// heroes staying in the camp.
class HeroCampInfoLayer : public BuildingPanelBindings<HeroCampInfoLayer> {
public:
    // Width of a hero's head in the strip with the gap after it, and the strip's margin.
    static constexpr float kHeadPitch = 108;
    static constexpr float kStripMargin = 18;

    static HeroCampInfoLayer* create();
    HeroCampInfoLayer();

    // The heroes a camp of the level holds: 3, 5 and 7 at levels 1 to 3, none at any other.
    static int32_t heroCapacity(int32_t level);

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCScrollView* residentsView() const { return mSV; }

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    friend class LayoutBindings<HeroCampInfoLayer>;
    template <class F>
    static void forEachMember(HeroCampInfoLayer& p, F&& f) {
        BuildingPanel::forEachMember(p, f);
        f("mSV", p.mSV);
    }

    void showResidents();

    CCScrollView* mSV = nullptr;  // the resident heroes
};

class HeroCampUpgradeLayer : public BuildingPanelBindings<HeroCampUpgradeLayer> {
public:
    static HeroCampUpgradeLayer* create();
    HeroCampUpgradeLayer();

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class HeroCampInfoLayerLoader
    : public UILoader<HeroCampInfoLayer, CCLayerLoader, HeroCampInfoLayerLoader> {};
class HeroCampUpgradeLayerLoader
    : public UILoader<HeroCampUpgradeLayer, CCLayerLoader, HeroCampUpgradeLayerLoader> {};
