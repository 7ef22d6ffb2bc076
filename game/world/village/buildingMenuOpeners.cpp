/*
 * Opens building panels and popups from their layout files and hands each one what it is to show.
 * Info and upgrade panels are chosen by building type from a table and go through openPanel; the
 * other popups go through openUnder, except the lotteries, which openLottery reads itself because
 * they need the animation manager. Where an opener both sets a target and calls show(), the target
 * is set first. An opener whose popup cannot be made returns null, so callers must test the
 * result.
 */
#include "game/world/village/buildingMenuOpeners.h"

#include <string>

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCBAnimationManager.h"
#include "game/battle/BattleHeroLayer.h"
#include "game/battle/ChooseHeroLayer.h"
#include "game/buildings/AnimalInfoLayer.h"
#include "game/buildings/BuildingPanel.h"
#include "game/buildings/LobbyUpgradeSuccessLayer.h"
#include "game/buildings/SellOrnamentBuilding.h"
#include "game/foundation/hashName.h"
#include "game/heroes/BeyondGodMainLayer.h"
#include "game/heroes/HeroInfoLayer.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/SoldierUpgradeLayer.h"
#include "game/store/GambleLayer.h"
#include "game/store/NewGambleLayer.h"
#include "game/store/OpenTreasureLayer.h"
#include "game/store/ResGambleLayer.h"
#include "game/ui/openPopupAs.h"
#include "game/ui/readWithLoaders.h"
#include "game/world/village/OrnamentGoodsSelect.h"

namespace {

// Where the panels and function popups stand among the UI root's children.
constexpr int kPopupZ = 2;
// The dim behind the lotteries.
constexpr uint8_t kLotteryDim = 160;

// The layouts are bare file names, as openPanel puts the folder in front; a layout and the class
// beside it belong together.
struct PanelEntry {
    int32_t type;
    const char* infoLayout;
    const char* infoClass;
    const char* upgradeLayout;  // null: the type has no upgrade panel
    const char* upgradeClass;
};

// Types 12 and 17 to 22 share the tower layouts. Types 4 and 7 have no row, so neither panel opens
// for them. A type should have one row only, since the search stops at the first.
const PanelEntry kPanels[] = {
    {1, "dt.ccbi", "LobbyInfoLayer", "dtsj.ccbi", "LobbyUpgradeLayer"},
    {2, "jingkuang.ccbi", "GoldMineInfoLayer", "jingkuangsj.ccbi", "GoldMineUpgradeLayer"},
    {3, "jk.ccbi", "GoldStorageInfoLayer", "jksj.ccbi", "GoldStorageUpgradeLayer"},
    {5, "fmc.ccbi", "LoggingCampInfoLayer", "fmcsj.ccbi", "LoggingCampUpgradeLayer"},
    {6, "mc.ccbi", "LumberStorageInfoLayer", "mcsj.ccbi", "LumberStorageUpgradeLayer"},
    {8, "cq.ccbi", "WallInfoLayer", "cqsj.ccbi", "WallUpgradeLayer"},
    {9, "by.ccbi", "BarrackInfoLayer", "bysj_xg.ccbi", "BarrackUpgradeLayer"},
    {10, "sbyd.ccbi", "SoldierCampInfoLayer", "sbydsj.ccbi", "SoldierCampUpgradeLayer"},
    {11, "klf.ccbi", "WorkShopInfoLayer", nullptr, nullptr},
    {12, "jt.ccbi", "TowerInfoLayer", "jtsj.ccbi", "TowerUpgradeLayer"},
    {13, "yjzx.ccbi", "ResearchLabInfoLayer", "yjzxsj.ccbi", "ResearchLabUpgradeLayer"},
    {14, "yxyd_xg.ccbi", "HeroCampInfoLayer", "yxydsj.ccbi", "HeroCampUpgradeLayer"},
    {15, "lwt.ccbi", "SentryInfoLayer", nullptr, nullptr},
    {16, "yxjt_xg.ccbi", "AltarInfoLayer", "yxjtsj_xg.ccbi", "AltarUpgradeLayer"},
    {17, "jt.ccbi", "TowerInfoLayer", "jtsj.ccbi", "TowerUpgradeLayer"},
    {18, "jt.ccbi", "TowerInfoLayer", "jtsj.ccbi", "TowerUpgradeLayer"},
    {19, "jt.ccbi", "TowerInfoLayer", "jtsj.ccbi", "TowerUpgradeLayer"},
    {20, "jt.ccbi", "TowerInfoLayer", "jtsj.ccbi", "TowerUpgradeLayer"},
    {21, "jt.ccbi", "TowerInfoLayer", "jtsj.ccbi", "TowerUpgradeLayer"},
    {22, "jt.ccbi", "TowerInfoLayer", "jtsj.ccbi", "TowerUpgradeLayer"},
    {23, "bfwz.ccbi", "FrozenThroneInfoLayer", "bfwzsj.ccbi", "FrozeThroneUpgradeLayer"},
};

// The result points into the static table, so it stays valid and is not the caller's to free.
const PanelEntry* panelOf(int32_t type) {
    for (const PanelEntry& entry : kPanels)
        if (entry.type == type) return &entry;
    return nullptr;
}

// Logs the failure in one place, so the openers need only test for null. The popup is attached to
// the parent here but not shown; calling show() is left to the opener.
template <class Popup, class Loader>
Popup* openUnder(CCNode* parent, const char* layout, const char* className) {
    Popup* popup = openPopupAs<Popup, Loader>(layout, className, parent, kPopupZ);
    if (!popup) CCLog("building menu: %s cannot be opened from %s", className, layout);
    return popup;
}

BuildingPanel* openPanel(const char* layout, const char* className, int32_t buildingId) {
    // "dt.ccbi" becomes "layout/interface/dt.ccbi".
    const std::string path = std::string("layout/interface/") + layout;
    auto* panel =
        openUnder<BuildingPanel, BuildingPanelLoader>(getUIRoot(), path.c_str(), className);
    if (!panel) return nullptr;
    // The id must be set before refresh(), which takes no argument and so can only work from what
    // the panel already holds; show() comes last so that the panel appears filled.
    panel->setBuildingId(buildingId);
    panel->refresh();
    panel->show(PopLayer::kDefaultDim);
    return panel;
}

// A lottery read with its loader onto the UI root under its class
// name's tag, handed the reader's animation manager.
template <class Lottery, class Loader>
Lottery* openLottery(const char* layout, const char* className) {
    CCLayer* root = getUIRoot();
    if (!root) return nullptr;
    // A lottery that is already open is returned as it is, with the manager it has, instead of a
    // second one being stacked on it. The public openers still call start() or show() on it.
    if (auto* open = dynamic_cast<Lottery*>(findPopup(className, root))) return open;
    // Filled in by the reader through the pointer passed below.
    CCBAnimationManager* manager = nullptr;
    // The cast also turns a layout whose root is of another class into a null, which is then
    // logged like a failed read.
    auto* lottery = dynamic_cast<Lottery*>(
        readWithLoaders({{className, Loader::loader()}}, layout, nullptr, 0, &manager));
    if (!lottery) {
        CCLog("building menu: %s cannot be opened from %s", className, layout);
        return nullptr;
    }
    root->addChild(lottery, kPopupZ, static_cast<int>(hashName(className)));
    // Handed over after the add, so whatever a lottery runs while being added cannot use the
    // manager yet.
    lottery->setAnimationManager(manager);
    return lottery;
}

}  // namespace

