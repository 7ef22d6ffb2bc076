/*
 * Runs the village view: it fills a simulation world from the player's data, steps it in fixed
 * ticks and turns touches and game events into selection, dragging and popups. The constructor
 * subscribes to the events, so init can restore running timers simply by posting them once the
 * units stand. onEnter installs hooks in shared managers and onExit takes them out again. Touches
 * pass through the map touch logic, while m_trackedTouch holds the view to one finger and
 * m_dragMode tells whether that finger carries the selected building.
 */
#include "game/village/GameView.h"

#include <utility>

#include <boost/bind/bind.hpp>

#include "engine/CCActionInstant.h"
#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCCommon.h"
#include "game/data/BuildingData.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SoundManager.h"
#include "game/data/StoreData.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AccountPlatformActionDelegate.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/sim/cc_unit.h"
#include "game/ui/TouchesMonitor.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/village/SelectHeroLayer.h"
#include "game/village/TipsManager.h"
#include "game/village/ZeroLayer.h"
#include "game/world/MapTouchLogicImpl.h"
#include "game/world/SceneView.h"
#include "game/world/collectNoDeployCells.h"

namespace {

// Milliseconds of village time per world tick.
constexpr double kTickMs = 30.0;
// The view's touch priority: after popups (1) and the map scroll view (2).
constexpr int kGameViewTouchPriority = 3;
// The screen code the account platform hears when the village is entered.
constexpr int32_t kVillageScreenCode = 3;

using Handler = void (GameView::*)(const GameEvent&);

using Subscription = std::pair<GameEventId, Handler>;
// Has to change together with the table below: a longer table does not compile, but a shorter one
// is filled up with null handlers.
constexpr size_t kEventCount = 31;

// The 31 events the view listens to, in subscription order. Built on first use: the event ids
// are dealt out while the files that define them initialise, in no order this file can know.
const Subscription (&subscriptions())[kEventCount] {
    static const Subscription table[kEventCount] = {
        {PlaceNewBuildingEvent::kId, &GameView::onPlaceNewBuilding},
        {BuildingCreatedEvent::kId, &GameView::onBuildingCreated},
        {BuildingUpgradeTimerAddedEvent::kId, &GameView::onBuildingUpgradeTimerAdded},
        {BuildingUpgradedEvent::kId, &GameView::onBuildingUpgraded},
        {BuildingUpgradeTimerRemovedEvent::kId, &GameView::onBuildingUpgradeTimerRemoved},
        {HarvestStateEvent::kId, &GameView::onHarvestState},
        {WorkerReleasedEvent::kId, &GameView::onWorkerReleased},
        {BuildingBusyEvent::kId, &GameView::onBuildingBusy},
        {MsgboxExResultEvent::kId, &GameView::onMsgboxExResult},
        {HeroDefenceSlotChangedEvent::kId, &GameView::onHeroDefenceSlotChanged},
        {BuyHeroRequestEvent::kId, &GameView::onBuyHeroRequest},
        {HeroAddedEvent::kId, &GameView::onHeroAdded},
        {NoticeTextEvent::kId, &GameView::onNoticeText},
        {BuildingUpgradeStartedEvent::kId, &GameView::onBuildingUpgradeStarted},
        {HeroStarUpEvent::kId, &GameView::onHeroStarUp},
        {GroundItemRemovedEvent::kId, &GameView::onGroundItemRemoved},
        {GroundItemBusyEvent::kId, &GameView::onGroundItemBusy},
        {FloatingNumberEvent::kId, &GameView::onFloatingNumber},
        {TreasureOpenedEvent::kId, &GameView::onTreasureOpened},
        {HeroQualityUpEvent::kId, &GameView::onHeroQualityUp},
        {OpenStoreEvent::kId, &GameView::onOpenStore},
        {HeroEliteUpEvent::kId, &GameView::onHeroEliteUp},
        {DataErrorEvent::kId, &GameView::onDataError},
        {AchievementPopupEvent::kId, &GameView::onAchievementPopup},
        {OrnamentChangedEvent::kId, &GameView::onOrnamentChanged},
        {OrnamentFlagChangedEvent::kId, &GameView::onOrnamentFlagChanged},
        {OrnamentSoldEvent::kId, &GameView::onOrnamentSold},
        {PickBuildingModeEvent::kId, &GameView::onPickBuildingMode},
        {LandPreviewCancelEvent::kId, &GameView::onLandPreviewCancel},
        {LandBoughtEvent::kId, &GameView::onLandBought},
        {SoldiersChangedEvent::kId, &GameView::onSoldiersChanged},
    };
    return table;
}

CCTouchDispatcher* touchDispatcher() {
    return CCDirector::sharedDirector()->getTouchDispatcher();
}

}  // namespace

