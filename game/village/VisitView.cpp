/*
 * Turns the records of a visit into a running village. init attaches a scene view to the
 * simulation world and reads the HUD and the notice line; setVisitData then places buildings,
 * ground items, animals and heroes in that order, noting each unit in a registry that ties it to
 * its record, and starts the farmers last. From then on update drives everything: it watches the
 * connection, ticks the world up to the elapsed time, redraws and moves the brand boards along.
 * The farmers ask back through the work position methods, which read the same registries.
 */
#include "game/village/VisitView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/BuildingData.h"
#include "game/data/ClientConfig.h"
#include "game/data/CombatUnitData.h"
#include "game/data/PlayerState.h"
#include "game/data/StoreData.h"
#include "game/data/VisitStore.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_unit.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LostConnectionNotice.h"
#include "game/ui/TouchesMonitor.h"
#include "game/ui/UIFactory.h"
#include "game/ui/readCCBIFitted.h"
#include "game/ui/readWithLoaders.h"
#include "game/village/VisitZeroLayer.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"

namespace {

// Milliseconds of village time per world tick.
constexpr double kVisitViewTickMs = 30.0;
// Added to both map coordinates of a unit to place its board, unless the client config sets
// media_offset.
constexpr float kDefaultBoardOffset = 80.0f;
// Boards stand over every map object.
constexpr int kBoardDepth = 10000;
constexpr int kHudZOrder = 1;
// Over the HUD, as in the village.
constexpr int kNoticeZOrder = 1000;
constexpr char kBoardLayout[] = "layout/common/brand.ccbi";
// The synchronisation mode of a new login, which the lost-connection notice's OK starts.
constexpr int32_t kVisitViewNewLogin = 1;

constexpr int32_t kVisitViewLobbyKind = 1;
constexpr int32_t kVisitViewWorkshopKind = 11;
constexpr int32_t kVisitViewOwnTeam = 2;
constexpr int32_t kVisitViewNeutralTeam = 4;
// The worker's job at an animal.
constexpr int32_t kAnimalJob = 2;
// A hero's post state while it defends its building.
constexpr int16_t kDefending = 1;

// The brand board number of each ground-item kind that has one.
int boardNumber(int32_t kind) {
    // 0 stands for no board; createGroundItems tests for it before it calls showBoard.
    switch (kind) {
        case 4: return 3;
        case 5: return 2;
        case 8: return 1;
        case 9: return 4;
        case 10: return 5;
        default: return 0;
    }
}

// The resource whose fill a storage or producer shows; -1 for other kinds.
int32_t fillResource(int32_t kind) {
    if (kind == 2 || kind == 3) return LootMap::kGold;
    if (kind == 5 || kind == 6) return LootMap::kWood;
    return -1;
}

}  // namespace

VisitView* VisitView::create() {
    return UIFactory::createInitialised<VisitView>();
}

VisitView::VisitView()
    : m_world(CombatUnitData::instance(), true),
      m_boardOffset(clientConfig().getFloat("media_offset", nullptr, kDefaultBoardOffset)) {}

// The scene view was attached to m_world, so it is detached and deleted here, while that member
// still lives. The release of each board answers the retain in showBoard.
VisitView::~VisitView() {
    if (m_sceneView) {
        m_sceneView->detach();
        delete m_sceneView;
    }
    for (auto& [id, board] : m_boards) board.node->release();
}

bool VisitView::init() {
    if (!CCLayer::init()) return false;
    // The ground skin comes from the visit store's profile and not from the records, which reach
    // the view only after init; the store must hold the visited player's profile by now.
    m_sceneView = new SceneView(StoreData::instance()->skinName(
        static_cast<int32_t>(VisitStore::instance()->profile().skinGoodsId)));
    m_sceneView->setDeathEffectsEnabled(true);
    // The world is attached while it is still empty, before setVisitData: createBuildings looks
    // for the view of a unit directly after placing it.
    m_sceneView->attachGame(&m_world, this, 0);
    m_sceneView->barFlag = true;
    readHud();
    readCenterNotice();
    return true;
}

