/*
 * Brings the village's units, overlays and effects in line with changes of the player state. A
 * handler casts its event to the type it stands for, looks up the object's unit by id and then
 * works on the world, the tips or the unit's view; a missing unit or record ends the work early,
 * often with a log line. Before a unit is replaced or removed the selection is dropped, because
 * m_selected is a bare pointer, and the registries must follow the change of unit id. An opened
 * treasure feeds the floating numbers through the event bus.
 */
#include <cstdio>
#include <string>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/BuildingData.h"
#include "game/data/ClientConfig.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/data/TreasureData.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/VillageEvents.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_random_move_unit.h"
#include "game/sim/cc_unit.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/LostConnectionNotice.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"
#include "game/village/GameView.h"
#include "game/village/GameViewPopups.h"
#include "game/village/TipsManager.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"
#include "game/world/hasBuildingInLevelRange.h"

// The view's answers to the player state's events: units made, replaced and removed, workers
// sent and released, overlays shown and hidden, and the notice of a long upgrade.

namespace {

constexpr int32_t kGameViewReactionsLobbyKind = 1;
constexpr int32_t kAnimalBodyLevel = 5;  // the lobby level from which further animals come
// Used when the client configuration gives no minimum: upgrades shorter than one hour then
// schedule no notice.
constexpr float kNoticeMinSecondsDefault = 3600.0f;
// The three job values are handed to dispatch_worker: hunting for animals, gathering for ground
// items whose data row has type 0, harvesting for the other rows.
constexpr int32_t kHuntJob = 2;
constexpr int32_t kGatherJob = 1;
constexpr int32_t kHarvestJob = 3;
// Where a new hero's unit first stands before it is posted.
constexpr cc_engine::cc_point<int32_t> kNewHeroPoint{200, 200};

// One scheduler serves the whole program, not one view. While it is null, scheduleUpgradeNotice
// logs the upgrade and schedules nothing.
GameView::NoticeScheduler g_noticeScheduler = nullptr;

// These kinds are upgraded without a worker: onBuildingUpgradeStarted assigns none to them, and
// onBuildingUpgraded has no work to finish for them.
bool isOrnamentKind(int32_t kind) {
    return kind == 100 || kind == 101 || kind == 102;
}

// The unit record follows from the hero's type, quality, stars, elite state and both yellow
// values, so a raised hero can need another record and with it a new unit.
int32_t heroUnitInfo(const tagHero& hero) {
    return CombatUnitData::instance()->heroUnitId(hero.type, hero.quality, hero.starLevel,
                                                  hero.elite != 0, hero.yellowDamage,
                                                  hero.yellowHitPoints);
}

}  // namespace

// ---- Upgrades ------------------------------------------------------------------------------

void GameView::setNoticeScheduler(NoticeScheduler scheduler) {
    // A later call replaces the scheduler, and null switches the notices off again. Upgrades that
    // started before the call are not scheduled afterwards.
    g_noticeScheduler = scheduler;
}

// Fills the text by hand instead of passing it to printf as a format, so a wrong text can only
// make the answer false. With name "Farm" and level 5, "%s is now level %d" becomes "Farm is now
// level 5". On false, out keeps its old value.
bool GameView::fillUpgradeFinishedText(const std::string& text, const std::string& name,
                                       int32_t level, std::string& out) {
    // Only "%s" then "%d" (and "%%") may stand in the text; it comes from a data file.
    std::string filled;
    // Counts the directives filled so far: 0 expects the name, 1 expects the level, 2 allows only
    // plain text and "%%".
    int directive = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            filled += text[i];
            continue;
        }
        // A percent sign at the very end gives '\0' here, which matches no directive, so the text
        // is refused.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '%') {
            filled += '%';
        } else if (next == 's' && directive == 0) {
            filled += name;
            ++directive;
        } else if (next == 'd' && directive == 1) {
            filled += std::to_string(level);
            ++directive;
        } else {
            return false;
        }
        // Steps over the character after the percent sign; the loop's own increment then passes on
        // to the next one.
        ++i;
    }
    // A text that lacks the level, or both directives, is refused too: "%s is ready" ends with a
    // count of 1.
    if (directive != 2) return false;
    out = filled;
    return true;
}