GameView* GameView::create() {
    return UIFactory::createInitialised<GameView>();
}

GameView::GameView()
    : m_world(CombatUnitData::instance(), false),
      m_tipsManager(std::make_shared<TipsManager>(this)) {
    m_touchLogic = createMapTouchLogic();
    subscribeEvents(true);
    // boost::bind shows the bound view to signals2, which drops the connection when the trackable
    // view dies. A lambda capturing this would not get that protection.
    m_world.building_moved().connect(
        boost::bind(&GameView::onBuildingSetDown, this, boost::placeholders::_1));
}

GameView::~GameView() {
    // A view destroyed before its delayed step ran would otherwise leave touch dispatch off for
    // the whole game.
    resumeTouchDispatch();
    subscribeEvents(false);
    // The tips stand on the map, so they are cleared before the scene view goes.
    m_tipsManager->clearAll();
    if (m_sceneView) {
        // The world is a member and outlives this body, so it still exists while the scene view
        // detaches from it.
        m_sceneView->detach();
        delete m_sceneView;
    }
    destroyMapTouchLogic(m_touchLogic);
}

void GameView::subscribeEvents(bool on) {
    // The same table serves both directions, so whatever the constructor subscribed is what the
    // destructor takes back.
    GameEventBus::instance()->setSubscribed(this, subscriptions(), on);
}

bool GameView::init() {
    if (!CCLayer::init()) return false;
    m_sceneView =
        new SceneView(StoreData::instance()->skinName(PlayerState::instance()->landGoodsId()));
    // The scene view gets the address of m_world, which therefore has to stay in place as long as
    // the scene view lives.
    m_sceneView->attachGame(&m_world, this, 0);
    m_sceneView->confirmPressed.connect(boost::bind(&GameView::onConfirm, this));
    m_sceneView->cancelPressed.connect(boost::bind(&GameView::onCancel, this));
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);

    buildFixedChildren();

    // The order matters: buildings without a cell look for free room, so they come after the world
    // has been populated, and the waiting animals and new ground items follow them.
    populateWorld();
    placeUnplacedBuildings();
    placePendingAnimals();
    placeNewGroundItems();
    createFarmers();

    // Collected once the start-up units are placed. The scene view receives the address of this
    // vector, and onMoveEnded refills the same vector without handing it over again.
    collectNoDeployCells(m_world, m_noDeployCells);
    m_sceneView->setRegionCells(&m_noDeployCells);
    m_world.building_dropped().connect(boost::bind(&GameView::onMoveEnded, this));
    setTouchPriority(kGameViewTouchPriority);
    // Posts events that this view handles itself, so it needs both the subscriptions made in the
    // constructor and the units placed above.
    restoreTimers();
    m_touchLogic->click.connect(boost::bind(&GameView::onClick, this, boost::placeholders::_1));
    // A second slot on the same signal. Slots run in the order they were connected, so the
    // no-deploy cells are fresh before the placement aids are laid out.
    m_world.building_dropped().connect(boost::bind(&GameView::onMoveEndedRefreshSelection, this));
    SoundManager::instance()->play("home_music", "");
    return true;
}

void GameView::buildFixedChildren() {
    openPopup("layout/interface/zjm.ccbi", "ZeroLayer", ZeroLayerLoader::loader(), this, this, 1, 1,
              0, 1, 0);
    openBuildingMenu();
    addCenterNotice();
    addMarquee();
    addSocialCue();
    // Only a player without a single hero gets the hero choice on top of the HUD.
    if (HeroManager::instance()->heroes().empty())
        openPopup("layout/interface/hero.ccbi", "SelectHeroLayer", SelectHeroLayerLoader::loader(),
                  nullptr, this, 1, 1, 1, 2, 0);
}

