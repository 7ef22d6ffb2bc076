#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanel.h"
#include "game/ui/UILoader.h"

class CCScrollView;

// The hero camp's panels: how many heroes the camp holds at its level, how many heroes a battle
// takes at that level, and its hit points; the information panel also shows a strip of the
// heroes staying in the camp.
class HeroCampInfoLayer : public BuildingPanel {
public:
    // Width of a hero's head in the strip with the gap after it, and the strip's margin.
    static constexpr float kHeadPitch = 108;
    static constexpr float kStripMargin = 18;

    static HeroCampInfoLayer* create();
    HeroCampInfoLayer();

    // The heroes a camp of the level holds: 3, 5 and 7 at levels 1 to 3, none at any other.
    static int32_t heroCapacity(int32_t level);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCScrollView* mSV = nullptr;  // the resident heroes

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    void showResidents();
};

class HeroCampUpgradeLayer : public BuildingPanel {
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
