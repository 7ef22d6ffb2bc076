/*
 * Fills the barrack's two panels. The information panel shows the hit points and a row of soldier
 * heads, rebuilt at each fill, with the unlocked ones marked by the count in SoldierSlotState and
 * not by the building's level. The upgrade panel compares the hit points of this level and the
 * next and shows the soldier that the next level brings, on the rule that level n goes with
 * soldier type n - 1.
 */
#include "game/buildings/BarrackInfoLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCString.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/BarrackInfoSoldierBtn.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierSlotState.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

BarrackInfoLayer::BarrackInfoLayer()
    : BuildingPanelBindings({{PlayerState::kArmory},
                             {"mTitle", "mGold", "mGoldBG", "mIcon", "mDesc"},
                             "onClickedClose",
                             nullptr,
                             true}) {}

BarrackInfoLayer* BarrackInfoLayer::create() {
    return UIFactory::createInitialised<BarrackInfoLayer>();
}

void BarrackInfoLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setFullBar(kGoldBar, mGold, valueAt(entry, building.level, &BuildingLevelInfo::max_hp));
    refreshSoldierHeads();
}

// Clears every holder before adding, so that a repeated fill replaces the heads instead of
// stacking them.
void BarrackInfoLayer::refreshSoldierHeads() {
    for (CCNode* holder : mHeadRoot)
        if (holder) holder->removeAllChildrenWithCleanup(true);
    const int32_t unlocked = SoldierSlotState::instance()->unlockedCount();
    for (int32_t type = 0; type < kHeadCount; ++type) {
        BarrackInfoSoldierBtn* head = createSoldierButton();
        if (!head) continue;
        // Types unlock in order from 0: with 3 unlocked, types 0, 1 and 2 are passed as unlocked
        // and the rest as locked.
        head->setSoldier(type, type < unlocked);
        // Each head goes to the holder of its own type, so a holder that the layout lacks leaves a
        // gap and does not shift the others.
        if (mHeadRoot[type]) addChildAligned(mHeadRoot[type], head, 1, 1, CCPoint());
    }
}

BarrackInfoSoldierBtn* BarrackInfoLayer::createSoldierButton() {
    // The cast gives null both when the layout cannot be read and when its root is of another
    // class, so the one test below covers both. This panel is passed along as the layout's owner.
    auto* head = dynamic_cast<BarrackInfoSoldierBtn*>(
        readWithLoaders({{"BarrackInfoSoldierBtn", BarrackInfoSoldierBtnLoader::loader()}},
                        BarrackInfoSoldierBtn::kLayout, this, 0));
    if (!head)
        CCLog("BarrackInfoLayer: a head cannot be read from %s", BarrackInfoSoldierBtn::kLayout);
    return head;
}

BarrackUpgradeLayer::BarrackUpgradeLayer()
    : BuildingPanelBindings({{PlayerState::kArmory},
                             {"mTitle", "mGold", "mGoldBG", "mCostTime", "mCostType", "mCost",
                              "mBtn", "mIcon", "mLobbyLevel"},
                             "onClickedClose",
                             "onClickedUpgrade",
                             true}) {}

BarrackUpgradeLayer* BarrackUpgradeLayer::create() {
    return UIFactory::createInitialised<BarrackUpgradeLayer>();
}

// The level passed on is the one being bought, not the one the barrack has now.
void BarrackUpgradeLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setColumnPair(kGoldBar, mGold, entry, building.level, &BuildingLevelInfo::max_hp);
    showNewSoldier(building.level + 1);
}

void BarrackUpgradeLayer::showNewSoldier(int32_t nextLevel) {
    // Levels count from 1 and types from 0: a barrack at level 3 passes 4 here and shows type 3.
    // Once the next level goes past the last head, the type reaches kHeadCount and the block is
    // hidden.
    const int32_t type = nextLevel - 1;
    // A barrack below level 1 would name a negative type: no block then either.
    if (type < 0 || type >= BarrackInfoLayer::kHeadCount) {
        if (yxsm) yxsm->setVisible(false);
        return;
    }
    setText(mLevel, "1");
    // The picture is the row's base name with "1.png" added, in step with the level "1" written
    // above. A type without a row leaves the icon as it was.
    if (const SoldierInfo* row = SoldierData::instance()->find(type))
        UIHelpers::showFrame(mSoldierIcon, row->pic_name + "1.png");
    // Made visible explicitly, since an earlier fill may have hidden it.
    if (yxsm) yxsm->setVisible(true);
}