void GameView::restoreTimers() {
    const tagDWORDTime now = ServerClock::instance()->now();
    PlayerState* state = PlayerState::instance();
    for (const BuildingUpgradeManager::Timer& timer :
         BuildingUpgradeManager::instance()->timers()) {
        const s_building_info* record = state->findBuilding(timer.buildingId);
        // A timer whose building has no record is passed over, as there is nothing to show it on.
        if (!record) continue;
        // The record still holds the old level during an upgrade, so the full time is looked up
        // for the level after it.
        const int32_t total =
            BuildingData::instance()->upgradeTime(record->kind, record->level + 1);
        float percent = 0.0f;
        const int32_t remaining = tagDWORDTime::compare(timer.end, now);
        if (remaining > 0) {
            // A total of 0 counts as done.
            const double ratio = total > 0 ? static_cast<double>(remaining) / total : 0.0;
            // Turns time left into progress: with 150 of 600 seconds left the ratio is 0.25 and
            // the bar stands at 75 percent. A remaining time above the total is held at a ratio of
            // 1, giving 0 percent and not a negative value.
            percent = static_cast<float>(100.0 * (1.0 - (ratio >= 1.0 ? 1.0 : ratio)));
        }
        // Goes over the event bus, so a restored timer takes the same path through
        // onBuildingUpgradeTimerAdded as one that is started during play.
        GameEventBus::instance()->post(
            BuildingUpgradeTimerAddedEvent(static_cast<int32_t>(record->id), total, percent));
    }
    std::vector<int32_t> hunted;
    ResourceMgr::instance()->animalsWithMeat(hunted);
    for (int32_t id : hunted) m_tipsManager->showAnimalBar(id);
    int32_t reviving = -1;
    // Asks for the first reviving hero only; reviving is posted just when one was found.
    if (HeroManager::instance()->firstRevivingHero(reviving))
        GameEventBus::instance()->post(HeroUpgradeProgressEvent(reviving));
    std::vector<int32_t> gathering;
    GroundItemManager::instance()->runningPlants(gathering);
    for (int32_t id : gathering) GameEventBus::instance()->post(GroundItemBusyEvent(id, 1));
}

void GameView::update(float dt) {
    // Summed as a double in seconds and compared in milliseconds. With the counter at 0 and 0.1 s
    // elapsed, the loop ticks at 0, 30, 60 and 90 ms and stops with the counter at 4, since 120 is
    // past 100. A frame too short to reach the next tick runs none.
    m_elapsed += dt;
    // The tick counter is the record of simulated time: the world catches up in one burst and
    // then stands up to one tick ahead of the elapsed time.
    while (static_cast<double>(m_world.map().tick()) * kTickMs <= m_elapsed * 1000.0)
        m_world.tick();
    // Comes after the ticks so that the picture shows the state they led to.
    m_sceneView->update();
    checkConnection();
    checkResync();
    refreshBuildingMarks();
    placeWaitingTreasure();
    // Last, so that tips changed by refreshBuildingMarks are placed and refreshed within the same
    // frame.
    m_tipsManager->update(dt);
}

void GameView::onEnter() {
    CCLayer::onEnter();
    HeroManager::instance()->setTimersPaused(false);
    // This hook and the carcass finder below capture the bare view pointer, so onExit has to clear
    // both before the view can go away.
    ResourceMgr::instance()->setFlyingEffect(
        [this](const char* effect, int particles, int32_t key) {
            return playFlyingEffect(effect, particles, key);
        });
    PlayerState::instance()->setCarcassCellFinder(
        [this](int32_t animalId, int32_t& cell) { return animalBodyCell(animalId, cell); });
    TouchesMonitor::instance()->watching = true;
    scheduleUpdate();
    // An action runs on a later step of the action manager, not inside this call, so the delayed
    // step finds the view fully entered.
    runAction(CCCallFunc::create(this, callfunc_selector(GameView::onEnterDelayed)));
    // Touches stay off until that delayed step. The flag records that this view switched them off,
    // which lets resumeTouchDispatch undo it exactly once.
    touchDispatcher()->setDispatchEvents(false);
    m_touchDispatchPending = true;
    CCDirector::sharedDirector()->purgeCachedData();
    AccountPlatformActionDelegate* delegate = AccountPlatform::instance()->delegate();
    if (delegate) delegate->villageEntered(kVillageScreenCode);
    showModuleNotice();
    if (delegate) delegate->villageEnteredAgain();
}

void GameView::onExit() {
    unscheduleUpdate();
    CCLayer::onExit();
    HeroManager::instance()->setTimersPaused(true);
    ResourceMgr::instance()->setFlyingEffect(nullptr);
    PlayerState::instance()->setCarcassCellFinder(nullptr);
    // The idle state starts afresh, so time spent idle in this visit does not count towards the
    // next one.
    TouchesMonitor* monitor = TouchesMonitor::instance();
    monitor->watching = false;
    monitor->idleNoticeShown = false;
    monitor->idleSeconds = 0;
    // Leaving before the delayed step has run would carry the disabled touches into the next
    // scene.
    resumeTouchDispatch();
}

