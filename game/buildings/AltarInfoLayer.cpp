/*
 * Fills the altar's two panels from the building's level and its type's level table. The
 * constructors name the building type, the layout nodes and the button handlers that the base
 * class binds; each fill then sets the hit point bar and the hero cap bar. Both caps come from
 * HeroManager::heroLevelCap, not from the level table.
 */
#include "game/buildings/AltarInfoLayer.h"

#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/BuildingData.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/s_building_info.h"
#include "game/ui/UIFactory.h"

// No upgrade handler is named here, hence the null; AltarUpgradeLayer names one.
AltarInfoLayer::AltarInfoLayer()
    : BuildingPanelBindings({{PlayerState::kAltar},
                             {"mTitle", "mGold", "mGoldBG", "mIcon", "mDesc"},
                             "mOnClickedClose",
                             nullptr}) {}

AltarInfoLayer* AltarInfoLayer::create() {
    return UIFactory::createInitialised<AltarInfoLayer>();
}

void AltarInfoLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setFullBar(kGoldBar, mGold, valueAt(entry, building.level, &BuildingLevelInfo::max_hp));
    const int32_t cap = HeroManager::heroLevelCap(building.level);
    // The bar runs against kCapTop, whatever the altar's level: a cap of 4 is drawn as 4 out of
    // 10.
    setBar(kGeneBar, static_cast<float>(cap), static_cast<float>(kCapTop));
    setText(mGene, ofText(cap, kCapTop));
}

AltarUpgradeLayer::AltarUpgradeLayer()
    : BuildingPanelBindings({{PlayerState::kAltar},
                             {"mTitle", "mGold", "mGoldBG", "mDesc", "mCostTime", "mCostType",
                              "mCost", "mBtn", "mIcon", "mLobbyLevel"},
                             "mOnClickedClose",
                             "mOnClickedUpgrade"}) {}

AltarUpgradeLayer* AltarUpgradeLayer::create() {
    return UIFactory::createInitialised<AltarUpgradeLayer>();
}

void AltarUpgradeLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setColumnPair(kGoldBar, mGold, entry, building.level, &BuildingLevelInfo::max_hp);
    const int32_t top = entry.levelCount();
    // The scale here is the cap at the table's last level instead of kCapTop. At level 3 of 8 the
    // pair is the caps of levels 3 and 4, against the cap of level 8.
    setPair(kGeneBar, mGene, HeroManager::heroLevelCap(building.level),
            HeroManager::heroLevelCap(building.level + 1), HeroManager::heroLevelCap(top));
}
