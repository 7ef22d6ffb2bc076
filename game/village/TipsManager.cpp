/*
 * Builds overlay nodes on demand and, each frame, moves the attached ones over their objects. The
 * get-or-create functions fill maps keyed by object id, and update takes a node's having a parent
 * as the sign that it is shown. Positions run from unitOf through a unit record's offset or a
 * configured one to place. Upgrade and clearing bars are recomputed each frame from the clock or
 * the upgrade manager, whereas a hunt bar is seeded once by showAnimalBar and then advanced from
 * its own percentage by dt. Busy events reach the hunt bars through onBuildingBusy.
 */
#include "game/village/TipsManager.h"

#include <algorithm>
#include <string>

#include "engine/CCNode.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/AnimalData.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/ClientConfig.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/data/levelCaption.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readCCBIFitted.h"
#include "game/village/CreationTips.h"
#include "game/village/GameView.h"
#include "game/village/progressPercent.h"
#include "game/village/tipNodes.h"
#include "game/world/SceneView.h"

using cc_engine::cc_point;
using cc_engine::cc_unit;

namespace {

constexpr const char* kHarvestBubbleLayout = "layout/common/sqk.ccbi";
constexpr const char* kAnimalBubbleLayout = "layout/common/sqk_rou.ccbi";
constexpr const char* kProgressLayout = "layout/common/jdt.ccbi";
constexpr const char* kStateMarkLayout = "layout/common/xk.ccbi";
constexpr const char* kCreationTipsLayout = "layout/common/txjdt.ccbi";
constexpr const char* kBrandLayout = "layout/common/brand.ccbi";
constexpr const char* kInfoPanelLayout = "layout/common/mcdj.ccbi";
constexpr const char* kProgressBarFrame = "layout/layoutpic/c_sjt_jzbk1.png";
// updateBubbles swaps between these two frames every frame, by what storageFull reports.
constexpr const char* kBubbleFrame = "layout/layoutpic/c_sqk.png";
constexpr const char* kFullBubbleFrame = "layout/layoutpic/c_sqk1.png";
// Tags inside the layouts.
constexpr int kBarHolderTag = 1;
constexpr int kTimeLabelTag = 2;
// This tag does not come from the layout: makeProgressNode gives it to the bar it adds, and barOf
// looks the bar up by it.
constexpr int kBarTag = 100;
constexpr int kBubbleIconTag = 1000;
// The same number as kTimeLabelTag, but this one is looked up in the information panel and the
// other in progress nodes, so the two do not clash.
constexpr int kLevelLabelTag = 2;

// Defaults for the configured offsets. The bar and info offsets are in turn only fallbacks, since
// placeAtUnitOffset prefers the unit record's own; the media offset is used directly for brands.
constexpr float kDefaultPbOffset = 80.0f;
constexpr float kDefaultInfoOffset = 140.0f;
constexpr float kDefaultSmallInfoOffset = 103.0f;
constexpr float kDefaultMediaOffset = 140.0f;

// Does nothing when the node is null or not a sprite, so callers can pass the result of a tag
// lookup unchecked.
void showFrame(CCNode* node, const char* frameName) {
    if (auto* sprite = dynamic_cast<CCSprite*>(node))
        sprite->setDisplayFrame(
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
}

// The bar and the time label of a progress node; either may be null in a broken layout.
CCProgressTimer* barOf(CCNode* node) {
    CCNode* holder = node->getChildByTag(kBarHolderTag);
    return holder ? dynamic_cast<CCProgressTimer*>(holder->getChildByTag(kBarTag)) : nullptr;
}

// The node itself must not be null; a missing child, or one that is not a bitmap font label,
// leaves the text unset without a report.
void setLabel(CCNode* node, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<CCLabelBMFont*>(node->getChildByTag(tag)))
        label->setString(text.c_str());
}

// Whether the storage of a bubble's resource holds all it can.
bool storageFull(int type) {
    const ResourceMgr* resources = ResourceMgr::instance();
    switch (type) {
        case TipsManager::kGold: return resources->gold() == resources->goldCap();
        case TipsManager::kWood: return resources->wood() == resources->woodCap();
        case TipsManager::kMeat: return resources->meat() == resources->meatCap();
        // kNoResource ends here, so the lobby's bubble keeps the plain frame.
        default: return false;
    }
}

}  // namespace

