// What the building menu shows for the selected object, and what its buttons do.
#include <algorithm>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/AnimalData.h"
#include "game/data/BuildingData.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/CombatUnitData.h"
#include "game/data/Cost.h"
#include "game/data/GroundItemData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/OrnamentData.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/StringTable.h"
#include "game/data/TreasureManager.h"
#include "game/data/finishNowDiamonds.h"
#include "game/data/levelCaption.h"
#include "game/sim/cc_game.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameView.h"
#include "game/village/menuButtonParts.h"

namespace {

constexpr int16_t kWall = 8;
constexpr int16_t kHeroCamp = 14;
constexpr int16_t kFrozenThrone = 23;
// Offered for sale only: listBuilding gives this kind no change button.
constexpr int16_t kSellOnlyOrnament = 102;
// Lobbies of these levels show the pages of their level in place of the information panel.
constexpr int32_t kFirstPagedLobbyLevel = 4;
// Inclusive: openInfoPanel still shows the pages at level 9.
constexpr int32_t kLastPagedLobbyLevel = 9;

void openLottery(ScreenOpeners::Lottery lottery) {
    openScreen(screenOpeners().openLottery, "lottery", lottery);
}

// The function kind of a building type; false for a type without function button.
bool functionKindOf(int16_t type, int& kind) {
    // The return value, not the kind, tells whether a type has a function button. Type 4 is listed
    // with the kind -1 and returns true, while type 8 is absent and returns false with kind
    // untouched.
    static const struct {
        int16_t type;
        int kind;
    } kKinds[] = {{2, 0}, {4, -1}, {5, 2}, {7, 7}, {13, 6}, {14, 8}, {15, 9}, {16, 10}, {23, 14}};
    for (const auto& entry : kKinds)
        if (entry.type == type) {
            kind = entry.kind;
            return true;
        }
    return false;
}

// The icon of a cost by its resource type; "" for a type without one.
std::string costIcon(int32_t type) {
    switch (type) {
        case ResourceMgr::kGold: return "layout/layoutpic/c_jinbi4.png";
        case ResourceMgr::kWood: return "layout/layoutpic/c_mutou4.png";
        case ResourceMgr::kMeat: return "layout/layoutpic/c_roupai3.png";
        default: return "";
    }
}

// "Lobby(Level 5)": the name and the caption of a level.
std::string levelTitle(const std::string& name, const std::string& caption) {
    return name + "(" + caption + ")";
}

// A cost on an upgrade-content button: the number, white or red, and its resource's icon.
void showCost(CCControlButton* button, int32_t type, int32_t cost, bool affordable) {
    // The menu's buttons are reused for one selection after another, so the number and its colour
    // are written anew each time.
    setMenuButtonText(button, BuildingMenuLayer::kTextTag, std::to_string(cost).c_str());
    setMenuButtonColour(button, BuildingMenuLayer::kTextTag, affordable);
    const std::string icon = costIcon(type);
    // A resource without an icon leaves the button's present picture in place.
    if (!icon.empty()) setMenuButtonIcon(button, BuildingMenuLayer::kIconTag, icon);
}

}  // namespace

// Rebuilds the menu from nothing for the current selection: the buttons are cleared, a list is
// collected in the order of display, and layoutButtons places it. Treasures and heroes are looked
// up by id, but the building, animal and ground item branches read m_selectedId, so the caller
// must pass the id that is selected.
void BuildingMenuLayer::showFor(int32_t id) {
    // This refreshes a menu that is already visible; it does not open one.
    if (!isVisible() || !mContainer) return;
    clearButtons();
    mTitle->setVisible(false);
    std::vector<CCControlButton*> list;
    if (m_selectedKind == kBuilding) {
        listBuilding(list);
    } else if (m_selectedKind == kAnimal) {
        // False stops before layoutButtons, so the menu stays as clearButtons left it. True with
        // an empty list still runs the layout.
        if (!listAnimal(list)) return;
    } else if (m_selectedKind == kGroundItem) {
        if (!listGroundItem(list)) return;
    } else if (m_selectedKind == kTreasure) {
        // A treasure has no buttons. Selecting it already asks for its opening, and the layout
        // then runs on an empty list.
        TreasureManager::instance()->requestOpen(id);
    } else if (m_selectedKind == kHero) {
        const HeroInfo* row = HeroData::instance()->find(id);
        // Both lookups must succeed: HeroManager must hold the hero, and the table row supplies
        // the name.
        if (HeroManager::instance()->findHero(id) && row) {
            mTitle->setString(row->name.c_str());
            mTitle->setVisible(true);
            list.push_back(m_buttons[kInfo]);
        } else {
            CCLog("BuildingMenuLayer: hero %d is unknown; no menu", id);
        }
    }
    layoutButtons(list);
}

