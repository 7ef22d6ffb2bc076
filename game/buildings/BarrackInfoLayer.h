#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

class BarrackInfoSoldierBtn;

// The panels of the barrack. The information panel shows its hit points and the six soldier
// heads, those below the unlocked count in colour; the upgrade panel shows its hit points now
// and next and the soldier the next level unlocks. Their layouts' nodes may be missing: each
// binds null then and is passed over.

class BarrackInfoLayer : public BuildingPanelBindings<BarrackInfoLayer> {
public:
    static constexpr int kHeadCount = 6;

    static BarrackInfoLayer* create();
    BarrackInfoLayer();

    // Rebuilds the six heads.
    void refreshSoldierHeads();
    // One head read from its layout; null when the layout yields none.
    BarrackInfoSoldierBtn* createSoldierButton();

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCNode* headRoot(int index) const {
        return index >= 0 && index < kHeadCount ? mHeadRoot[index] : nullptr;
    }

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    friend class LayoutBindings<BarrackInfoLayer>;
    template <class F>
    static void forEachMember(BarrackInfoLayer& p, F&& f) {
        BuildingPanel::forEachMember(p, f);
        for (int i = 0; i < kHeadCount; ++i)
            f(("mHeadRoot" + std::to_string(i)).c_str(), p.mHeadRoot[i], LayoutMember::kOptional);
    }

    // The holders of the heads of soldier types 0 to 5.
    CCNode* mHeadRoot[kHeadCount] = {};
};

class BarrackUpgradeLayer : public BuildingPanelBindings<BarrackUpgradeLayer> {
public:
    static BarrackUpgradeLayer* create();
    BarrackUpgradeLayer();

    // The block of the soldier the level unlocks (its type is the level less 1): hidden for a
    // type outside 0 to 5.
    void showNewSoldier(int32_t nextLevel);

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCNode* newSoldierBlock() const { return yxsm; }
    CCLabelBMFont* newSoldierLevelLabel() const { return mLevel; }

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    friend class LayoutBindings<BarrackUpgradeLayer>;
    template <class F>
    static void forEachMember(BarrackUpgradeLayer& p, F&& f) {
        BuildingPanel::forEachMember(p, f);
        f("yxsm", p.yxsm, LayoutMember::kOptional);
        f("mSoldierIcon", p.mSoldierIcon, LayoutMember::kOptional);
        f("mLevel", p.mLevel, LayoutMember::kOptional);
    }

    // The new soldier's block, its icon and its level.
    CCNode* yxsm = nullptr;
    CCSprite* mSoldierIcon = nullptr;
    CCLabelBMFont* mLevel = nullptr;
};

class BarrackInfoLayerLoader
    : public UILoader<BarrackInfoLayer, CCLayerLoader, BarrackInfoLayerLoader> {};
class BarrackUpgradeLayerLoader
    : public UILoader<BarrackUpgradeLayer, CCLayerLoader, BarrackUpgradeLayerLoader> {};