// Schedules a notice for the moment the running upgrade should end. The record still has the old
// level, so a building at level 4 looks up the time for level 5 and is announced as level 5. The
// delay is the whole upgrade time, so this belongs at the start of the upgrade.
void GameView::scheduleUpgradeNotice(const s_building_info& record) {
    const int32_t kind = record.kind;
    const int32_t level = record.level;
    const int32_t total = BuildingData::instance()->upgradeTime(kind, level + 1);
    const float minimum = clientConfig().getFloat("notification_building_upgrade_min_time", nullptr,
                                                  kNoticeMinSecondsDefault);
    // A record below level 1 gives no notice. The minimum itself passes: with 3600 configured, an
    // upgrade of 3600 seconds is announced and one of 3599 is not.
    if (level < 1 || static_cast<float>(total) < minimum) return;
    if (!g_noticeScheduler) {
        CCLog("GameView: no notice scheduler; the upgrade of building %u gives no notice",
              record.id);
        return;
    }
    // A kind without a data row gives an empty name; the notice is still scheduled.
    const BuildingTypeInfo* type = BuildingData::instance()->find(kind);
    const std::string name = type ? type->name : std::string();
    // The texts are copied: a missing key's placeholder lasts only until the next miss.
    const std::string text = StringTable::shared().get("building_upgrade_finished");
    std::string body;
    if (!fillUpgradeFinishedText(text, name, level + 1, body)) {
        CCLog(
            "GameView: \"building_upgrade_finished\" is not a text of a name and a level; "
            "shown as it stands");
        body = text;
    }
    const std::string action = StringTable::shared().get("notification_action_name");
    // The building's id makes the key differ between buildings, so upgrades running side by side
    // have separate keys.
    char key[48];
    std::snprintf(key, sizeof key, "[building_upgrade] id=%u", record.id);
    // The strings are locals of this call, so a scheduler that keeps them for later has to copy
    // them.
    g_noticeScheduler(body.c_str(), static_cast<float>(total), action.c_str(), key);
}

void GameView::onBuildingUpgradeStarted(const GameEvent& event) {
    const auto& started = static_cast<const BuildingUpgradeStartedEvent&>(event);
    // The notice needs only the record, so it is scheduled before the unit is looked up and does
    // not depend on the building having one.
    if (const s_building_info* record = PlayerState::instance()->findBuilding(started.buildingId))
        scheduleUpgradeNotice(*record);
    cc_engine::cc_unit* unit = unitOfBuilding(started.buildingId);
    if (!unit) return;
    const s_building_info* record = PlayerState::instance()->findBuilding(started.buildingId);
    if (record && !isOrnamentKind(record->kind)) m_world.assign_worker(unit, false);
}

void GameView::onBuildingUpgradeTimerAdded(const GameEvent& event) {
    const auto& added = static_cast<const BuildingUpgradeTimerAddedEvent&>(event);
    if (m_tipsManager) m_tipsManager->showUpgradeBar(added.buildingId, added.seconds);
}

void GameView::onBuildingUpgradeTimerRemoved(const GameEvent& event) {
    const auto& removed = static_cast<const BuildingUpgradeTimerRemovedEvent&>(event);
    if (m_tipsManager) m_tipsManager->removeUpgradeBar(removed.buildingId);
    // The work ends here on the present unit, even when no level was gained; onBuildingUpgraded
    // handles the new level on its own.
    if (cc_engine::cc_unit* unit = unitOfBuilding(removed.buildingId)) m_world.finish_work(unit);
}