// Sets the title, then chooses the buttons by the first case that fits: level 0, ornaments, the
// throne, and last the ordinary buildings. The special cases return early, so their order matters.
// A building that is not found leaves the list empty.
void BuildingMenuLayer::listBuilding(std::vector<CCControlButton*>& list) {
    PlayerState* state = PlayerState::instance();
    const uint32_t id = static_cast<uint32_t>(m_selectedId);
    const s_building_info* b = state->findBuilding(id);
    if (!b) return;
    BuildingData* table = BuildingData::instance();
    const BuildingTypeInfo* type = table->find(b->kind);
    if (!type) {
        // Only the title depends on the table row; the buttons below are still listed without it.
        CCLog("BuildingMenuLayer: building kind %d has no table entry; no title", b->kind);
    } else if (b->kind == kFrozenThrone) {
        // The ruins at level 1 have no title, and the caption counts from the rebuilt throne:
        // level 2 shows levelCaption(1).
        if (b->level != 1) {
            mTitle->setString(levelTitle(type->name, levelCaption(b->level - 1)).c_str());
            mTitle->setVisible(true);
        }
    } else if (b->kind == kSellOnlyOrnament) {
        // The name belongs to the unit found from kind and variant, so two ornaments of this kind
        // can have different titles.
        const int32_t unit = CombatUnitData::instance()->buildingUnitId(b->kind, 0, b->variant);
        if (const OrnamentData::ClientRow* row = OrnamentData::instance()->clientRow(unit)) {
            mTitle->setString(row->ornament_name.c_str());
            mTitle->setVisible(true);
        } else {
            CCLog("BuildingMenuLayer: ornament unit %d has no client row; no title", unit);
        }
    } else {
        mTitle->setString(levelTitle(type->name, buildingLevelCaption(b->level)).c_str());
        mTitle->setVisible(true);
    }

    const bool upgrading = b->upgrading();
    // At level 0 the building is not built yet. Whatever its kind, the menu offers only to finish
    // the work, without a cancel button.
    if (b->level == 0) {
        setFinishNowPrice(
            finishNowDiamonds(BuildingUpgradeManager::instance()->remainingSeconds(id)));
        list.push_back(m_buttons[kFinishNow]);
        return;
    }
    // Must stay ahead of the isOrnament test, whose branch adds the change button.
    if (b->kind == kSellOnlyOrnament) {
        list.push_back(m_buttons[kOrnamentSell]);
        return;
    }
    if (PlayerState::isOrnament(b->kind)) {
        list.push_back(m_buttons[kOrnamentSell]);
        list.push_back(m_buttons[kOrnamentChange]);
        return;
    }
    if (b->kind == kFrozenThrone && b->level == 1) {
        // With the list left empty and no title at level 1, the ruins show nothing to press while
        // the rebuild runs.
        if (upgrading) return;
        // The rebuild is the upgrade from the ruins' level: it shows what that upgrade takes.
        const Cost cost = Cost::ofUpgrade(kFrozenThrone, b->level);
        showCost(m_buttons[kRebuild], cost.resource, cost.amount,
                 ResourceMgr::instance()->isEnough(cost.resource, cost.amount, false));
        list.push_back(m_buttons[kRebuild]);
        return;
    }
    if (b->kind == kFrozenThrone) {
        // The rebuilt throne has a fixed set of buttons, and no upgrade is among them.
        list.push_back(m_buttons[kInfo]);
        list.push_back(m_buttons[kResourceLottery]);
        list.push_back(m_buttons[kDiceLottery]);
        setFunctionKind(kHeroLottery);
        list.push_back(m_buttons[kFunction]);
        return;
    }
    GameView* view = village();
    const bool wall = b->kind == kWall;
    // With a whole run of walls selected, the buttons that act on a single building (information,
    // upgrade, cancel, finish) are left out. Without a view no run can be selected.
    const bool runSelected = wall && view && view->world().has_selected_wall_run();
    if (!runSelected) list.push_back(m_buttons[kInfo]);
    int functionKind = -1;
    const bool hasFunction = functionKindOf(b->kind, functionKind);
    if (!upgrading) {
        if (!state->isMaxLevel(id) && !runSelected) {
            const Cost next = Cost::ofUpgrade(b->kind, b->level);
            // A kNone cost means there is no price to show, so the upgrade is not offered.
            if (next.resource != Cost::kNone) {
                showCost(m_buttons[kUpgrade], next.resource, next.amount,
                         ResourceMgr::instance()->isEnough(next.resource, next.amount, false));
                // The price is set before this call, which may still hold the button back.
                pushUpgradeButton(list, b->kind);
            }
        }
        if (hasFunction) {
            setFunctionKind(functionKind);
            list.push_back(m_buttons[kFunction]);
        }
    } else if (!runSelected) {
        // During an upgrade, cancel and finish take the place of the upgrade and function buttons.
        list.push_back(m_buttons[kCancel]);
        setFinishNowPrice(
            finishNowDiamonds(BuildingUpgradeManager::instance()->remainingSeconds(id)));
        list.push_back(m_buttons[kFinishNow]);
        // Among the buildings that get this far, only the hero camp keeps a function button while
        // it is upgraded.
        if (b->kind == kHeroCamp) {
            setFunctionKind(kBattleHeroes);
            list.push_back(m_buttons[kFunction]);
        }
    }
    if (wall && view) {
        cc_engine::cc_unit* unit = view->selected();
        // A wall in a run is first offered the row selection. onSelectRow then calls showFor
        // again, runSelected is now true, and rotate is listed instead, as the menu's only button.
        if (!runSelected && unit && view->world().has_wall_run(unit))
            list.push_back(m_buttons[kSelectRow]);
        else if (runSelected)
            list.push_back(m_buttons[kRotate]);
    }
}

