/*
 * Defines five building panels that differ mainly in their building type, layout names and handler
 * names. Two shared bases do the drawing: one fills a single hit point bar for information, the
 * other a pair of values for an upgrade. The concrete classes only pass their configuration to a
 * base constructor, so a change to either fill method reaches every panel derived from it.
 */
#include "game/buildings/ResearchLabInfoLayer.h"

#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/ui/UIFactory.h"

namespace {

constexpr int16_t kWall = 8;
constexpr int16_t kResearchLab = 13;

}  // namespace

// Hit points are drawn in the gold bar and its mGold label, since these panels list no separate
// hit point nodes. The member pointer selects which column of the level's row is read.
void HitPointsInfoPanel::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setFullBar(kGoldBar, mGold, valueAt(entry, building.level, &BuildingLevelInfo::max_hp));
}

// Both upgrade panels share this list of node names, so only the type and the two handler names
// are parameters. A name added here applies to the lab and the wall alike.
HitPointsUpgradePanel::HitPointsUpgradePanel(int16_t type, const char* closeHandler,
                                             const char* upgradeHandler)
    : BuildingPanelBindings({{type},
                             {"mTitle", "mGold", "mGoldBG", "mDesc", "mCostTime", "mCostType",
                              "mCost", "mBtn", "mIcon", "mLobbyLevel"},
                             closeHandler,
                             upgradeHandler}) {}

void HitPointsUpgradePanel::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setColumnPair(kGoldBar, mGold, entry, building.level, &BuildingLevelInfo::max_hp);
}

// The handler names differ between layouts: the lab uses "onClickedClose", while the wall and
// workshop use "mOnClickedClose". The null last entry stands for the upgrade handler, which an
// information panel does not have.
ResearchLabInfoLayer::ResearchLabInfoLayer()
    : HitPointsInfoPanel(BuildingPanelShape{{kResearchLab},
                                            {"mTitle", "mGold", "mGoldBG", "mIcon", "mDesc"},
                                            "onClickedClose",
                                            nullptr}) {}
ResearchLabInfoLayer* ResearchLabInfoLayer::create() {
    return UIFactory::createInitialised<ResearchLabInfoLayer>();
}

WallInfoLayer::WallInfoLayer()
    : HitPointsInfoPanel(BuildingPanelShape{
          {kWall}, {"mTitle", "mGold", "mGoldBG", "mIcon", "mDesc"}, "mOnClickedClose", nullptr}) {}
WallInfoLayer* WallInfoLayer::create() {
    return UIFactory::createInitialised<WallInfoLayer>();
}

// The list leaves out "mIcon", unlike those of the other two information panels.
WorkShopInfoLayer::WorkShopInfoLayer()
    : HitPointsInfoPanel(BuildingPanelShape{{PlayerState::kWorkshop},
                                            {"mTitle", "mGold", "mGoldBG", "mDesc"},
                                            "mOnClickedClose",
                                            nullptr}) {}
WorkShopInfoLayer* WorkShopInfoLayer::create() {
    return UIFactory::createInitialised<WorkShopInfoLayer>();
}

ResearchLabUpgradeLayer::ResearchLabUpgradeLayer()
    : HitPointsUpgradePanel(kResearchLab, "onClickedClose", "onClickedUpgrade") {}
ResearchLabUpgradeLayer* ResearchLabUpgradeLayer::create() {
    return UIFactory::createInitialised<ResearchLabUpgradeLayer>();
}

WallUpgradeLayer::WallUpgradeLayer()
    : HitPointsUpgradePanel(kWall, "mOnClickedClose", "mOnClickedUpgrade") {}
WallUpgradeLayer* WallUpgradeLayer::create() {
    return UIFactory::createInitialised<WallUpgradeLayer>();
}