// A type without a row gives null with no log line, unlike a layout that fails to open. The info
// layout needs no test, since each row has one.
BuildingPanel* openInfoPanelOf(int32_t type, int32_t buildingId) {
    const PanelEntry* entry = panelOf(type);
    return entry ? openPanel(entry->infoLayout, entry->infoClass, buildingId) : nullptr;
}

BuildingPanel* openUpgradePanelOf(int32_t type, int32_t buildingId) {
    const PanelEntry* entry = panelOf(type);
    // Types 11 and 15 have a row but no upgrade layout. They must be stopped here, because
    // openPanel appends the layout to a string and a null pointer is not valid there.
    if (!entry || !entry->upgradeLayout) return nullptr;
    return openPanel(entry->upgradeLayout, entry->upgradeClass, buildingId);
}

// Hands over the level and nothing more: neither refresh() nor show() is called here.
LobbyUpgradeSuccessLayer* openLobbyLevelPages(int32_t level) {
    auto* pages = openUnder<LobbyUpgradeSuccessLayer, LobbyUpgradeSuccessLayerLoader>(
        getUIRoot(), "layout/interface/hallupgrade.ccbi", "LobbyUpgradeSuccessLayer");
    if (pages) pages->setLevel(level);
    return pages;
}

// The caller chooses the parent, so the popup need not stand on the UI root. Hero and companion go
// in together through setHero, and show() is not called here.
HeroInfoLayer* showHeroInfo(CCNode* parent, int32_t heroId, CCNode* companion) {
    auto* info = openUnder<HeroInfoLayer, HeroInfoLayerLoader>(
        parent, "layout/interface/yxxx_xg.ccbi", "HeroInfoLayer");
    if (info) info->setHero(heroId, companion);
    return info;
}

AnimalInfoLayer* openAnimalInfo(int32_t animalId) {
    auto* info = openUnder<AnimalInfoLayer, AnimalInfoLayerLoader>(
        getUIRoot(), "layout/interface/bljm.ccbi", "AnimalInfoLayer");
    if (!info) return nullptr;
    // The same order as in openPanel: id, refresh, show.
    info->setAnimalId(animalId);
    info->refresh();
    info->show(PopLayer::kDefaultDim);
    return info;
}