// Holds the upgrade button back while the building is busy with other work: the altar while a hero
// is being upgraded, the research lab while a soldier is being researched. Other kinds get it
// unconditionally.
void BuildingMenuLayer::pushUpgradeButton(std::vector<CCControlButton*>& list, int16_t kind) {
    bool heroUpgrading = false;
    // The answer comes back through the reference; the return value is not needed.
    HeroManager::instance()->firstUpgradingHero(heroUpgrading);
    if (kind == PlayerState::kAltar && heroUpgrading) return;
    // -1 stands for no research running.
    if (kind == PlayerState::kResearchLab && SoldierUpManager::instance()->researching() != -1)
        return;
    list.push_back(m_buttons[kUpgrade]);
}

// Sets the animal's title and buttons. The result tells showFor whether to run the layout, not
// whether the animal was found: an unknown animal returns true with nothing added.
bool BuildingMenuLayer::listAnimal(std::vector<CCControlButton*>& list) {
    PlayerState* state = PlayerState::instance();
    const tagAnimal* animal = state->findAnimal(m_selectedId);
    if (!animal) return true;
    if (const AnimalInfo* row = AnimalData::instance()->find(animal->kind)) {
        mTitle->setString(row->name.c_str());
        mTitle->setVisible(true);
    } else {
        CCLog("BuildingMenuLayer: animal kind %d has no row; no title", animal->kind);
    }
    // The title is set before this test, so it stays visible although no buttons follow.
    if (animal->empty != 0) return false;
    list.push_back(m_buttons[kInfo]);
    // An animal that is not hunting can be sent out. One that is hunting gets the finish price and
    // the meat collection on the same function button.
    if (animal->hunting == 0) {
        setFunctionKind(kHunt);
    } else {
        setFinishNowPrice(state->animalFinishNowPrice(m_selectedId));
        list.push_back(m_buttons[kFinishNow]);
        setFunctionKind(kCollectMeat);
    }
    list.push_back(m_buttons[kFunction]);
    return true;
}