void VisitView::readHud() {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // The two loaders must be registered before the layout is read, or its VisitZeroLayer and
    // CoverButton nodes would not be built as those classes and the cast below would give null.
    library->registerCCNodeLoader("VisitZeroLayer", VisitZeroLayerLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* hud = dynamic_cast<VisitZeroLayer*>(
        readCCBIFitted(reader, VisitZeroLayer::kLayout, this, 1, 0, 0));
    // Without its HUD the village still shows; the way home is the scene change.
    if (!hud) {
        CCLog("VisitView: the HUD cannot be read; the visit shows without it");
        return;
    }
    addChild(hud, kHudZOrder);
    // Kept only when the HUD takes this view as its owner; setVisitData refreshes the HUD through
    // this pointer and skips it when null.
    if (hud->setOwner(this)) m_hud = hud;
}

void VisitView::readCenterNotice() {
    const char* layout = "layout/common/tywz.ccbi";
    m_notice = dynamic_cast<CenterNoticeLayer*>(readWithLoaders(
        {{"CenterNoticeLayer", CenterNoticeLayerLoader::loader()}}, layout, this, 0));
    // Without it the visit shows; its notices are only logged.
    if (!m_notice) {
        CCLog("VisitView: the centre notice %s cannot be read", layout);
        return;
    }
    addChild(m_notice, kNoticeZOrder);
}

void VisitView::onNoticeText(const GameEvent& event) {
    // The cast holds because this handler is subscribed under NoticeTextEvent's id alone;
    // onMsgboxExResult relies on the same pairing.
    const auto& notice = static_cast<const NoticeTextEvent&>(event);
    if (!m_notice) {
        CCLog("VisitView: no centre notice for \"%s\"", notice.key.c_str());
        return;
    }
    m_notice->showNotice(notice);
}

// Updates and subscriptions last from here to onExit, which undoes each of them. A view off the
// stage therefore neither ticks its world nor answers events.
void VisitView::onEnter() {
    CCLayer::onEnter();
    scheduleUpdate();
    GameEventBus::instance()->subscribe(MsgboxExResultEvent::kId, this,
                                        &VisitView::onMsgboxExResult);
    GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &VisitView::onNoticeText);
}

void VisitView::onExit() {
    GameEventBus::instance()->unsubscribe(MsgboxExResultEvent::kId, this,
                                          &VisitView::onMsgboxExResult);
    GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &VisitView::onNoticeText);
    unscheduleUpdate();
    CCLayer::onExit();
}

// Polled at the start of each update. A first connected frame sets m_sessionSeen; a later frame
// without connection opens the notice once. Neither flag is ever lowered, so a session that
// returns and drops again during the same visit raises no second notice.
void VisitView::checkConnection() {
    if (PlayerState::connected()) {
        m_sessionSeen = true;
        return;
    }
    // Only a session this visit saw go down is told (a visit shown without one has nothing to
    // lose); the idle notice closed the session itself and tells it.
    if (!m_sessionSeen || m_connectionNoticeShown || TouchesMonitor::instance()->idleNoticeShown)
        return;
    m_connectionNoticeShown = true;
    openLostConnectionNotice(this);
}

void VisitView::onMsgboxExResult(const GameEvent& event) {
    // Answers of other message boxes arrive here too, so the tag is checked against this view's
    // own notice before a new login starts.
    if (isLostConnectionAnswer(this, static_cast<const MsgboxExResultEvent&>(event).tag))
        showSynchronization(kVisitViewNewLogin, 0);
}

void VisitView::update(float dt) {
    checkConnection();
    m_elapsed += dt;
    // The world runs in fixed steps of 30 ms, however long the frames are. With 100 ms elapsed and
    // the counter at 2, it ticks at 2 (60 ms) and 3 (90 ms) and stops at 4 (120 ms). A long frame
    // is caught up by several ticks at once.
    while (static_cast<double>(m_world.map().tick()) * kVisitViewTickMs <= m_elapsed * 1000.0)
        m_world.tick();
    m_sceneView->update();
    const int offset = static_cast<int>(m_boardOffset);
    // Boards are children of the map layer and not of their units, so they are placed anew after
    // the ticks and the redraw, from the positions the units have now. The same offset goes on
    // both map axes before the point is converted to layer coordinates.
    for (auto& [id, board] : m_boards) {
        const cc_engine::cc_point<int> at{board.unit->position().x + offset,
                                          board.unit->position().y + offset};
        board.node->setPosition(m_sceneView->mapToLayer(at));
        // A board that has been taken off the layer is still retained by this view but has no
        // parent to reorder it in. Its depth is that of the offset point plus 10000, so boards
        // keep their order among themselves: depths 20 and 35 become 10020 and 10035.
        if (CCNode* layer = board.node->getParent())
            layer->reorderChild(board.node, m_sceneView->depthAt(at) + kBoardDepth);
    }
}