BattleHeroLayer* openBattleHeroLayer(CCNode* parent, int32_t mode) {
    auto* heroes = openUnder<BattleHeroLayer, BattleHeroLayerLoader>(
        parent, "layout/interface/czyx_xg.ccbi", "BattleHeroLayer");
    // Only mode 1 fills and shows the popup. With any other mode it is returned attached to the
    // parent, but neither refreshed nor shown by this function.
    if (heroes && mode == 1) {
        heroes->refresh();
        heroes->show(PopLayer::kDefaultDim);
    }
    return heroes;
}

SoldierUpgradeLayer* openSoldierUpgrade(CCNode* parent, int32_t labId) {
    auto* research = openUnder<SoldierUpgradeLayer, SoldierUpgradeLayerLoader>(
        parent, "layout/interface/sbsx_01.ccbi", "SoldierUpgradeLayer");
    if (!research) return nullptr;
    // The lab is passed before show(), so the popup knows its subject when it appears.
    research->showFor(labId);
    research->show(PopLayer::kDefaultDim);
    return research;
}

// Needs no target, so the popup is shown as soon as it is opened.
HeroUpStarMainLayer* openHeroUpStarMain() {
    auto* list = openUnder<HeroUpStarMainLayer, HeroUpStarMainLayerLoader>(
        getUIRoot(), "layout/interface/yxsx_01_xg.ccbi", "HeroUpStarMainLayer");
    if (list) list->show(PopLayer::kDefaultDim);
    return list;
}

BeyondGodMainLayer* openBeyondGodMain(CCNode* parent) {
    auto* list = openUnder<BeyondGodMainLayer, BeyondGodMainLayerLoader>(
        parent, "layout/interface/yxcs_01.ccbi", "BeyondGodMainLayer");
    if (list) list->show(PopLayer::kDefaultDim);
    return list;
}

// Begins with start(), without the lottery dim that the two openers below pass to show().
GambleLayer* openGambleLayer() {
    auto* lottery = openLottery<GambleLayer, GambleLayerLoader>(
        "layout/interface/takeoutaward_01.ccbi", "GambleLayer");
    if (lottery) lottery->start();
    return lottery;
}

ResGambleLayer* openResGamble() {
    auto* lottery = openLottery<ResGambleLayer, ResGambleLayerLoader>(
        "layout/interface/resraffle_01.ccbi", "ResGambleLayer");
    if (lottery) lottery->show(kLotteryDim);
    return lottery;
}

NewGambleLayer* openNewGamble() {
    auto* lottery = openLottery<NewGambleLayer, NewGambleLayerLoader>(
        "layout/interface/exhaust.ccbi", "NewGambleLayer");
    if (lottery) lottery->show(kLotteryDim);
    return lottery;
}

ChooseHeroLayer* openChooseHero(int32_t buildingId, int32_t mode) {
    auto* choice = openUnder<ChooseHeroLayer, ChooseHeroLayerLoader>(
        getUIRoot(), "layout/interface/xzyx_xg.ccbi", "ChooseHeroLayer");
    if (!choice) return nullptr;
    // Building and mode are set together before showing, so the choice never appears without its
    // target.
    choice->setTarget(buildingId, mode);
    choice->show(PopLayer::kDefaultDim);
    return choice;
}

OpenTreasureLayer* openOpenTreasure(int32_t chestId, int32_t kind) {
    auto* offer = openUnder<OpenTreasureLayer, OpenTreasureLayerLoader>(
        getUIRoot(), "layout/interface/storehouse.ccbi", "OpenTreasureLayer");
    if (!offer) return nullptr;
    // The chest and its kind must be known before the offer is shown.
    offer->setChest(chestId, kind);
    offer->show(PopLayer::kDefaultDim);
    return offer;
}

// The building's id goes in as setChoice's goodsId and the type as its kind, so goodsId() on the
// returned popup gives the building's id. The popup is not shown here.
OrnamentGoodsSelect* openOrnamentChange(int32_t buildingId, int32_t type) {
    auto* grid = openUnder<OrnamentGoodsSelect, OrnamentGoodsSelectLoader>(
        getUIRoot(), "layout/interface/switch.ccbi", "OrnamentGoodsSelect");
    // The change flag: the choice changes the placed ornament.
    if (grid) grid->setChoice(buildingId, type, 1);
    return grid;
}

SellOrnamentBuilding* openSellOrnament(int32_t buildingId) {
    auto* box = openUnder<SellOrnamentBuilding, SellOrnamentBuildingLoader>(
        getUIRoot(), "layout/interface/placing.ccbi", "SellOrnamentBuilding");
    if (!box) return nullptr;
    box->setBuilding(buildingId);
    box->show(PopLayer::kDefaultDim);
    return box;
}