// Swaps a building's unit without the player losing the selection. deselect runs while the old
// unit still exists, since the pointer is of no use after the rebuild; if no new unit can stand,
// nothing is selected.
void GameView::rebuildKeepingSelection(cc_engine::cc_unit* unit, int32_t kind, int32_t level,
                                       int32_t appearance) {
    const bool wasSelected = unit == m_selected;
    if (wasSelected) deselect();
    cc_engine::cc_unit* rebuilt = rebuildBuildingUnit(unit, kind, level, appearance);
    if (wasSelected && rebuilt) selectUnit(rebuilt);
}

// Order matters here: the bar goes and the work is finished on the old unit, and only then does
// the rebuild replace that unit. From the rebuild on, the local unit pointer must not be used.
void GameView::onBuildingUpgraded(const GameEvent& event) {
    const auto& upgraded = static_cast<const BuildingUpgradedEvent&>(event);
    if (m_tipsManager) m_tipsManager->removeUpgradeBar(upgraded.buildingId);
    cc_engine::cc_unit* unit = unitOfBuilding(upgraded.buildingId);
    if (!unit) return;
    const s_building_info* record = PlayerState::instance()->findBuilding(upgraded.buildingId);
    if (!record) {
        CCLog("GameView: upgraded building %d has no record", upgraded.buildingId);
        return;
    }
    if (!isOrnamentKind(record->kind)) {
        m_world.finish_work(unit);
        // The record already has the new level, so this matches only the upgrade that brings the
        // lobby to level 5, not later ones.
        if (record->kind == kGameViewReactionsLobbyKind && record->level == kAnimalBodyLevel) {
            int32_t count = 0;
            for (const auto& [id, animal] : PlayerState::instance()->animals())
                if (animal.empty == 0) ++count;
            // The number of animals that are not empty decides which animal is due next; a
            // negative answer means none. Passing true lets an animal without a cell wait for
            // placePendingAnimals instead of getting a random cell now.
            const int32_t due = PlayerState::instance()->nextAnimalDue(count);
            if (due >= 0) createAnimalUnit(due, true);
        }
    }
    rebuildKeepingSelection(unit, record->kind, record->level, upgraded.variant);
}

// ---- Harvest bubbles, animals and ground items -----------------------------------------------

void GameView::onHarvestState(const GameEvent& event) {
    const auto& harvest = static_cast<const HarvestStateEvent&>(event);
    if (!m_tipsManager) return;
    // State 1 takes the bubble away; any other state shows it.
    const bool hide = harvest.state == 1;
    if (harvest.kind == 0 || harvest.kind == 1) {
        // Hiding is unconditional, but showing is held back for the selected object. With nothing
        // selected the bubble is shown even if the object has no unit. Kinds 0 and 1 carry
        // building ids, kind 2 animal ids, and other kinds are ignored.
        if (hide) {
            m_tipsManager->hideHarvestBubble(harvest.objectId);
        } else if (!m_selected || m_selected != unitOfBuilding(harvest.objectId)) {
            m_tipsManager->showHarvestBubble(harvest.objectId);
        }
    } else if (harvest.kind == 2) {
        if (hide) {
            m_tipsManager->hideAnimalBubble(harvest.objectId);
        } else if (!m_selected || m_selected != unitOfAnimal(harvest.objectId)) {
            m_tipsManager->showAnimalBubble(harvest.objectId);
        }
    }
}

void GameView::onWorkerReleased(const GameEvent& event) {
    removeAnimalUnit(static_cast<const WorkerReleasedEvent&>(event).animalId);
}

void GameView::onBuildingBusy(const GameEvent& event) {
    const auto& busy = static_cast<const BuildingBusyEvent&>(event);
    setObjectBusy(busy.objectId, busy.busy);
}

