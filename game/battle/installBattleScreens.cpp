/*
 * Connects the battle screens to two tables that other code calls through: the screen openers and
 * the guide's node names. The installer fills the openers with plain functions and lambdas that
 * capture nothing, then registers the names. The hub, the record list and the guide's nodes are
 * looked up at each call, through the shared pointers or a search below a UI root, and a missing
 * one gives null or no action. The guide enters a chapter through the same names it uses to find
 * nodes.
 */
#include "game/battle/installBattleScreens.h"

#include <cstdio>

#include "engine/CCNode.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlButton.h"
#include "game/battle/BattleHeroBtn.h"
#include "game/battle/BattleHeroLayer.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/ChooseHeroLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/ContestMatchPrize.h"
#include "game/battle/HeroBtn.h"
#include "game/battle/InstChapterNode.h"
#include "game/battle/InstEntranceNode.h"
#include "game/battle/openBattleHeroLayer.h"
#include "game/battle/sharedBattleHub.h"
#include "game/data/InstructionSystem.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/HeroDefenceBtn.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/SoldierBtn.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"

namespace {

// The hub, the record list and the prize stand with the village's other popups.
constexpr int kPopupZ = 2;

// Adds a layer kept across HUDs to the parent unless it already runs there.
void addShared(CCNode* parent, CCNode* layer, int tag) {
    // A running layer stays where it is, even if its parent is not the one passed in.
    if (layer->isRunning()) return;
    // The layer may still hang under a parent that no longer runs, and a cocos2d node can have one
    // parent at a time, so it is detached before it is added. The removal drops the old parent's
    // reference, so the layer must be retained elsewhere to survive until addChild.
    if (layer->getParent()) layer->removeFromParentAndCleanup(true);
    parent->addChild(layer, kPopupZ, tag);
}

void openBattleHub(CCNode* parent, bool huntEntrance) {
    if (!sharedBattleHub) return;
    addShared(parent, sharedBattleHub, static_cast<int>(hashName("BattleSearchLayer")));
    sharedBattleHub->refresh();
    sharedBattleHub->show(PopLayer::kDefaultDim);
    if (huntEntrance) sharedBattleHub->showHuntEntrance();
}

void openDefenceRecords(CCNode* parent) {
    if (!sharedBattleRecords) return;
    // The same moves as addShared, but without a tag: this addChild overload keeps the one the
    // node already has.
    if (!sharedBattleRecords->isRunning()) {
        if (sharedBattleRecords->getParent()) sharedBattleRecords->removeFromParentAndCleanup(true);
        parent->addChild(sharedBattleRecords, kPopupZ);
    }
    sharedBattleRecords->open(false);
}

void openContestPrize(CCObject* owner) {
    // The cast gives null for a popup that did not open as well as for one of another type, so one
    // test covers both.
    auto* prize = dynamic_cast<ContestMatchPrize*>(
        openPopup("layout/interface/untanglehortation.ccbi", "ContestMatchPrize",
                  ContestMatchPrizeLoader::loader(), owner, getUIRoot(), 1, 1, 1, kPopupZ, 0));
    if (prize) prize->show();
}

BattleZeroLayer* attackHud() {
    // Searched for at each call, so no stored pointer can outlive the HUD.
    return findChild<BattleZeroLayer>(getCombatUIRoot());
}

BattleSearchLayer* battleHub() {
    return findChild<BattleSearchLayer>(getUIRoot());
}

CoverButton* deployButton(int32_t index) {
    BattleZeroLayer* hud = attackHud();
    // With 4 buttons, indexes 0 to 3 pass; -1 and 4 give null, as does a missing HUD.
    if (!hud || index < 0 || static_cast<size_t>(index) >= hud->armyButtons().size())
        return nullptr;
    return hud->armyButtons()[static_cast<size_t>(index)];
}

CoverButton* deployButtonOfType(int32_t type) {
    BattleZeroLayer* hud = attackHud();
    return hud ? hud->findButton(type) : nullptr;
}

// A deploy button's selection marker; a hero's only while it is the selected one.
CCNode* selectionMarker(CoverButton* button) {
    // The button may be null, since both lookups can return that; the casts then fail and the
    // result is null. An unselected hero button ends here with null too, without trying the
    // soldier cast.
    if (auto* hero = dynamic_cast<HeroBtn*>(button))
        return hero->selected ? hero->selectionMark() : nullptr;
    if (auto* soldier = dynamic_cast<SoldierBtn*>(button)) return soldier->selectionMark();
    return nullptr;
}

// Instance entry N of the chapter the hub shows; none (logged) outside its entries.
InstEnterItem* instanceEntry(int32_t index) {
    BattleSearchLayer* hub = battleHub();
    InstEntranceNode* chapter = hub ? hub->entranceNode() : nullptr;
    // No hub or no chapter on show returns without a log line; the message below is kept for an
    // entry that cannot be used.
    if (!chapter) return nullptr;
    InstEnterItem* entry =
        index >= 0 && index < InstEntranceNode::kItems ? chapter->item(index) : nullptr;
    // An item counts as an entry when its instance id is 0 or more and it is visible, so the
    // chapter's unfilled items are refused like an index out of range.
    if (!entry || entry->instanceId() < 0 || !entry->isVisible()) {
        CCLog("Guide: the chapter shows no instance entry %d", index);
        return nullptr;
    }
    return entry;
}

// A part of the battle hub, when the hub is open.
template <class Part>
CCNode* hubPart(Part* (BattleSearchLayer::*part)() const) {
    // The getter comes in as a member pointer, so one function serves the hub's different parts,
    // and the closed hub is handled in one place.
    BattleSearchLayer* hub = battleHub();
    return hub ? (hub->*part)() : nullptr;
}

// The guide's names of the battle screens' nodes, and the chapter it enters as a tap would.
void nameGuideNodes() {
    InstructionSystem* guide = InstructionSystem::instance();
    guide->guideNames().add({
        {"zdtc",
         []() -> CCNode* {
             BattleZeroLayer* hud = attackHud();
             return hud ? hud->endButton() : nullptr;
         }},
        {"battle_result",
         []() -> CCNode* { return findChild<BattleResultLayer>(getCombatUIRoot()); }},
        {"battle_result_ok",
         []() -> CCNode* {
             auto* result = findChild<BattleResultLayer>(getCombatUIRoot());
             return result ? result->okButton() : nullptr;
         }},
        {"pvp_btn", [] { return hubPart(&BattleSearchLayer::searchButton); }},
        {"roushan", [] { return hubPart(&BattleSearchLayer::huntDoorButton); }},
        {"pk", [] { return hubPart(&BattleSearchLayer::contestDoorButton); }},
    });
    // These names are prefixes completed by a number, which the lambda receives:
    // "select-chapter-3" asks for group 3. The army-slot names count positions in the HUD's button
    // list, while the army-id-slot names take the type that findButton looks for.
    guide->guideNames().addNumbered({
        {"select-chapter-",
         [](int32_t group) -> CCNode* {
             BattleSearchLayer* hub = battleHub();
             ChapterItem* cell =
                 hub && hub->chapterNode() ? hub->chapterNode()->itemOf(group) : nullptr;
             return cell && cell->isVisible() ? cell : nullptr;  // a group without progress
         }},
        {"select-instance-",
         [](int32_t index) -> CCNode* {
             InstEnterItem* entry = instanceEntry(index);
             return entry ? entry->selectButton() : nullptr;
         }},
        {"fight-instance-",
         [](int32_t index) -> CCNode* {
             InstEnterItem* entry = instanceEntry(index);
             return entry ? entry->enterButton() : nullptr;
         }},
        {"army-slot-", [](int32_t index) -> CCNode* { return deployButton(index); }},
        {"sel-army-slot-", [](int32_t index) { return selectionMarker(deployButton(index)); }},
        {"army-id-slot-", [](int32_t type) -> CCNode* { return deployButtonOfType(type); }},
        {"sel-army-id-slot-",
         [](int32_t type) { return selectionMarker(deployButtonOfType(type)); }},
        {"xzyx-",
         [](int32_t index) -> CCNode* {
             auto* choice = findChild<ChooseHeroLayer>(getUIRoot());
             return choice ? choice->buttonAt(index) : nullptr;
         }},
        {"xzyxinfo-",
         [](int32_t index) -> CCNode* {
             auto* choice = findChild<ChooseHeroLayer>(getUIRoot());
             HeroDefenceBtn* row = choice ? choice->buttonAt(index) : nullptr;
             return row ? row->infoButton() : nullptr;
         }},
        {"sel-czyx-",
         [](int32_t index) -> CCNode* {
             auto* slots = findChild<BattleHeroLayer>(getUIRoot());
             if (!slots || index < 0 || index >= BattleHeroLayer::kSlots) return nullptr;
             return slots->slot(index);
         }},
    });

    // The handlers are copied, one is replaced and the whole set is given back, so those installed
    // earlier remain.
    InstructionSystem::Screens screens = guide->screens();
    screens.enterChapter = [](int32_t chapter) {
        char name[32];
        // The prefix must match the one registered above, since the chapter is found by that name.
        // The 32 bytes suffice: 15 characters of prefix, at most 11 for an int32_t and the
        // terminator make 27. A chapter whose cell is hidden resolves to null, the cast fails and
        // nothing is entered.
        std::snprintf(name, sizeof name, "select-chapter-%d", chapter);
        if (auto* item = dynamic_cast<ChapterItem*>(InstructionSystem::instance()->uiNode(name)))
            item->onClickedEnter(item, CCControlEventTouchUpInside);
    };
    guide->setScreens(std::move(screens));
}

}  // namespace

void installBattleScreens() {
    ScreenOpeners& openers = screenOpeners();
    openers.keepBattleHub = &keepSharedBattleHub;
    openers.releaseBattleHub = &releaseSharedBattleHub;
    openers.openBattleHub = &openBattleHub;
    openers.openDefenceRecords = &openDefenceRecords;
    // The shared pointer is read when the opener is called, not now, so a hub created or released
    // after the installation is taken into account.
    openers.startInstance = [](int32_t instanceId) {
        if (sharedBattleHub) sharedBattleHub->startInstance(instanceId);
    };
    openers.openContestPrize = &openContestPrize;
    // This lambda and the next supply an argument that the opener's own signature lacks: 1 here,
    // kDefence for a building's hero.
    openers.openBattleHeroes = [](CCNode* parent) { openBattleHeroLayer(parent, 1); };
    openers.openDefenceHero = [](CCNode* parent, int32_t buildingId) {
        openChooseHeroLayer(parent, buildingId, ChooseHeroLayer::kDefence);
    };
    nameGuideNodes();
}
