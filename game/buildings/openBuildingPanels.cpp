/*
 * Opens the building panels by building type and the related popups by a function each. For a
 * type, kPanels gives the layout file, the class name and an opener; the opener gets the panel,
 * hands it the building, refreshes it and shows it if it is still open. The retains taken here are
 * matched by releases, so callers receive a borrowed pointer and must retain it themselves to keep
 * it.
 */
#include "game/buildings/openBuildingPanels.h"

#include <string>

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "game/buildings/AltarInfoLayer.h"
#include "game/buildings/AnimalInfoLayer.h"
#include "game/buildings/BarrackInfoLayer.h"
#include "game/buildings/FrozenThroneInfoLayer.h"
#include "game/buildings/GoldMineInfoLayer.h"
#include "game/buildings/HeroCampInfoLayer.h"
#include "game/buildings/LobbyInfoLayer.h"
#include "game/buildings/LobbyUpgradeLayer.h"
#include "game/buildings/LobbyUpgradeSuccessLayer.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/buildings/ResearchLabInfoLayer.h"
#include "game/buildings/SellOrnamentBuilding.h"
#include "game/buildings/SentryInfoLayer.h"
#include "game/buildings/SoldierCampInfoLayer.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/buildings/TowerInfoLayer.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupAs.h"

namespace {

// Where the panels and function popups stand among the UI root's children.
constexpr int kPanelZ = 2;

// Popup and className must name the same class, as they do in each use here; the compiler does not
// tie the string to the type.
template <class Popup, class Loader>
Popup* openUnder(CCNode* parent, const char* layout, const char* className) {
    return openPopupAsOrLog<Popup, Loader>(layout, className, parent, kPanelZ);
}

// The panel of the class open under the UI root or read from its layout, filled for the
// building and shown; null when it cannot be opened or its refresh closed it.
template <class Panel, class Loader>
PopLayer* openPanel(const char* layout, const char* className, int32_t buildingId) {
    // The table holds bare file names, so "jt.ccbi" becomes "layout/interface/jt.ccbi". The string
    // has to stay alive while its c_str() is in use, hence the local.
    const std::string path = std::string("layout/interface/") + layout;
    auto* panel = openUnder<Panel, Loader>(getUIRoot(), path.c_str(), className);
    if (!panel) return nullptr;
    // A refresh that finds nothing to show closes the panel, which may free a reused one.
    panel->retain();
    // The id goes in before the refresh, which needs to know the building it shows.
    panel->setBuildingId(buildingId);
    panel->refresh();
    // A panel that closed itself has no parent any more. The reference taken above keeps the
    // object valid for this test even if the close dropped the last other one.
    const bool open = panel->getParent() != nullptr;
    if (open) panel->show(PopLayer::kDefaultDim);
    // From here an open panel lives by its parent's reference. After a close the pointer may
    // dangle, so it is not used again and the caller gets null.
    panel->release();
    return open ? panel : nullptr;
}

using PanelOpener = PopLayer* (*)(const char* layout, const char* className, int32_t buildingId);

// Names the openPanel instance for a panel and its loader. The instances share one signature,
// which lets the rows of a plain table hold them as function pointers.
template <class Panel, class Loader>
constexpr PanelOpener opener = &openPanel<Panel, Loader>;

// The two panels of one building type. The three upgrade fields are set together or null together,
// so testing upgradeLayout also covers openUpgrade.
struct PanelEntry {
    int32_t type;
    const char* infoLayout;
    const char* infoClass;
    PanelOpener openInfo;
    const char* upgradeLayout;  // null: the type has no upgrade panel
    const char* upgradeClass;
    PanelOpener openUpgrade;
};

// Shared by the rows of types 12 and 17 to 22, the same types that kTowerTypes lists in
// TowerInfoLayer.cpp.
constexpr PanelOpener kTowerInfo = opener<TowerInfoLayer, TowerInfoLayerLoader>;
constexpr PanelOpener kTowerUpgrade = opener<TowerUpgradeLayer, TowerUpgradeLayerLoader>;

// Rows are found by type, so their order is free as long as a type appears once. Types 4 and 7
// have no row and open nothing; types 11 and 15 have an information panel only. Within a row, the
// layout, class name and opener must belong to the same panel, since openPanel takes all three on
// trust.
const PanelEntry kPanels[] = {
    {1, "dt.ccbi", "LobbyInfoLayer", opener<LobbyInfoLayer, LobbyInfoLayerLoader>, "dtsj.ccbi",
     "LobbyUpgradeLayer", opener<LobbyUpgradeLayer, LobbyUpgradeLayerLoader>},
    {2, "jingkuang.ccbi", "GoldMineInfoLayer", opener<GoldMineInfoLayer, GoldMineInfoLayerLoader>,
     "jingkuangsj.ccbi", "GoldMineUpgradeLayer",
     opener<GoldMineUpgradeLayer, GoldMineUpgradeLayerLoader>},
    {3, "jk.ccbi", "GoldStorageInfoLayer", opener<GoldStorageInfoLayer, GoldStorageInfoLayerLoader>,
     "jksj.ccbi", "GoldStorageUpgradeLayer",
     opener<GoldStorageUpgradeLayer, GoldStorageUpgradeLayerLoader>},
    {5, "fmc.ccbi", "LoggingCampInfoLayer",
     opener<LoggingCampInfoLayer, LoggingCampInfoLayerLoader>, "fmcsj.ccbi",
     "LoggingCampUpgradeLayer", opener<LoggingCampUpgradeLayer, LoggingCampUpgradeLayerLoader>},
    {6, "mc.ccbi", "LumberStorageInfoLayer",
     opener<LumberStorageInfoLayer, LumberStorageInfoLayerLoader>, "mcsj.ccbi",
     "LumberStorageUpgradeLayer",
     opener<LumberStorageUpgradeLayer, LumberStorageUpgradeLayerLoader>},
    {8, "cq.ccbi", "WallInfoLayer", opener<WallInfoLayer, WallInfoLayerLoader>, "cqsj.ccbi",
     "WallUpgradeLayer", opener<WallUpgradeLayer, WallUpgradeLayerLoader>},
    {9, "by.ccbi", "BarrackInfoLayer", opener<BarrackInfoLayer, BarrackInfoLayerLoader>,
     "bysj_xg.ccbi", "BarrackUpgradeLayer", opener<BarrackUpgradeLayer, BarrackUpgradeLayerLoader>},
    {10, "sbyd.ccbi", "SoldierCampInfoLayer",
     opener<SoldierCampInfoLayer, SoldierCampInfoLayerLoader>, "sbydsj.ccbi",
     "SoldierCampUpgradeLayer", opener<SoldierCampUpgradeLayer, SoldierCampUpgradeLayerLoader>},
    {11, "klf.ccbi", "WorkShopInfoLayer", opener<WorkShopInfoLayer, WorkShopInfoLayerLoader>,
     nullptr, nullptr, nullptr},
    {12, "jt.ccbi", "TowerInfoLayer", kTowerInfo, "jtsj.ccbi", "TowerUpgradeLayer", kTowerUpgrade},
    {13, "yjzx.ccbi", "ResearchLabInfoLayer",
     opener<ResearchLabInfoLayer, ResearchLabInfoLayerLoader>, "yjzxsj.ccbi",
     "ResearchLabUpgradeLayer", opener<ResearchLabUpgradeLayer, ResearchLabUpgradeLayerLoader>},
    {14, "yxyd_xg.ccbi", "HeroCampInfoLayer", opener<HeroCampInfoLayer, HeroCampInfoLayerLoader>,
     "yxydsj.ccbi", "HeroCampUpgradeLayer",
     opener<HeroCampUpgradeLayer, HeroCampUpgradeLayerLoader>},
    {15, "lwt.ccbi", "SentryInfoLayer", opener<SentryInfoLayer, SentryInfoLayerLoader>, nullptr,
     nullptr, nullptr},
    {16, "yxjt_xg.ccbi", "AltarInfoLayer", opener<AltarInfoLayer, AltarInfoLayerLoader>,
     "yxjtsj_xg.ccbi", "AltarUpgradeLayer", opener<AltarUpgradeLayer, AltarUpgradeLayerLoader>},
    {17, "jt.ccbi", "TowerInfoLayer", kTowerInfo, "jtsj.ccbi", "TowerUpgradeLayer", kTowerUpgrade},
    {18, "jt.ccbi", "TowerInfoLayer", kTowerInfo, "jtsj.ccbi", "TowerUpgradeLayer", kTowerUpgrade},
    {19, "jt.ccbi", "TowerInfoLayer", kTowerInfo, "jtsj.ccbi", "TowerUpgradeLayer", kTowerUpgrade},
    {20, "jt.ccbi", "TowerInfoLayer", kTowerInfo, "jtsj.ccbi", "TowerUpgradeLayer", kTowerUpgrade},
    {21, "jt.ccbi", "TowerInfoLayer", kTowerInfo, "jtsj.ccbi", "TowerUpgradeLayer", kTowerUpgrade},
    {22, "jt.ccbi", "TowerInfoLayer", kTowerInfo, "jtsj.ccbi", "TowerUpgradeLayer", kTowerUpgrade},
    {23, "bfwz.ccbi", "FrozenThroneInfoLayer",
     opener<FrozenThroneInfoLayer, FrozenThroneInfoLayerLoader>, "bfwzsj.ccbi",
     "FrozeThroneUpgradeLayer", opener<FrozeThroneUpgradeLayer, FrozeThroneUpgradeLayerLoader>},
};

// Scans from the top, so the first row of a type would win over a second. The pointer refers to
// the static table and stays valid; null means the type has no panels.
const PanelEntry* panelOf(int32_t type) {
    for (const PanelEntry& entry : kPanels)
        if (entry.type == type) return &entry;
    return nullptr;
}

}  // namespace