TipsManager::TipsManager(GameView* owner)
    : m_owner(owner),
      m_pbOffset(clientConfig().getFloat("pb_offset", nullptr, kDefaultPbOffset)),
      m_infoOffset(clientConfig().getFloat("info_offset", nullptr, kDefaultInfoOffset)),
      m_smallInfoOffset(
          clientConfig().getFloat("small_info_offset", nullptr, kDefaultSmallInfoOffset)),
      m_mediaOffset(clientConfig().getFloat("media_offset", nullptr, kDefaultMediaOffset)) {
    GameEventBus::instance()->subscribe(BuildingBusyEvent::kId, this, &TipsManager::onBuildingBusy);
    m_infoPanel = m_layouts.read(kInfoPanelLayout, loadCCBINode);
    // The panel is taken off the map and put back with each selection. Without this reference,
    // removal from its parent could free it while m_infoPanel still points to it.
    if (m_infoPanel) m_infoPanel->retain();
}

TipsManager::~TipsManager() {
    // Unsubscribing comes first, so that no busy event can reach the manager while its maps are
    // being released. The arguments mirror those of the constructor's subscribe call.
    GameEventBus::instance()->unsubscribe(BuildingBusyEvent::kId, this,
                                          &TipsManager::onBuildingBusy);
    // Nodes still shown stay with the map layer; the maps' references go.
    tipNodes::releaseAll(m_harvestBubbles);
    tipNodes::releaseAll(m_upgradeBars);
    tipNodes::releaseAll(m_stateMarks);
    tipNodes::releaseAll(m_creationTips);
    tipNodes::releaseAll(m_brands);
    tipNodes::releaseAll(m_animalBubbles);
    tipNodes::releaseAll(m_animalBars);
    tipNodes::releaseAll(m_groundItemBars);
    if (m_infoPanel) m_infoPanel->release();
}

// --- Get-or-create --------------------------------------------------------------------------

CCNode* TipsManager::harvestBubbleFor(int buildingId, int buildingKind) {
    // The building's kind matters only on the first call for an id: once a bubble is kept, its
    // icon and resource type stay as they were chosen then.
    const auto found = m_harvestBubbles.find(buildingId);
    if (found != m_harvestBubbles.end()) return found->second.node;
    const char* icon = "";
    int type = kNoResource;
    if (buildingKind == PlayerState::kLoggingCamp) {
        icon = "layout/layoutpic/c_mutou0.png";
        type = kWood;
    } else if (buildingKind == PlayerState::kGoldMine) {
        icon = "layout/layoutpic/c_jinbi0.png";
        type = kGold;
    } else if (buildingKind == PlayerState::kLobby) {
        // The lobby gets an icon but no resource type, so its bubble has no storage to compare
        // against.
        icon = "layout/layoutpic/c_zuan0.png";
    }
    CCNode* bubble = bubbleFor(m_harvestBubbles, buildingId, kHarvestBubbleLayout, type);
    if (CCNode* iconNode = bubble ? bubble->getChildByTag(kBubbleIconTag) : nullptr)
        showFrame(iconNode, icon);
    return bubble;
}

TipsManager::Tip* TipsManager::upgradeBarFor(int buildingId) {
    return barFor(m_upgradeBars, buildingId);
}

CCNode* TipsManager::stateMarkFor(int buildingId) {
    const auto found = m_stateMarks.find(buildingId);
    if (found != m_stateMarks.end()) return found->second;
    CCNode* mark = m_layouts.read(kStateMarkLayout, loadCCBINode);
    // Returning before the map is touched keeps null out of it. update and the clearing code rely
    // on this, as the frame loops call getParent on each kept node without a check.
    if (!mark) return nullptr;
    mark->retain();
    return m_stateMarks[buildingId] = mark;
}

CreationTips* TipsManager::creationTipsFor(int buildingId) {
    const auto found = m_creationTips.find(buildingId);
    if (found != m_creationTips.end()) return found->second;
    // The static_cast holds because the loader below returns either null or a node that has
    // already passed a dynamic_cast to CreationTips.
    auto* tips = static_cast<CreationTips*>(
        m_layouts.read(kCreationTipsLayout, [](const char* layout) -> CCNode* {
            CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
            // The layout's root is a custom class. The reader can build it only when a loader is
            // registered under that class name, so this must come before the file is read.
            library->registerCCNodeLoader("CreationTips", CreationTipsLoader::loader());
            auto* reader = new CCBReader(library);
            reader->autorelease();
            return dynamic_cast<CreationTips*>(reader->readNodeGraphFromFile(layout));
        }));
    if (!tips) return nullptr;
    tips->setManager(this);
    tips->retain();
    return m_creationTips[buildingId] = tips;
}