// Switches an animal between wandering and being hunted. With busy 1 the wandering unit is
// replaced by its body and a worker is sent to it; any other value releases the worker and leaves
// the unit as it is. placeStartAnimals also calls this for hunts already running when the village
// is built.
void GameView::setObjectBusy(int32_t animalId, int32_t busy) {
    cc_engine::cc_unit* unit = unitOfAnimal(animalId);
    if (busy == 1 && unit) {
        const tagAnimal* animal = PlayerState::instance()->findAnimal(animalId);
        const int32_t info =
            animal ? CombatUnitData::instance()->animalBodyUnitId(animal->kind) : -1;
        // The selection moves from the wanderer to the body, so it is dropped before the wanderer
        // is destroyed and set again on whichever unit remains.
        const bool wasSelected = unit == m_selected;
        if (wasSelected) deselect();
        const int32_t wandererId = unit->id();  // the wanderer is gone once replaced
        // A unit that is already a body fails this cast, so it is not replaced a second time and
        // the worker is sent to it as it stands.
        auto* wanderer = dynamic_cast<cc_engine::cc_random_move_unit*>(unit);
        cc_engine::cc_unit* body =
            animal && wanderer ? m_world.replace_animal_with_unit(wanderer, info) : nullptr;
        if (!body) {
            // The wanderer stays; the worker goes to it all the same.
            CCLog("GameView: animal %d's body (record %d) cannot be placed", animalId, info);
        } else {
            // The animal id moves to the new unit id, so unitOfAnimal finds the body from now on.
            // The old id was saved because the wanderer can no longer be asked for it.
            m_animalUnits.eraseUnit(wandererId);
            m_animalUnits.insert(body->id(), animalId);
            unit = body;
            if (UnitView* view = m_sceneView ? m_sceneView->findUnitView(body) : nullptr) {
                // The provider keeps this view's pointer and the animal id, not the unit, and asks
                // for the remaining meat each time; it must not be called after the GameView is
                // gone.
                view->setFillProvider([this, animalId] { return animalMeatRatio(animalId); });
                view->updateFill(true);
            }
        }
        if (wasSelected) selectUnit(unit);
    }
    if (!unit) {
        CCLog("GameView: busy event for animal %d, which has no unit", animalId);
        return;
    }
    if (busy == 1)
        m_world.dispatch_worker(unit, kHuntJob, false);
    else
        m_world.release_worker(unit);
}

void GameView::onGroundItemRemoved(const GameEvent& event) {
    const int32_t itemId = static_cast<const GroundItemRemovedEvent&>(event).itemId;
    if (m_tipsManager) {
        m_tipsManager->hideInfoPanel();
        // Platforms are shown in channel 0 only, by placeGroundItemUnit, so only there are marks
        // taken away.
        if (AccountPlatform::instance()->channelId() == 0)
            m_tipsManager->removeGroundItemMarks(itemId);
    }
    cc_engine::cc_unit* unit = unitOfGroundItem(itemId);
    if (!unit) {
        CCLog("GameView: removed ground item %d has no unit", itemId);
        return;
    }
    if (unit == m_selected) deselect();
    // The registry entry is erased while the unit still exists to give its id.
    m_groundItemUnits.eraseUnit(unit->id());
    m_world.remove_unit(unit);
}

void GameView::onGroundItemBusy(const GameEvent& event) {
    const auto& busy = static_cast<const GroundItemBusyEvent&>(event);
    if (m_tipsManager) {
        if (busy.busy == 1)
            m_tipsManager->showGroundItemBar(busy.itemId);
        else
            m_tipsManager->hideGroundItemBar(busy.itemId);
    }
    // The bar above follows the item id alone and is updated even when the item turns out to have
    // no unit.
    cc_engine::cc_unit* unit = unitOfGroundItem(busy.itemId);
    if (!unit) {
        CCLog("GameView: busy event for ground item %d, which has no unit", busy.itemId);
        return;
    }
    // Releasing needs no data row, so it comes before the look-up; the row only decides which job
    // a worker is sent to do.
    if (busy.busy != 1) {
        m_world.release_worker(unit);
        return;
    }
    const auto& plants = GroundItemManager::instance()->plants();
    const auto plant = plants.find(busy.itemId);
    const GroundItemInfo* row =
        plant == plants.end() ? nullptr : GroundItemData::instance()->find(plant->second.kind);
    if (!row) {
        CCLog("GameView: ground item %d has no record or data row; no worker goes", busy.itemId);
        return;
    }
    m_world.dispatch_worker(unit, row->type != 0 ? kHarvestJob : kGatherJob, false);
}

