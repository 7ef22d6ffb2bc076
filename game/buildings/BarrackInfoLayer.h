#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanel.h"
#include "game/ui/UILoader.h"

class BarrackInfoSoldierBtn;

// The panels of the barrack. The information panel shows its hit points and the six soldier
// heads, those below the unlocked count in colour; the upgrade panel shows its hit points now
// and next and the soldier the next level unlocks. Their layouts' nodes may be missing: each
// binds null then and is passed over.

class BarrackInfoLayer : public BuildingPanel {
public:
    static constexpr int kHeadCount = 6;

    static BarrackInfoLayer* create();
    BarrackInfoLayer();

    // Rebuilds the six heads.
    void refreshSoldierHeads();
    // One head read from its layout; null when the layout yields none.
    BarrackInfoSoldierBtn* createSoldierButton();

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    // The holders of the heads of soldier types 0 to 5.
    CCNode* mHeadRoot[kHeadCount] = {};

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class BarrackUpgradeLayer : public BuildingPanel {
public:
    static BarrackUpgradeLayer* create();
    BarrackUpgradeLayer();

    // The block of the soldier the level unlocks (its type is the level less 1): hidden for a
    // type outside 0 to 5.
    void showNewSoldier(int32_t nextLevel);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    // The new soldier's block, its icon and its level.
    CCNode* yxsm = nullptr;
    CCSprite* mSoldierIcon = nullptr;
    CCLabelBMFont* mLevel = nullptr;

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class BarrackInfoLayerLoader
    : public UILoader<BarrackInfoLayer, CCLayerLoader, BarrackInfoLayerLoader> {};
class BarrackUpgradeLayerLoader
    : public UILoader<BarrackUpgradeLayer, CCLayerLoader, BarrackUpgradeLayerLoader> {};