CCSprite* TipsManager::brandFor(int groundItemId) {
    const auto found = m_brands.find(groundItemId);
    if (found != m_brands.end()) return found->second;
    // As in creationTipsFor, the lambda's dynamic_cast makes the outer static_cast valid: a root
    // that is not a sprite comes back as null and no brand is kept.
    auto* brand = static_cast<CCSprite*>(m_layouts.read(kBrandLayout, [](const char* layout) {
        auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
        reader->autorelease();
        return dynamic_cast<CCSprite*>(readCCBIFitted(reader, layout, nullptr, 1, 1, 0));
    }));
    if (!brand) return nullptr;
    brand->retain();
    return m_brands[groundItemId] = brand;
}

CCNode* TipsManager::animalBubbleFor(int animalId) {
    return bubbleFor(m_animalBubbles, animalId, kAnimalBubbleLayout, kMeat);
}

CCNode* TipsManager::bubbleFor(std::map<int, Tip>& bubbles, int id, const char* layout, int type) {
    const auto found = bubbles.find(id);
    if (found != bubbles.end()) return found->second.node;
    CCNode* bubble = m_layouts.read(layout, loadCCBINode);
    if (!bubble) return nullptr;
    bubble->retain();
    // The type travels in the tip's value, where updateBubbles reads it back each frame to choose
    // the bubble's frame.
    bubbles[id] = Tip{bubble, type};
    return bubble;
}

TipsManager::Tip* TipsManager::animalBarFor(int animalId) {
    return barFor(m_animalBars, animalId);
}

TipsManager::Tip* TipsManager::tipFor(int groundItemId) {
    return barFor(m_groundItemBars, groundItemId);
}

// The returned pointer leads into the map itself. std::map keeps it valid while other entries come
// and go, but erasing this id or clearing the map ends its life, so callers use it at once and do
// not store it.
TipsManager::Tip* TipsManager::barFor(std::map<int, Tip>& bars, int id) {
    const auto found = bars.find(id);
    if (found != bars.end()) return &found->second;
    // The lambda ignores its argument because makeProgressNode loads the same layout constant
    // itself.
    CCNode* bar = m_layouts.read(kProgressLayout, [](const char*) { return makeProgressNode(); });
    if (!bar) return nullptr;
    bar->retain();
    // The value starts at 0 and matters only to upgrade bars, whose total showUpgradeBar writes.
    // Hunt and clearing bars take their totals from the data tables instead.
    return &(bars[id] = Tip{bar, 0});
}

CCNode* TipsManager::makeProgressNode() {
    CCNode* node = loadCCBINode(kProgressLayout);
    if (!node) return nullptr;
    CCNode* holder = node->getChildByTag(kBarHolderTag);
    CCProgressTimer* bar = UIHelpers::makeProgressBar(kProgressBarFrame, 0.0f);
    // When the holder or the bar is missing, the node is still returned. barOf then yields null
    // for it, and the refresh code skips the bar but can still set the time label.
    if (holder && bar) {
        const CCSize& size = holder->getContentSize();
        // Child positions count from the holder's lower left corner, so half the size centres the
        // bar: a holder of 100 by 20 puts it at (50, 10).
        bar->setPosition(CCPoint(size.width / 2, size.height / 2));
        holder->addChild(bar, 0, kBarTag);
    }
    return node;
}

// --- Clearing -------------------------------------------------------------------------------

void TipsManager::clearCreationTips() {
    tipNodes::dropAll(m_creationTips);
}

void TipsManager::clearStateMarks() {
    tipNodes::dropAll(m_stateMarks);
}

void TipsManager::clearBrands() {
    tipNodes::dropAll(m_brands);
    // showPlatform refuses a number that is still listed here, so the numbers must be freed
    // together with the plates that showed them.
    m_platforms.clear();
}