// ---- Harvests -------------------------------------------------------------------------------

bool GameView::playFlyingEffect(const char* effect, int particles, int32_t key) {
    // In front of everything else on the unit's view.
    constexpr int32_t kFlyingEffectZ = 10000;
    // One key covers two kinds of object: from kAnimalKeyBase up it is an animal, whose id is the
    // key less the base, and below that a building. The key kAnimalKeyBase + 7 therefore means
    // animal 7.
    cc_engine::cc_unit* unit = key >= ResourceMgr::kAnimalKeyBase
                                   ? unitOfAnimal(key - ResourceMgr::kAnimalKeyBase)
                                   : unitOfBuilding(key);
    // False tells the caller that nothing was played, either because the object has no unit or
    // because the unit has no view.
    if (!unit || !m_sceneView || !m_sceneView->findUnitView(unit)) return false;
    EffectParams params;
    params.particleCap = particles;
    EffectManager::addEffect(EffectManager::forNode(this), effect, CCPointZero, -1, kFlyingEffectZ,
                             unit->id(), &params);
    return true;
}

// ---- Floating numbers ------------------------------------------------------------------------

void GameView::onFloatingNumber(const GameEvent& event) {
    const auto& number = static_cast<const FloatingNumberEvent&>(event);
    // Indexed by the event's kind, 0 to 3. playTreasureOpening relies on this order when it turns
    // a reward type into a kind.
    static const char* const kFonts[] = {"font/font50_yellow.fnt", "font/font50_brown.fnt",
                                         "font/font50_red.fnt", "font/font50_blue.fnt"};
    constexpr int32_t kTreasureObject = 4;
    cc_engine::cc_unit* unit = nullptr;
    switch (number.source) {
        case 1: unit = unitOfBuilding(number.objectId); break;
        case 2: unit = unitOfAnimal(number.objectId); break;
        case 3: unit = unitOfGroundItem(number.objectId); break;
        case kTreasureObject: unit = unitOfTreasure(number.objectId); break;
        default: break;
    }
    // A kind outside the font table is dropped silently. Treasure openings without a resource
    // reward count on this, as they post a negative kind.
    if (!unit || !m_sceneView || number.kind < 0 || number.kind > 3) return;
    CCLabelBMFont* label =
        CCLabelBMFont::create(std::to_string(number.amount).c_str(), kFonts[number.kind]);
    if (!label) {
        CCLog("GameView: the font %s of a floating number cannot be read", kFonts[number.kind]);
        return;
    }
    // The position is read once, so the label does not follow the unit and can outlive it, as
    // happens when an opened treasure is removed.
    const cc_engine::cc_point<int32_t> position = unit->position();
    // Both points are map coordinates: a unit at (200, 200) gets a label that starts at (250, 250)
    // and ends at (315, 315). mapToLayer turns each into a place on the layer.
    const cc_engine::cc_point<int32_t> start{position.x + 50, position.y + 50};
    const cc_engine::cc_point<int32_t> end{position.x + 115, position.y + 115};
    label->setPosition(m_sceneView->mapToLayer(start));
    m_sceneView->mapLayer()->addChild(label, m_sceneView->depthAt(start) + 100000);
    // The label moves for 0.8 seconds, fades for 0.3 and then removes itself through the callback;
    // without that last step invisible labels would pile up on the map layer.
    CCFiniteTimeAction* rise = CCSequence::create(
        CCMoveTo::create(0.8f, m_sceneView->mapToLayer(end)), CCFadeOut::create(0.3f),
        CCCallFuncN::create(this, callfuncN_selector(GameView::removeFloatingNumber)));
    // A treasure's number waits for its box to open; a blue one waits a little.
    const float wait = number.source == kTreasureObject ? 1.6f : number.kind == 3 ? 0.3f : 0.0f;
    // The label is already on the layer, so it is hidden during the wait and shown just before it
    // moves. The treasure's 1.6 seconds take precedence over the blue font's 0.3.
    if (wait > 0.0f)
        rise =
            CCSequence::create(CCHide::create(), CCDelayTime::create(wait), CCShow::create(), rise);
    label->runAction(rise);
}