// A type without a row, such as 4, answers null before a layout is read.
PopLayer* openInfoPanelOf(int32_t type, int32_t buildingId) {
    const PanelEntry* entry = panelOf(type);
    return entry ? entry->openInfo(entry->infoLayout, entry->infoClass, buildingId) : nullptr;
}

PopLayer* openUpgradePanelOf(int32_t type, int32_t buildingId) {
    const PanelEntry* entry = panelOf(type);
    // The layout is tested before the call because a row without an upgrade panel has a null
    // function pointer too. Type 11 stops here, while type 12 goes on to "jtsj.ccbi".
    if (!entry || !entry->upgradeLayout) return nullptr;
    return entry->openUpgrade(entry->upgradeLayout, entry->upgradeClass, buildingId);
}

LobbyUpgradeSuccessLayer* openLobbyLevelPages(CCObject* owner, int32_t level) {
    // The cast gives null when nothing was opened and also when the popup is of another class, so
    // the level text is written only to real pages.
    auto* pages = dynamic_cast<LobbyUpgradeSuccessLayer*>(openPopup(
        "layout/interface/hallupgrade.ccbi", "LobbyUpgradeSuccessLayer",
        LobbyUpgradeSuccessLayerLoader::loader(), owner, getUIRoot(), 1, 1, 1, kPanelZ, 0));
    if (pages) pages->setLevelText(level);
    return pages;
}