void TipsManager::clearAll() {
    tipNodes::dropAll(m_harvestBubbles);
    tipNodes::dropAll(m_upgradeBars);
    clearCreationTips();
    clearStateMarks();
    clearBrands();
    tipNodes::dropAll(m_animalBubbles);
    tipNodes::dropAll(m_animalBars);
    tipNodes::dropAll(m_groundItemBars);
    // The panel is only hidden, not released: it belongs to no map and serves the next selection.
    hideInfoPanel();
}

// --- Placing --------------------------------------------------------------------------------

void TipsManager::place(CCNode* node, const cc_unit& unit, int offset) const {
    SceneView* view = m_owner->sceneView();
    const cc_point<int> position = unit.position();
    // The offset goes onto both axes in simulation units, before the conversion to layer
    // coordinates. A unit at (200, 300) with an offset of 85 gives the point (285, 385), and the
    // depth below is read at that point, not at the unit's own position.
    const cc_point<int> point{position.x + offset, position.y + offset};
    node->setPosition(view->mapToLayer(point));
    setZOrderSafe(node, view->depthAt(point) + kDepthAbove);
}

void TipsManager::placeOver(CCNode* node, Target target, int objectId, float offset) const {
    // The offset loses its fraction here, since simulation positions are integers.
    if (const cc_unit* unit = unitOf(target, objectId))
        place(node, *unit, static_cast<int>(offset));
}

void TipsManager::placeAtUnitOffset(CCNode* node, Target target, int objectId, float fallback,
                                    bool infoOffset) const {
    const cc_unit* unit = unitOf(target, objectId);
    if (!unit) return;
    // The fallback counts only when the unit's id has no record. An existing record wins whatever
    // its offset is, even 0.
    float offset = fallback;
    if (const UnitInfoEntry* info = CombatUnitData::instance()->unitInfo(unit->info().id))
        offset = infoOffset ? info->infoOffset : info->pbOffset;
    place(node, *unit, static_cast<int>(offset));
}

void TipsManager::placeAtBarOffset(CCNode* node, Target target, int objectId,
                                   float fallback) const {
    placeAtUnitOffset(node, target, objectId, fallback, false);
}

void TipsManager::placeAtInfoOffset(CCNode* node, Target target, int objectId,
                                    float fallback) const {
    placeAtUnitOffset(node, target, objectId, fallback, true);
}

void TipsManager::addToMap(CCNode* node, int z) const {
    SceneView* view = m_owner->sceneView();
    // A missing map layer is treated as a broken precondition, not as a reason to leave the
    // overlay out. The node must have no parent yet, which is why callers test getParent or hide
    // the node first. Its place over the object comes with the next update.
    if (!view || !view->mapLayer()) CC_TRAP("an overlay shown without a map");
    view->mapLayer()->addChild(node, z);
}

// --- The frame ------------------------------------------------------------------------------

void TipsManager::update(float dt) {
    updateBubbles(m_harvestBubbles, true);
    updateBubbles(m_animalBubbles, false);
    updateUpgradeBars();
    for (auto& [id, tip] : m_animalBars) {
        // Entries outlive hiding, so the map also holds nodes that are off the map layer. They are
        // skipped and cost no placing or refreshing.
        if (!tip.node->getParent()) continue;
        // Placing comes before the refresh and does not depend on it: the bar follows a moving
        // animal even when advanceAnimalBar returns early.
        placeAtBarOffset(tip.node, Target::kAnimal, id, m_pbOffset);
        advanceAnimalBar(tip.node, id, dt);
    }
    for (auto& [id, tip] : m_groundItemBars) {
        if (!tip.node->getParent()) continue;
        placeAtBarOffset(tip.node, Target::kGroundItem, id, m_pbOffset);
        refreshGroundItemBar(tip.node, id);
    }
    updateInfoPanel();
    // Creation tips get only their own update call here, with no placing by the manager.
    for (auto& [id, tips] : m_creationTips)
        if (tips->getParent()) tips->update(dt);
    for (auto& [id, mark] : m_stateMarks)
        if (mark->getParent()) placeOver(mark, Target::kBuilding, id, kMarkOffset);
    for (auto& [id, brand] : m_brands)
        if (brand->getParent())
            placeOver(brand, Target::kGroundItem, id,
                      static_cast<float>(static_cast<int>(m_mediaOffset)));
}