// The order below matters: the loot map must be built before the buildings ask it for their fill,
// and the buildings must stand before the heroes look for their posts.
void VisitView::setVisitData(const VisitData& data) {
    m_name = data.name;
    m_achievementFigure = data.achievementFigure;
    m_level = data.level;
    // The view keeps a copy, as plantPositions goes on reading the plants while the village runs.
    m_records = data;
    m_lootMap.build(m_records.buildings, {}, 0, 0);

    // Raised just while the units are created and lowered at the end, so only what the scene view
    // does in between sees it set.
    m_sceneView->battleBarFlag = true;
    createBuildings();
    createGroundItems();
    createAnimals();
    createHeroes();
    // Farmers come last: the work positions they ask for come from the registries filled above,
    // with the lobby's position as the fallback.
    m_world.create_farmers(farmerWorkPositionFunction(*this));
    // The HUD reads name, level and figure back from this view, so it is refreshed only after they
    // are stored. Without a HUD they are simply not shown.
    if (m_hud) m_hud->refresh();
    m_sceneView->battleBarFlag = false;
}

cc_engine::cc_unit* VisitView::unitOfId(int32_t unitId) const {
    // A negative id is the registries' answer for an unmapped object. Turning it into null lets
    // callers chain the two look-ups and test the result once.
    return unitId < 0 ? nullptr : m_world.map().find_unit(unitId);
}

// Every building, ground item and animal goes through here. The cell and the unit record are
// checked before the world is asked, so each refusal gets a log that tells its cause, and the
// caller only has to skip the record on null.
cc_engine::cc_unit* VisitView::placeAt(const char* what, int32_t id, int32_t team, int32_t info,
                                       int64_t index, bool workerWanted) {
    const int32_t size = m_world.grid_size();
    // The size is widened to 64 bits before it is squared, so the bound cannot overflow, and the
    // index is compared at full width before it is narrowed to a cell.
    if (size <= 0 || index < 0 || index >= static_cast<int64_t>(size) * size) {
        CCLog("VisitView: %s %d stands on cell %lld, off the grid; left out", what, id,
              static_cast<long long>(index));
        return nullptr;
    }
    // Cells are numbered row by row: on a grid 40 wide, index 85 is x = 85 % 40 = 5 and y = 85 /
    // 40 = 2.
    const cc_engine::cc_point<int32_t> cell{static_cast<int32_t>(index % size),
                                            static_cast<int32_t>(index / size)};
    if (!CombatUnitData::instance()->unitInfo(info)) {
        CCLog("VisitView: %s %d has no unit record (%d); left out", what, id, info);
        return nullptr;
    }
    cc_engine::cc_unit* unit = m_world.place_building(team, info, cell, workerWanted);
    if (!unit)
        CCLog("VisitView: %s %d (record %d) cannot stand at (%d, %d); left out", what, id, info,
              cell.x, cell.y);
    return unit;
}