// Follows the steps of openPanel with an animal id in place of the building id, and needs the same
// retain around the refresh.
AnimalInfoLayer* openAnimalInfo(int32_t animalId) {
    auto* info = openUnder<AnimalInfoLayer, AnimalInfoLayerLoader>(
        getUIRoot(), "layout/interface/bljm.ccbi", "AnimalInfoLayer");
    if (!info) return nullptr;
    // A refresh that finds nothing to show closes the popup, which may free a reused one.
    info->retain();
    info->setAnimalId(animalId);
    info->refresh();
    const bool open = info->getParent() != nullptr;
    if (open) info->show(PopLayer::kDefaultDim);
    info->release();
    return open ? info : nullptr;
}

// This panel goes under the parent the caller gives, not the UI root. There is no separate refresh
// and show here, as showFor does both.
SoldierUpgradeLayer* openSoldierUpgrade(CCNode* parent, int32_t labId) {
    auto* research = openUnder<SoldierUpgradeLayer, SoldierUpgradeLayerLoader>(
        parent, SoldierUpgradeLayer::kLayout, "SoldierUpgradeLayer");
    if (research) research->showFor(labId);
    return research;
}

OrnamentGoodsSelect* openOrnamentChange(int32_t buildingId, int32_t type) {
    // The change flag: the choice changes the placed ornament.
    return OrnamentGoodsSelect::open(getUIRoot(), buildingId, type, 1);
}

SellOrnamentBuilding* openSellOrnament(int32_t buildingId) {
    auto* box = openUnder<SellOrnamentBuilding, SellOrnamentBuildingLoader>(
        getUIRoot(), "layout/interface/placing.ccbi", "SellOrnamentBuilding");
    // The box may open and still refuse the building; the caller then gets null, just as when it
    // could not be opened.
    return box && box->setBuilding(buildingId) ? box : nullptr;
}