// Fills the one button of a ground item, returning false as listAnimal does when the layout should
// not run. An item or table row that is missing is logged and gives an empty menu.
bool BuildingMenuLayer::listGroundItem(std::vector<CCControlButton*>& list) {
    const s_plant_data* item = GroundItemManager::instance()->find(m_selectedId);
    if (!item) {
        CCLog("BuildingMenuLayer: ground item %d is unknown; no menu", m_selectedId);
        return true;
    }
    if (item->present == 0) return false;
    const GroundItemInfo* row = GroundItemData::instance()->find(item->kind);
    if (!row) {
        CCLog("BuildingMenuLayer: ground item kind %d has no row; no menu", item->kind);
        return true;
    }
    mTitle->setString(row->name.c_str());
    mTitle->setVisible(true);
    // -1 means no worker is assigned. With one at work, the title set just above is hidden again
    // and the item shows no menu at all.
    if (item->worker != -1) {
        mTitle->setVisible(false);
        return false;
    }
    CCControlButton* destroy = m_buttons[kDestroy];
    // Trees and other items share this button, so its price, colour, caption and both icons are
    // all written for each selection. Setting only some would leave parts of the last item on it.
    setMenuButtonText(destroy, kTextTag, std::to_string(row->cost_resource).c_str());
    setMenuButtonColour(
        destroy, kTextTag,
        ResourceMgr::instance()->isEnough(row->cost_type, row->cost_resource, false));
    setMenuButtonIcon(destroy, kIconTag,
                      UIHelpers::resourceIconPath(static_cast<unsigned>(row->cost_type), 4));
    // Row type 0 is a tree and gets the lumber caption and picture; the other types get the
    // destroy ones.
    const bool tree = row->type == 0;
    setMenuButtonText(destroy, kUpgradeTextTag,
                      StringTable::shared().get(tree ? "lumber_func_btn" : "destroy_func_btn"));
    setMenuButtonIcon(destroy, kUpgradeFunctionIconTag,
                      tree ? "layout/layoutpic/c_juzi.png" : "layout/layoutpic/c_gao.png");
    list.push_back(destroy);
    return true;
}

// Buildings and animals share this button, so the price must be set whenever it is listed.
void BuildingMenuLayer::setFinishNowPrice(int32_t price) {
    setMenuButtonText(m_buttons[kFinishNow], kTextTag, std::to_string(price).c_str());
}

// ---- Every frame -----------------------------------------------------------------------------

void BuildingMenuLayer::update(float) {
    // -1 in either field means there is nothing to keep up to date.
    if (m_selectedId == -1 || m_functionKind == -1) return;
    if (shows(kFunction)) refreshFunctionButton();
    // Resources can change while the menu stays open, so the price's colour is worked out again
    // here and not only when the button is listed.
    if (m_selectedKind == kBuilding && shows(kUpgrade))
        setMenuButtonColour(
            m_buttons[kUpgrade], kTextTag,
            PlayerState::instance()->canAffordNextLevel(static_cast<uint32_t>(m_selectedId)));
}

// Keeps the shared function button in step with the storage. Harvest kinds are enabled only while
// canHarvest allows it; the other kinds are enabled throughout.
void BuildingMenuLayer::refreshFunctionButton() {
    CCControlButton* button = m_buttons[kFunction];
    // Hidden first on every pass, so the marker disappears when the storage has room again or the
    // button changes its kind.
    if (CCNode* marker = menuButtonPart(button, kStorageFullTag)) marker->setVisible(false);
    if (m_functionKind == kHarvestGold || m_functionKind == kHarvestWood) {
        ResourceMgr* resources = ResourceMgr::instance();
        const bool enabled = resources->canHarvest(m_selectedId, 0);
        button->setEnabled(enabled);
        const bool full = m_functionKind == kHarvestGold
                              ? resources->gold() == resources->goldCap()
                              : resources->wood() == resources->woodCap();
        // The marker appears only on an enabled button: there is something to harvest but the
        // storage is at its cap.
        if (!enabled)
            button->setColor(ccColor3B{255, 255, 255});
        else if (full)
            if (CCNode* marker = menuButtonPart(button, kStorageFullTag)) marker->setVisible(true);
        return;
    }
    // An earlier harvest building may have left the same button disabled.
    button->setEnabled(true);
    button->setColor(ccColor3B{255, 255, 255});
}