void GameView::removeFloatingNumber(CCNode* label) {
    label->removeFromParentAndCleanup(true);
}

// ---- Treasure boxes ------------------------------------------------------------------------

void GameView::playTreasureOpening(int32_t treasureId, int32_t boxStyle, int32_t rowId,
                                   const CCNode& box) {
    static const char* const kOpened[] = {"eff/bx_open.ccbi", "eff/bx_01_open.ccbi",
                                          "eff/bx_02_open.ccbi"};
    static const char* const kClosed[] = {"eff/bx_clos.ccbi", "eff/bx_01_clos.ccbi",
                                          "eff/bx_02_clos.ccbi"};
    constexpr int32_t kBoxStyles = 3;
    constexpr int32_t kItemEffectZ = 10000;
    constexpr int32_t kItemEffectParticles = 20;
    constexpr float kItemEffectDelayDefault = 0.2f;
    constexpr int32_t kFirstResourceReward = 3;  // gold; the number's font counts from it
    constexpr int32_t kTreasureObject = 4;

    // Effects stand at the box's own position and z order, which is why the box's node must still
    // exist when this is called.
    EffectManager* effects = EffectManager::forNode(this);
    const TreasureInfo* row = TreasureData::instance()->find(rowId);
    // Without a data row the closed box is shown and the method ends below. An unknown style only
    // loses the box effect; the reward's effect and number still follow.
    if (boxStyle >= 0 && boxStyle < kBoxStyles)
        EffectManager::addEffect(effects, row ? kOpened[boxStyle] : kClosed[boxStyle],
                                 box.getPosition(), -1, box.getZOrder(), -1, nullptr);
    else
        CCLog("GameView: treasure %d has no box style %d", treasureId, boxStyle);
    if (!row) return;
    const char* item = nullptr;
    // Types without an effect of their own leave item null, but the number event is posted for
    // them as well.
    switch (row->type) {
        case 1: item = "eff/eff_herodrop_01.ccbi"; break;
        case 3: item = "eff/eff_coin.ccbi"; break;
        case 4: item = "eff/eff_wood.ccbi"; break;
        case 5: item = "eff/eff_meat.ccbi"; break;
        case 6: item = "eff/eff_diamond.ccbi"; break;
        default: break;
    }
    if (item) {
        EffectParams params;
        params.particleCap = kItemEffectParticles;
        // The reward's effect starts a little after the box's, by 0.2 seconds unless the
        // configuration says otherwise.
        params.delay =
            clientConfig().getFloat("treasure_open_effect_delay", nullptr, kItemEffectDelayDefault);
        EffectManager::addEffect(effects, item, box.getPosition(), -1, kItemEffectZ, -1, &params);
    }
    // A resource row's amount stands where an item row names its item: in type_ex. A hero drop
    // gives a font index below 0, so no number.
    GameEventBus::instance()->post(FloatingNumberEvent(
        row->type_ex, row->type - kFirstResourceReward, treasureId, kTreasureObject));
}

// ---- Connection and data errors --------------------------------------------------------------

void GameView::onMsgboxExResult(const GameEvent& event) {
    // Message boxes answer through one shared event, so the tag is checked first; only this view's
    // lost-connection box leads to a synchronization.
    if (isLostConnectionAnswer(this, static_cast<const MsgboxExResultEvent&>(event).tag))
        showSynchronization(1, 0);
}