// Works in two passes: the first places the buildings and registers them, the second puts workers
// on those being upgraded.
void VisitView::createBuildings() {
    for (const s_building_info& record : m_records.buildings) {
        const auto id = static_cast<int32_t>(record.id);
        // Tested before placing: the registry's insert would refuse a repeat as well, but by then
        // a second unit would stand in the world with no record tied to it.
        if (m_buildingUnits.hasObject(id)) {
            CCLog("VisitView: building %d is sent twice; the repeat is left out", id);
            continue;
        }
        const int32_t info =
            CombatUnitData::instance()->buildingUnitId(record.kind, record.level, record.variant);
        // Buildings that take part in combat at this level stand on the own team, the others on
        // the neutral one.
        const int32_t team = BuildingData::instance()->inCombat(record.kind, record.level)
                                 ? kVisitViewOwnTeam
                                 : kVisitViewNeutralTeam;
        cc_engine::cc_unit* unit =
            placeAt("building", id, team, info, static_cast<int32_t>(record.cell),
                    record.kind == kVisitViewWorkshopKind);
        if (!unit) continue;
        m_buildingUnits.insert(unit->id(), id);
        const int32_t resource = fillResource(record.kind);
        // Only gold and wood storages and producers show a fill. The provider keeps this view, the
        // building id and the resource by value and asks the loot map whenever it is called; the
        // update after it shows the fill at once.
        if (resource >= 0)
            if (UnitView* view = m_sceneView->findUnitView(unit)) {
                view->setFillProvider(
                    [this, id, resource] { return m_lootMap.fillRatio(id, resource); });
                view->updateFill(true);
            }
        // Kept for randomWorkCell. Without a lobby among the placed buildings it stays at (0, 0).
        if (record.kind == kVisitViewLobbyKind) m_lobbyPosition = unit->position();
    }
    // A pass of its own, so that all buildings, the workshops included, stand before the first
    // worker is assigned, in whatever order the records came. A building that was left out has no
    // unit and is passed over.
    for (const s_building_info& record : m_records.buildings)
        if (record.upgrading())
            if (cc_engine::cc_unit* unit =
                    unitOfId(m_buildingUnits.unitOf(static_cast<int32_t>(record.id))))
                m_world.assign_worker(unit, true);
}

void VisitView::createGroundItems() {
    // Brand boards appear on channel 0 only; on the others the items stand without them.
    const bool boards = AccountPlatform::instance()->channelId() == 0;
    for (const s_plant_data& plant : m_records.plants) {
        // An item that is absent or has cell -1 is an ordinary record without a place, so it is
        // skipped without a log.
        if (!plant.present || plant.cell == -1) continue;
        if (m_groundItemUnits.hasObject(plant.id)) {
            CCLog("VisitView: ground item %d is sent twice; the repeat is left out", plant.id);
            continue;
        }
        cc_engine::cc_unit* unit =
            placeAt("ground item", plant.id, kVisitViewNeutralTeam,
                    CombatUnitData::instance()->groundItemUnitId(plant.kind), plant.cell, false);
        if (!unit) continue;
        m_groundItemUnits.insert(unit->id(), plant.id);
        const int number = boardNumber(plant.kind);
        if (boards && number) showBoard(plant.id, number, unit);
    }
}

void VisitView::createAnimals() {
    for (const tagAnimal& animal : m_records.animals) {
        // hunt is the cell the animal stands on, -1 for none: the same value goes to placeAt as
        // the grid index.
        if (animal.empty != 0 || animal.hunt == -1) continue;
        if (m_animalUnits.hasObject(animal.id)) {
            CCLog("VisitView: animal %d is sent twice; the repeat is left out", animal.id);
            continue;
        }
        cc_engine::cc_unit* unit =
            placeAt("animal", animal.id, kVisitViewNeutralTeam,
                    CombatUnitData::instance()->animalBodyUnitId(animal.kind), animal.hunt, false);
        if (!unit) continue;
        m_animalUnits.insert(unit->id(), animal.id);
        // The job needs the animal's unit, so it is given out only after the animal has been
        // placed.
        m_world.dispatch_worker(unit, kAnimalJob, false);
    }
}

