#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanel.h"
#include "game/ui/UILoader.h"

// The altar's panels: hit points and the hero level cap that the altar's level allows, shown
// against the fixed top of 10. The cap's bar and label are "mHeroNumBG" and "mHeroNum" in the
// information layout, "mHeroBG" and "mHero" in the upgrade layout; both take the panel's third
// bar.
class AltarInfoLayer : public BuildingPanel {
public:
    // The top of the hero level cap that the panels show.
    static constexpr int32_t kCapTop = 10;

    static AltarInfoLayer* create();
    AltarInfoLayer();

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class AltarUpgradeLayer : public BuildingPanel {
public:
    static AltarUpgradeLayer* create();
    AltarUpgradeLayer();

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class AltarInfoLayerLoader : public UILoader<AltarInfoLayer, CCLayerLoader, AltarInfoLayerLoader> {
};
class AltarUpgradeLayerLoader
    : public UILoader<AltarUpgradeLayer, CCLayerLoader, AltarUpgradeLayerLoader> {};