void GameView::resumeTouchDispatch() {
    // Dispatch is switched on only if this view still owes it. A second call, as from the
    // destructor after onExit, does nothing and so cannot override someone else's switch.
    if (!m_touchDispatchPending) return;
    m_touchDispatchPending = false;
    touchDispatcher()->setDispatchEvents(true);
}

int32_t GameView::cellIndex(cc_engine::cc_point<int32_t> cell) const {
    // Rows follow one another: on a grid of size 50 the cell (3, 2) becomes 3 + 2 * 50 = 103.
    return cell.x + cell.y * m_world.grid_size();
}

bool GameView::cellOfIndex(int64_t index, cc_engine::cc_point<int32_t>& cell) const {
    const int32_t size = m_world.grid_size();
    // The square is computed in 64 bits, so neither a large grid nor a large index overflows
    // before the comparison.
    if (size <= 0 || index < 0 || index >= static_cast<int64_t>(size) * size) return false;
    // The reverse of cellIndex: on a grid of size 50, 103 % 50 gives x = 3 and 103 / 50 gives y =
    // 2.
    const cc_engine::cc_point<int32_t> at{static_cast<int32_t>(index % size),
                                          static_cast<int32_t>(index / size)};
    if (!cc_engine::cc_game::is_buildable_cell(at)) return false;
    // Written only on success; on a false return the caller's cell keeps its old value.
    cell = at;
    return true;
}

bool GameView::isMovableUnit(cc_engine::cc_unit* unit) const {
    // A null unit stops here, and so does one outside the building registry, such as an animal or
    // a hero.
    if (!unit || !m_buildingUnits.hasUnit(unit->id())) return false;
    const s_building_info* record = PlayerState::instance()->findBuilding(
        static_cast<uint32_t>(m_buildingUnits.objectOf(unit->id())));
    return !record || BuildingData::instance()->isMovable(record->kind, record->level);
}

void GameView::onMoveEnded() {
    collectNoDeployCells(m_world, m_noDeployCells);
    // Follows the new collection, so the flash shows the cells as they are after the move.
    m_sceneView->flashRegion();
}

void GameView::onMoveEndedRefreshSelection() {
    if (m_selected) m_sceneView->layoutPlacementAids(m_selected, false);
}

bool GameView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // While one finger is tracked, a further one is refused, so two touches cannot pull at the
    // same building.
    if (m_trackedTouch) return false;
    // The touch logic hears of the touch even if a drag takes it over below, because it will also
    // be sent the moves and the end of that touch.
    const bool taken = m_touchLogic->touchDown(touch);
    const cc_engine::cc_point<int32_t> cell =
        cc_engine::cc_game::world_to_cell(m_sceneView->worldToMap(touch->getLocation()));
    // A lifted wall run is taken by any of its walls.
    if (cc_engine::cc_game::is_buildable_cell(cell) && m_selected && m_dragMode != 1 &&
        isMovableUnit(m_selected) && m_world.footprint_ring_contains(*m_selected, cell)) {
        const cc_engine::cc_point<int32_t> origin =
            cc_engine::cc_game::unit_origin_cell(*m_selected);
        m_dragMode = 1;
        // Otherwise the map would scroll under the same finger that carries the building.
        m_sceneView->setScrollEnabled(false);
        // Remembers where the building was gripped: a finger on cell (12, 9) over an origin of
        // (10, 8) keeps (2, 1), so the drag can hold the building at that point instead of pulling
        // its origin under the finger.
        m_dragOffset = {cell.x - origin.x, cell.y - origin.y};
        m_trackedTouch = touch;
        return true;
    }
    // Neither a drag nor the touch logic wants it. Returning false leaves the touch to the
    // listeners after this one, and its later events do not come here.
    if (!taken) return false;
    m_trackedTouch = touch;
    return true;
}

void GameView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (touch != m_trackedTouch) return;
    m_touchLogic->process_event(EvTouchMove(touch));
    if (m_dragMode == 1) dragSelected(touch);
}

void GameView::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (touch == m_trackedTouch) m_trackedTouch = nullptr;
    // The building is put down before the touch logic learns of the release, so a click raised by
    // that event reaches onClick after the drop.
    if (m_dragMode == 1) dropSelected();
    m_touchLogic->process_event(EvTouchUp(touch));
}

void GameView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    // A touch taken away by the system ends like a lifted finger, so a carried building is dropped
    // and the tracked touch does not block the next one.
    ccTouchEnded(touch, event);
}
