#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

// The altar's panels: hit points and the hero level cap that the altar's level allows, shown
// against the fixed top of 10. The cap's bar and label are "mHeroNumBG" and "mHeroNum" in the
// information layout, "mHeroBG" and "mHero" in the upgrade layout; both take the panel's third
// bar.
class AltarInfoLayer : public BuildingPanelBindings<AltarInfoLayer> {
public:
    // The top of the hero level cap that the panels show.
    static constexpr int32_t kCapTop = 10;

    static AltarInfoLayer* create();
    AltarInfoLayer();

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    friend class LayoutBindings<AltarInfoLayer>;
    template <class F>
    static void forEachMember(AltarInfoLayer& p, F&& f) {
        BuildingPanel::forEachMember(p, f);
        f("mHeroNum", p.mGene);
        f("mHeroNumBG", p.mGeneBG);
    }
};

class AltarUpgradeLayer : public BuildingPanelBindings<AltarUpgradeLayer> {
public:
    static AltarUpgradeLayer* create();
    AltarUpgradeLayer();

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    friend class LayoutBindings<AltarUpgradeLayer>;
    template <class F>
    static void forEachMember(AltarUpgradeLayer& p, F&& f) {
        BuildingPanel::forEachMember(p, f);
        f("mHero", p.mGene);
        f("mHeroBG", p.mGeneBG);
    }
};

class AltarInfoLayerLoader : public UILoader<AltarInfoLayer, CCLayerLoader, AltarInfoLayerLoader> {
};
class AltarUpgradeLayerLoader
    : public UILoader<AltarUpgradeLayer, CCLayerLoader, AltarUpgradeLayerLoader> {};