void VisitView::createHeroes() {
    for (const tagHero& hero : m_records.heroes) {
        // Heroes are keyed by type, so a village shows one hero of each type at most.
        if (m_heroUnits.hasObject(hero.type)) {
            CCLog("VisitView: hero %d is sent twice; the repeat is left out", hero.type);
            continue;
        }
        const int32_t info = CombatUnitData::instance()->heroUnitId(
            hero.type, hero.quality, hero.starLevel, hero.elite != 0, hero.yellowDamage,
            hero.yellowHitPoints);
        // create_hero is called only for a known unit record; an unknown record and a failed
        // creation both end in the log below.
        cc_engine::cc_hero* unit =
            CombatUnitData::instance()->unitInfo(info) ? m_world.create_hero(info) : nullptr;
        if (!unit) {
            CCLog("VisitView: hero %d has no unit record (%d); left out", hero.type, info);
            continue;
        }
        m_heroUnits.insert(unit->id(), hero.type);
        // Three cases follow: a hero with a standing post guards it, one whose post is not in the
        // village is logged and wanders, and one that is not defending wanders without a log.
        cc_engine::cc_unit* post =
            hero.assignment == kDefending ? unitOfId(m_buildingUnits.unitOf(hero.post)) : nullptr;
        if (hero.assignment == kDefending && !post)
            CCLog("VisitView: hero %d defends building %d, which is not in the village; it wanders",
                  hero.type, hero.post);
        if (!post) {
            m_world.hero_wander(unit);
            continue;
        }
        // The hero is put at its post first, so that it starts guarding there instead of at the
        // place where it was created.
        unit->set_position(post->position());
        m_world.hero_guard_at(unit, post->position());
    }
}

void VisitView::showBoard(int32_t groundItemId, int number, cc_engine::cc_unit* unit) {
    // Each picture shows once in the village: with three items of kind 8, all of number 1, only
    // the first placed gets a board.
    if (std::find(m_shownBoards.begin(), m_shownBoards.end(), number) != m_shownBoards.end())
        return;
    char frameName[64];
    std::snprintf(frameName, sizeof frameName, "layout/layoutpic/pingtai%d.png", number);
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    const auto found = m_boards.find(groundItemId);
    // An item that has a board already only changes its picture; its node and unit stay.
    if (found != m_boards.end()) {
        found->second.node->setDisplayFrame(frame);
        return;
    }
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* board = dynamic_cast<CCSprite*>(readCCBIFitted(reader, kBoardLayout, nullptr, 1, 1, 0));
    if (!board) {
        CCLog("VisitView: the brand board cannot be read; ground item %d shows none", groundItemId);
        return;
    }
    board->setDisplayFrame(frame);
    // Held until the destructor, so the pointer in m_boards stays valid even if the map layer lets
    // the board go.
    board->retain();
    m_boards[groundItemId] = Board{board, unit};
    m_sceneView->mapLayer()->addChild(board, 0);
    // Noted only once the board stands. If the layout cannot be read, the number stays free and a
    // later item of the same kind tries again.
    m_shownBoards.push_back(number);
}

// The point can be used even when the result is false: the farmer is then sent to the lobby's
// position.
bool VisitView::randomWorkCell(cc_engine::cc_point<int32_t>& point, bool& found) {
    found = findRandomWorkCell(m_world, point);
    if (!found) point = m_lobbyPosition;
    return found;
}

// Joins two sources: the registry tells which items stand and the records tell their kind. An item
// counts only when its record is found, its unit still exists and its kind is the one asked for.
void VisitView::plantPositions(WorkPositions& list, int32_t plantType) {
    freshWorkPositions(list);
    for (const auto& [unitId, itemId] : m_groundItemUnits.byUnit()) {
        const auto record =
            std::find_if(m_records.plants.begin(), m_records.plants.end(),
                         [id = itemId](const s_plant_data& p) { return p.id == id; });
        const cc_engine::cc_unit* unit = unitOfId(unitId);
        if (record != m_records.plants.end() && unit && record->kind == plantType)
            list->push_back(originWorkPoint(*unit));
    }
}

// No treasure is placed in a visited village, so no position is added.
void VisitView::treasurePositions(WorkPositions& list) {
    freshWorkPositions(list);
}

// Unlike plants, animals are not told apart by kind: the position of each one whose unit still
// exists is listed.
void VisitView::animalPositions(WorkPositions& list) {
    freshWorkPositions(list);
    for (const auto& [unitId, animalId] : m_animalUnits.byUnit())
        if (const cc_engine::cc_unit* unit = unitOfId(unitId))
            list->push_back(originWorkPoint(*unit));
}