void GameView::onDataError(const GameEvent&) {
    showModuleNotice();
}

void GameView::onNoticeText(const GameEvent& event) {
    const auto& notice = static_cast<const NoticeTextEvent&>(event);
    CenterNoticeLayer* layer = findCenterNotice(this);
    if (!layer) {
        CCLog("GameView: no centre notice for \"%s\"", notice.key.c_str());
        return;
    }
    layer->showNotice(notice);
}

// ---- Heroes ----------------------------------------------------------------------------------

cc_engine::cc_unit* GameView::createHeroUnit(const tagHero& hero,
                                             cc_engine::cc_point<int32_t> point) {
    // The hero's values are read here, so the record passed in must already hold its new quality
    // or stars.
    const int32_t info = heroUnitInfo(hero);
    cc_engine::cc_hero* unit = m_world.create_hero(info);
    if (!unit) {
        CCLog("GameView: hero %d has no unit record (%d)", hero.type, info);
        return nullptr;
    }
    unit->set_position(point);
    // The registration has to come before postHero, which finds the unit by the hero's id. Passing
    // false there means the hero is not first set down at its post and starts from the given
    // point.
    m_heroUnits.insert(unit->id(), hero.type);
    postHero(hero.type, hero.assignment, hero.post, false);
    return unit;
}

void GameView::onHeroAdded(const GameEvent& event) {
    const int32_t heroId = static_cast<const HeroAddedEvent&>(event).heroType;
    const tagHero* hero = HeroManager::instance()->findHero(heroId);
    // A second unit for one hero is refused, since look-ups by hero id expect a single unit.
    if (!hero || unitOfHero(heroId)) {
        CCLog("GameView: added hero %d has no record or has a unit already", heroId);
        return;
    }
    createHeroUnit(*hero, kNewHeroPoint);
}

void GameView::onHeroQualityUp(const GameEvent& event) {
    const int32_t heroId = static_cast<const HeroQualityUpEvent&>(event).heroType;
    cc_engine::cc_unit* unit = unitOfHero(heroId);
    const tagHero* hero = HeroManager::instance()->findHero(heroId);
    if (!unit || !hero) {
        CCLog("GameView: hero %d has no unit or record to raise", heroId);
        return;
    }
    // The new quality needs another unit record, so the unit is replaced. The position is read
    // before the old unit is removed, and the new one appears at the same place.
    const cc_engine::cc_point<int32_t> position = unit->position();
    if (unit == m_selected) deselect();
    m_heroUnits.eraseUnit(unit->id());
    m_world.remove_hero(static_cast<cc_engine::cc_hero*>(unit));
    createHeroUnit(*hero, position);
}

void GameView::onHeroDefenceSlotChanged(const GameEvent& event) {
    const auto& changed = static_cast<const HeroDefenceSlotChangedEvent&>(event);
    const tagHero* hero = HeroManager::instance()->findHero(changed.heroType);
    if (!hero) {
        CCLog("GameView: hero %d has no record to post", changed.heroType);
        return;
    }
    // Every change of slot posts the hero anew from its record; the event's old and new values
    // only decide about the cheering below.
    postHero(hero->type, hero->assignment, hero->post, false);
    // A hero taking up a guard post cheers the soldiers its buff lifts.
    if (changed.newValue == tagHero::kGuardingPost && changed.oldValue != tagHero::kGuardingPost &&
        hero->skill != -1)
        cheerSoldiers(hero->skill);
}

void GameView::onHeroEliteUp(const GameEvent& event) {
    const int32_t heroId = static_cast<const HeroEliteUpEvent&>(event).heroType;
    cc_engine::cc_unit* unit = unitOfHero(heroId);
    const tagHero* hero = HeroManager::instance()->findHero(heroId);
    // The unit stays and only its view is refreshed, so position, post and selection are kept.
    UnitView* view = unit && m_sceneView ? m_sceneView->findUnitView(unit) : nullptr;
    if (!view || !hero) return;
    view->refreshAppearance(hero, std::string(), false);
}

