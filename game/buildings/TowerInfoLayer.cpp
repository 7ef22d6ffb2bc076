/*
 * Fills the two defence tower panels, one for information and one for upgrading, on top of
 * BuildingPanelBindings. Each constructor hands the base the tower types, its layout's node names
 * and its handler names; each fill then writes the damage and hit points of one building from its
 * type's level table.
 */
#include "game/buildings/TowerInfoLayer.h"

#include <string>

#include "game/data/BuildingData.h"
#include "game/data/s_building_info.h"
#include "game/ui/UIFactory.h"

namespace {

const std::vector<int16_t> kTowerTypes = {12, 17, 18, 19, 20, 21, 22};

}  // namespace

TowerInfoLayer::TowerInfoLayer()
    : BuildingPanelBindings({kTowerTypes,
                             {"mTitle", "mIcon", "mGold", "mGoldBG", "mHP", "mHPBG", "mDesc"},
                             "onClickedClose",
                             nullptr}) {}

TowerInfoLayer* TowerInfoLayer::create() {
    return UIFactory::createInitialised<TowerInfoLayer>();
}

// The gold bar and gold label carry the damage here. A tower with damage 30 at its own level and
// 120 at the top level gives the bar 30 and 120, and the label reads 30.
void TowerInfoLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    const int32_t top = entry.levelCount();
    const int32_t damage = valueAt(entry, building.level, &BuildingLevelInfo::damage);
    setBar(kGoldBar, static_cast<float>(damage),
           static_cast<float>(valueAt(entry, top, &BuildingLevelInfo::damage)));
    setText(mGold, std::to_string(damage));
    const int32_t hp = valueAt(entry, building.level, &BuildingLevelInfo::max_hp);
    setBar(kHpBar, static_cast<float>(hp),
           static_cast<float>(valueAt(entry, top, &BuildingLevelInfo::max_hp)));
    setText(mHP, std::to_string(hp));
}

TowerUpgradeLayer::TowerUpgradeLayer()
    : BuildingPanelBindings({kTowerTypes,
                             {"mTitles", "mIcon", "mCostTime", "mGold", "mGoldBG", "mHPNum",
                              "mHPBG", "mDesc", "mCost", "mLobbyLevel", "mCostType", "mBtn"},
                             "onClickedClose",
                             "onClickedUpgrade"}) {}

TowerUpgradeLayer* TowerUpgradeLayer::create() {
    return UIFactory::createInitialised<TowerUpgradeLayer>();
}

// The gold bar again stands for damage. The level and the column go to setColumnPair as they are;
// no figure is read here.
void TowerUpgradeLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setColumnPair(kGoldBar, mGold, entry, building.level, &BuildingLevelInfo::damage);
    setColumnPair(kHpBar, mHP, entry, building.level, &BuildingLevelInfo::max_hp);
}