void TipsManager::updateBubbles(std::map<int, Tip>& bubbles, bool lobbyOffset) {
    // The flag picks the registry as well as the lobby rule, so it must match the map passed in:
    // buildings with true, animals with false.
    const Target target = lobbyOffset ? Target::kBuilding : Target::kAnimal;
    for (auto& [id, tip] : bubbles) {
        if (!tip.node->getParent()) continue;
        float offset = kMarkOffset;
        // The flag is tested with the id because animals have ids of their own, and an animal
        // numbered 1 must not take the lobby's height.
        if (lobbyOffset && id == kLobbyId) {
            // The lobby's bubble floats at its bar height, which grows with its level.
            const PlayerState* state = PlayerState::instance();
            const s_building_info* lobby = state->lobby();
            // The unit id is looked up every frame, so a lobby that gains a level moves its bubble
            // without being shown again. A missing lobby record counts as variant 0, and a unit
            // without a record leaves the offset at kMarkOffset.
            const int unitType = CombatUnitData::instance()->buildingUnitId(
                PlayerState::kLobby, state->lobbyLevel(), lobby ? lobby->variant : 0);
            if (const UnitInfoEntry* info = CombatUnitData::instance()->unitInfo(unitType))
                offset = info->pbOffset;
        }
        placeOver(tip.node, target, id, offset);
        showFrame(tip.node, storageFull(tip.value) ? kFullBubbleFrame : kBubbleFrame);
    }
}

void TipsManager::updateUpgradeBars() {
    for (auto& [id, tip] : m_upgradeBars) {
        if (!tip.node->getParent()) continue;
        placeAtBarOffset(tip.node, Target::kBuilding, id, m_pbOffset);
        // The remaining time is asked for afresh each frame, while the total is the one
        // showUpgradeBar stored in the tip's value. Nothing accumulates, so a skipped frame does
        // not make the bar drift.
        const int remaining = BuildingUpgradeManager::instance()->remainingSeconds(id);
        if (CCProgressTimer* bar = barOf(tip.node))
            bar->setPercentage(
                progressPercent(static_cast<float>(remaining), static_cast<float>(tip.value)));
        setLabel(tip.node, kTimeLabelTag, UIHelpers::formatDuration(remaining));
    }
}

void TipsManager::updateInfoPanel() {
    // An id of -1 means that nothing is selected. showInfoPanel sets the id and kind before it
    // adds the panel, so a shown panel has both.
    if (!m_infoPanel || !m_infoPanel->getParent() || m_infoId == -1) return;
    if (m_infoKind == kInfoBuilding) {
        placeAtInfoOffset(m_infoPanel, Target::kBuilding, m_infoId, m_infoOffset);
        const s_building_info* building = PlayerState::instance()->findBuilding(m_infoId);
        if (!building) return;
        std::string text;
        // Kind 23 has no level caption: at level 1 it reads the_ruin, and at other levels the text
        // stays empty, which blanks whatever the label held before.
        if (building->kind == 23) {
            if (building->level == 1) text = StringTable::shared().get("the_ruin");
        } else {
            text = buildingLevelCaption(building->level);
        }
        // The text is set on every frame, so a level gained while the panel is open shows without
        // a new selection.
        setLabel(m_infoPanel, kLevelLabelTag, text);
    } else if (m_infoKind == kInfoAnimal) {
        // Animals and ground items use the smaller fallback height and get no level text, as
        // showInfoPanel hides that label for them.
        placeAtInfoOffset(m_infoPanel, Target::kAnimal, m_infoId, m_smallInfoOffset);
    } else if (m_infoKind == kInfoGroundItem) {
        placeAtInfoOffset(m_infoPanel, Target::kGroundItem, m_infoId, m_smallInfoOffset);
    }
}

// --- Hunts and clearings --------------------------------------------------------------------

void TipsManager::advanceAnimalBar(CCNode* node, int animalId, float dt) {
    const tagAnimal* animal = PlayerState::instance()->findAnimal(animalId);
    if (!animal) return;
    // An animal kind the table lacks (the server's), or one without output, is never done:
    // its bar stands still.
    const AnimalInfo* row = AnimalData::instance()->find(animal->kind);
    if (!row || row->output <= 0) return;
    CCProgressTimer* bar = barOf(node);
    if (!bar) return;
    // Seconds to gather the full reserve at the kind's output. A reserve of 600 at an output of 2
    // gives 300 seconds, so each second adds a third of a percent, and at 50 percent the label
    // shows 150 seconds left.
    const float duration = static_cast<float>(row->max_reserve) / row->output;
    // The bar's own percentage is the only record of progress, so each frame adds to the last one.
    // A duration of 0, from an empty reserve, counts as done and avoids the division.
    const float percent =
        duration > 0 ? std::min(100.0f, bar->getPercentage() + 100.0f / duration * dt) : 100.0f;
    bar->setPercentage(percent);
    const int left = std::max(0, static_cast<int>(duration * (1.0f - percent / 100.0f)));
    setLabel(node, kTimeLabelTag, UIHelpers::formatDuration(left));
}