// ---- Actions ---------------------------------------------------------------------------------

void BuildingMenuLayer::finishNow(int32_t jobKind, int32_t objectId, bool busyMode) {
    // The job kind decides who prices the job: 1 is a building upgrade, 2 an animal, kFinishNowJob
    // a ground item. Any other kind returns without a box. The price is worked out at this moment,
    // so it can differ from the one written on the button earlier.
    int32_t price = 0;
    if (jobKind == 1)
        price = finishNowDiamonds(
            BuildingUpgradeManager::instance()->remainingSeconds(static_cast<uint32_t>(objectId)));
    else if (jobKind == 2)
        price = PlayerState::instance()->animalFinishNowPrice(objectId);
    else if (jobKind == GroundItemManager::kFinishNowJob)
        price = GroundItemManager::instance()->finishNowPrice(objectId);
    else
        return;
    // Both boxes get the same price and job; busyMode only chooses the worker shortage box.
    if (busyMode)
        openWorkerShortageBox(price, jobKind, objectId);
    else
        openFinishNowBox(price, jobKind, objectId);
}

void BuildingMenuLayer::openInfoPanel(int32_t type) {
    const s_building_info* b =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(m_selectedId));
    if (!b) return;
    // Both ends count: a lobby of level 4 or 9 opens the pages, one of level 3 or 10 the ordinary
    // panel.
    if (type == PlayerState::kLobby && b->level >= kFirstPagedLobbyLevel &&
        b->level <= kLastPagedLobbyLevel) {
        openScreen(screenOpeners().openLobbyPages, "lobby pages", getUIRoot(), b->level);
        return;
    }
    openScreen(screenOpeners().openBuildingPanel, "building panel", type, m_selectedId,
               ScreenOpeners::BuildingPanel::kInfo);
}

// Uses the same opener as the information panel; only the last argument differs.
void BuildingMenuLayer::openUpgradePanel(int32_t type) {
    openScreen(screenOpeners().openBuildingPanel, "building panel", type, m_selectedId,
               ScreenOpeners::BuildingPanel::kUpgrade);
}

// Looks the object up again at the press, since it may have gone since the menu was built. Ground
// items and treasures have no information screen here.
void BuildingMenuLayer::onInfo(CCObject*, CCControlEvent) {
    if (m_selectedId == -1) return;
    PlayerState* state = PlayerState::instance();
    if (m_selectedKind == kHero) {
        openScreen(screenOpeners().openHeroInfo, "hero information", getUIRoot(), m_selectedId,
                   nullptr);
    } else if (m_selectedKind == kAnimal) {
        if (state->findAnimal(m_selectedId))
            openScreen(screenOpeners().openAnimalInfo, "animal information", m_selectedId);
    } else if (m_selectedKind == kBuilding) {
        if (const s_building_info* b = state->findBuilding(static_cast<uint32_t>(m_selectedId)))
            openInfoPanel(b->kind);
    }
}

void BuildingMenuLayer::onUpgrade(CCObject*, CCControlEvent) {
    if (m_selectedId == -1 || m_selectedKind != kBuilding) return;
    if (const s_building_info* b =
            PlayerState::instance()->findBuilding(static_cast<uint32_t>(m_selectedId)))
        openUpgradePanel(b->kind);
}

// Only opens the confirmation box; the upgrade itself goes on.
void BuildingMenuLayer::onCancel(CCObject*, CCControlEvent) {
    if (m_selectedId == -1) return;
    CCNode* box = openScreen(screenOpeners().openCancelUpgrade, "upgrade cancellation", getUIRoot(),
                             kCancelBoxTag);
    if (!box) return;
    // The new box is retained before the old one is released. If the opener hands back the same
    // box, releasing first could free it.
    box->retain();
    if (m_cancelBox) m_cancelBox->release();
    m_cancelBox = box;
    // Remembers which building the box was opened for, since the selection can change while it is
    // open.
    m_cancelFor = m_selectedId;
}