// ---- Ornaments -------------------------------------------------------------------------------

void GameView::onOrnamentFlagChanged(const GameEvent& event) {
    const auto& changed = static_cast<const OrnamentFlagChangedEvent&>(event);
    cc_engine::cc_unit* unit = unitOfBuilding(changed.buildingId);
    if (!unit) return;
    const s_building_info* record = PlayerState::instance()->findBuilding(changed.buildingId);
    if (!record) {
        CCLog("GameView: ornament %d has no record", changed.buildingId);
        return;
    }
    // Kind and level come from the record unchanged; only the appearance is taken from the event.
    rebuildKeepingSelection(unit, record->kind, record->level, changed.appearanceId);
}

void GameView::onOrnamentSold(const GameEvent& event) {
    const int32_t buildingId = static_cast<const OrnamentSoldEvent&>(event).buildingId;
    cc_engine::cc_unit* unit = unitOfBuilding(buildingId);
    if (!unit) return;
    if (unit == m_selected) deselect();
    // The unit is removed only once the record could be erased; otherwise the ornament stays in
    // the village and is selected.
    if (PlayerState::instance()->eraseOrnamentRecord(buildingId))
        removeBuildingUnit(unit);
    else
        selectUnit(unit);
}

// ---- Star steps, opened treasures, the store, achievement hints, soldiers ------------------

void GameView::onHeroStarUp(const GameEvent& event) {
    showHeroUpgradeEffect(static_cast<const HeroStarUpEvent&>(event).heroType, HeroManager::kStar,
                          1);
}

void GameView::onTreasureOpened(const GameEvent& event) {
    const auto& opened = static_cast<const TreasureOpenedEvent&>(event);
    if (m_tipsManager) m_tipsManager->hideInfoPanel();
    cc_engine::cc_unit* unit = unitOfTreasure(opened.chestId);
    if (!unit) {
        CCLog("GameView: opened treasure %d has no unit", opened.chestId);
        return;
    }
    if (unit == m_selected) deselect();
    // The opening comes before the removal for two reasons: it reads the position of the view's
    // root node, and the number event it posts is answered by looking the treasure's unit up in
    // the registry.
    if (UnitView* view = m_sceneView ? m_sceneView->findUnitView(unit) : nullptr)
        playTreasureOpening(opened.chestId, opened.kind, opened.value, *view->root());
    else
        CCLog("GameView: opened treasure %d has no view; its opening is not shown", opened.chestId);
    m_treasureUnits.eraseUnit(unit->id());
    m_world.remove_unit(unit);
}

void GameView::onOpenStore(const GameEvent&) {
    auto* open = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", this));
    // A store already open on page 0 is left alone, so the request does not open it again.
    if (open && open->currentPage() == 0) return;
    if (StoreLayer* store = openStore(this))
        store->showPage(0);
    else
        CCLog("GameView: the store cannot be opened");
}

void GameView::onAchievementPopup(const GameEvent& event) {
    if (static_cast<const AchievementPopupEvent&>(event).flag != 0) return;
    // At most one of the two hints starts per event: the wood storage is tried only when the star
    // hint did not start.
    if (!hintLetsUpgradeStar()) hintUpgradeWoodStorage();
    // Once per run of the program, while the lobby (of the own team, 2) stands at level 3.
    static bool bfwzStarted = false;
    // The flag is set only when the hint really started, so a refused attempt is repeated at the
    // next event.
    if (!bfwzStarted &&
        hasBuildingInLevelRange(m_sceneView, kGameViewReactionsLobbyKind, 2, 3, 3, true))
        bfwzStarted = hintBuildBfwz() != 0;
}

void GameView::onSoldiersChanged(const GameEvent&) {
    refreshCampSoldiers();
}