void TipsManager::showAnimalBar(int animalId) {
    Tip* tip = animalBarFor(animalId);
    // A bar already on the map is left alone, so a repeated busy event does not reset its
    // progress. After being hidden, it is seeded again from catchStart.
    if (!tip || tip->node->getParent()) return;
    addToMap(tip->node, 0);
    const tagAnimal* animal = PlayerState::instance()->findAnimal(animalId);
    CCProgressTimer* bar = barOf(tip->node);
    if (!animal || !bar) return;
    const AnimalInfo* row = AnimalData::instance()->find(animal->kind);
    // Without a row the output is 0, so nothing counts as taken, and the reserve of 1 keeps the
    // total passed on below from being zero.
    const float output = row ? row->output : 0.0f;
    const int maxReserve = row ? row->max_reserve : 1;
    const uint32_t elapsed =
        tagDWORDTime::secondsAfter(ServerClock::instance()->now(), animal->catchStart);
    const double taken = static_cast<double>(output) * elapsed;
    // The amount taken is cut to whole units and what is left stops at 0 when the hunt has run
    // over. With a capacity of 100, an output of 2 and 30 seconds elapsed, 60 are taken and 40 are
    // left.
    const double left =
        std::max(0.0, static_cast<double>(animal->capacity) - static_cast<int64_t>(taken));
    bar->setPercentage(progressPercent(static_cast<float>(left), static_cast<float>(maxReserve)));
}

void TipsManager::hideAnimalBar(int animalId) {
    tipNodes::hide(m_animalBars, animalId);
}

void TipsManager::refreshGroundItemBar(CCNode* node, int groundItemId) {
    const s_plant_data* item = GroundItemManager::instance()->find(groundItemId);
    if (!item) return;
    const GroundItemInfo* row = GroundItemData::instance()->find(item->kind);
    // A kind without a row gets a total of 0 and so counts as finished: 100 percent with no time
    // left.
    const int total = row ? row->cost_time : 0;
    const uint32_t elapsed =
        tagDWORDTime::secondsAfter(ServerClock::instance()->now(), item->gatherStart);
    // Late clearings run past 100; a total of 0 is done at once.
    const float percent =
        total > 0 ? static_cast<float>(elapsed) / static_cast<float>(total) * 100.0f : 100.0f;
    if (CCProgressTimer* bar = barOf(node)) bar->setPercentage(percent);
    // The subtraction needs 64 bits. An int minus a uint32_t is computed unsigned, so 60 minus 90
    // would wrap to about four billion instead of going negative and being raised to 0.
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(total) - elapsed);
    setLabel(node, kTimeLabelTag, UIHelpers::formatDuration(static_cast<int>(left)));
}

void TipsManager::onBuildingBusy(const GameEvent& event) {
    // The cast relies on the constructor's subscription: this handler is registered for
    // BuildingBusyEvent's id alone.
    const auto& busy = static_cast<const BuildingBusyEvent&>(event);
    if (busy.busy != 0) {
        // The event's object id is used as an animal id, whatever the event's name suggests. When
        // the object is no longer busy, its meat bubble goes along with the bar.
        showAnimalBar(busy.objectId);
    } else {
        hideAnimalBar(busy.objectId);
        hideAnimalBubble(busy.objectId);
    }
}

// --- The owner's world ----------------------------------------------------------------------

cc_unit* TipsManager::unitOf(Target target, int objectId) const {
    switch (target) {
        case Target::kBuilding: return m_owner->unitOfBuilding(objectId);
        case Target::kAnimal: return m_owner->unitOfAnimal(objectId);
        case Target::kGroundItem: return m_owner->unitOfGroundItem(objectId);
    }
    // Reached only by a value outside the enum. Callers treat it like an object without a unit and
    // leave the node where it is.
    return nullptr;
}