void BuildingMenuLayer::onFinishNow(CCObject*, CCControlEvent) {
    // The first argument is finishNow's job kind: 1 for a building, 2 for an animal.
    if (m_selectedKind == kBuilding) finishNow(1, m_selectedId, false);
    if (m_selectedKind == kAnimal) finishNow(2, m_selectedId, false);
}

// Runs the action of the kind that showFor last gave the function button, so the kind and the
// selected id must belong to the same object.
void BuildingMenuLayer::onFunction(CCObject*, CCControlEvent) {
    if (m_selectedId == -1) return;
    const int32_t id = m_selectedId;
    switch (m_functionKind) {
        case kHarvestGold:
        case kHarvestWood:
            // Gold and wood share one call, which gets only the building's id.
            ResourceMgr::instance()->harvestBuilding(static_cast<uint32_t>(id));
            break;
        case kCollectMeat: ResourceMgr::instance()->harvestMeat(id); break;
        case kHunt:
            PlayerState::instance()->startHunt(id);
            // Rebuilds the menu, so that an animal now hunting shows the finish and collect
            // buttons in place of the hunt.
            showFor(id);
            break;
        case kResearch:
            openScreen(screenOpeners().openSoldierResearch, "soldier research", getUIRoot(), id);
            break;
        case kBattleHeroes:
            openScreen(screenOpeners().openBattleHeroes, "battle heroes", getUIRoot());
            break;
        case kDefenceHero:
            openScreen(screenOpeners().openDefenceHero, "defence hero", getUIRoot(), id);
            break;
        case kHeroUpgrade: openScreen(screenOpeners().openHeroStars, "hero stars"); break;
        case kHeroLottery: openLottery(ScreenOpeners::Lottery::kHero); break;
        default: break;
    }
}

void BuildingMenuLayer::onDestroy(CCObject*, CCControlEvent) {
    // Sends a request only; the menu is not rebuilt here.
    if (m_selectedKind == kGroundItem) GroundItemManager::instance()->requestGather(m_selectedId);
}

// Starts the upgrade at once, without the panel that onUpgrade opens; the button itself already
// shows the cost.
void BuildingMenuLayer::onRebuild(CCObject*, CCControlEvent) {
    if (m_selectedKind == kBuilding)
        PlayerState::instance()->startBuildingUpgrade(static_cast<uint32_t>(m_selectedId));
}

// The lotteries do not concern the selected object, so no selection is checked.
void BuildingMenuLayer::onResourceLottery(CCObject*, CCControlEvent) {
    openLottery(ScreenOpeners::Lottery::kResource);
}

void BuildingMenuLayer::onDiceLottery(CCObject*, CCControlEvent) {
    openLottery(ScreenOpeners::Lottery::kDice);
}

void BuildingMenuLayer::onOrnamentChange(CCObject*, CCControlEvent) {
    if (const s_building_info* b =
            PlayerState::instance()->findBuilding(static_cast<uint32_t>(m_selectedId)))
        openScreen(screenOpeners().openOrnamentChoice, "ornament choice", getUIRoot(), m_selectedId,
                   b->kind, true);
}

// Opens the sale screen for the ornament; nothing is sold by the press itself.
void BuildingMenuLayer::onOrnamentSell(CCObject*, CCControlEvent) {
    if (m_selectedId != -1)
        openScreen(screenOpeners().openSellOrnament, "ornament sale", m_selectedId);
}

void BuildingMenuLayer::onSelectRow(CCObject*, CCControlEvent) {
    GameView* view = village();
    if (!view) return;
    view->selectWallRun(view->selected());
    // The menu must be rebuilt after the run is selected, or it would keep the buttons of a single
    // wall.
    showFor(m_selectedId);
}

// The run stays selected, so the menu needs no rebuild here, and the button can be pressed again
// for another turn.
void BuildingMenuLayer::onRotate(CCObject*, CCControlEvent) {
    if (GameView* view = village()) view->rotateWallRun(view->selected());
}
