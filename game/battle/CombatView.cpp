/*
 * Sets up the live battle view, follows its touches, answers game events and fetches the next
 * opponent. The constructor makes the touch machine and subscribes to the event bus; init then
 * builds the scene view, connects the machine's signals and adds the HUD and notices. One finger
 * at a time is passed to the machine, whose click signal calls deploy. A search for another
 * opponent is paid for first, then moves the phase to kWaiting and leaves the change of scene to
 * CloudScene.
 */
#include "game/battle/CombatView.h"

#include <boost/bind/bind.hpp>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCApplication.h"
#include "engine/CCDirector.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/HeroShortcut.h"
#include "game/battle/battleSearchPrice.h"
#include "game/battle/makeBattleScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroEvents.h"
#include "game/data/InstanceData.h"
#include "game/data/InstructionSystem.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoundManager.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LostConnectionNotice.h"
#include "game/ui/ModuleNoticeLayer.h"
#include "game/ui/ScrollTextBox.h"
#include "game/ui/ScrollTextFrame.h"
#include "game/ui/UIFactory.h"
#include "game/ui/readWithLoaders.h"
#include "game/world/MapTouchLogicImpl.h"
#include "game/world/SceneView.h"

namespace {

constexpr int kHudZOrder = 1;
constexpr int kNoticeZOrder = 1000;
constexpr int kTouchPriority = 3;
constexpr float kDefaultMediaOffset = 80.0f;
constexpr float kMammonDelayDefault = 0.1f;
// The diamonds another generated opponent costs.
constexpr int32_t kNextGeneratedPrice = 20;
// Search kinds: paid in gold, paid in diamonds.
constexpr uint32_t kCombatViewGoldSearch = 0, kDiamondSearch = 1;

using CombatViewSubscription = std::pair<GameEventId, void (CombatView::*)(const GameEvent&)>;
// The size must match the rows below: a smaller one does not compile, a larger one leaves empty
// subscriptions at the end.
constexpr size_t kCombatViewEventCount = 4;

// The events the view answers for as long as it lives. Built on first use: the event ids are
// dealt out while the files that define them initialise, in no order this file can know.
const CombatViewSubscription (&subscriptions())[kCombatViewEventCount] {
    static const CombatViewSubscription table[kCombatViewEventCount] = {
        {HeroStateChangedEvent::kId, &CombatView::onHeroStateChanged},
        {NoticeTextEvent::kId, &CombatView::onNoticeText},
        {DataErrorEvent::kId, &CombatView::onDataError},
        {MsgboxExResultEvent::kId, &CombatView::onMsgboxExResult},
    };
    return table;
}

}  // namespace

CombatView* CombatView::create(const std::string& mapName) {
    auto* view = new CombatView();
    if (view->init(mapName)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

// The view is on the event bus before init runs, so the destructor has to take it off even when
// init failed.
CombatView::CombatView()
    : m_game(CombatUnitData::instance(), false),
      m_request(std::make_shared<OpponentDataRequest>()),
      m_mediaOffset(clientConfig().getFloat("media_offset", nullptr, kDefaultMediaOffset)) {
    m_touchLogic = createMapTouchLogic();
    subscribeEvents(true);
}

// The order matters: first the bus and the request are cut off from the view, then the touch
// machine goes, whose signals reach m_sceneView. The scene view is detached and deleted last,
// while m_game, a member, still exists. After a failed CCLayer::init m_sceneView is null.
CombatView::~CombatView() {
    subscribeEvents(false);
    // The load may go on for a cloud transition, which enters its scene without this view.
    m_request->dropHandler();
    destroyMapTouchLogic(m_touchLogic);
    for (const auto& [key, attached] : m_attachedNodes) attached.plate->release();
    if (m_sceneView) {
        m_sceneView->detach();
        delete m_sceneView;
    }
}

void CombatView::subscribeEvents(bool on) {
    GameEventBus::instance()->setSubscribed(this, subscriptions(), on);
}

bool CombatView::init(const std::string& mapName) {
    if (!CCLayer::init()) return false;
    m_sceneView = new SceneView(mapName);
    // Fallen units leave graves, ruins and explosions, as in the replay of the battle.
    m_sceneView->setDeathEffectsEnabled(true);
    m_sceneView->attachGame(&m_game, this, 1);
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // CombatView is trackable and boost::bind lets the signal see that, so this connection ends
    // with the view. The lambda on the next line is not tracked and relies on the destructor
    // destroying the touch machine.
    m_touchLogic->click.connect(boost::bind(&CombatView::deploy, this, boost::placeholders::_1));
    m_touchLogic->fastClickMode.connect([this](bool on) { m_sceneView->setScrollEnabled(!on); });
    readChildren();
    PlayerState::instance()->settled = 0;
    SoundManager::instance()->play("prepare_combat_music", "");
    return true;
}

void CombatView::readChildren() {
    const char* notice = "layout/common/tywz.ccbi";
    const char* marquee = "layout/common/horseracelight_glide.ccbi";
    auto* hud = dynamic_cast<BattleZeroLayer*>(
        readWithLoaders({{"BattleZeroLayer", BattleZeroLayerLoader::loader()},
                         {"HeroShortcut", HeroShortcutLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()}},
                        kHudLayout, this, 0));
    // Without its HUD the battle still runs; the clock ends it.
    if (hud) {
        addChild(hud, kHudZOrder);
        hud->bind(this);
        m_hud = hud;
    } else {
        CCLog("CombatView: the HUD %s cannot be read; the battle shows without it", kHudLayout);
    }
    // The tag is the hash of the name, and onNoticeText finds the layer again by the same hash, so
    // both strings have to change together.
    if (CCNode* node = readWithLoaders({{"CenterNoticeLayer", CenterNoticeLayerLoader::loader()}},
                                       notice, this, 0))
        addChild(node, kNoticeZOrder, static_cast<int>(hashName("CenterNoticeLayerEx")));
    else
        CCLog("CombatView: the centre notice %s cannot be read", notice);
    if (CCNode* node = readWithLoaders({{"ScrollTextFrame", ScrollTextFrameLoader::loader()},
                                        {"ScrollTextBox", ScrollTextBoxLoader::loader()}},
                                       marquee, this, 0))
        addChild(node, kNoticeZOrder, static_cast<int>(hashName("ScrollTextFrame")));
    else
        CCLog("CombatView: the marquee %s cannot be read", marquee);
}

// The clock runs while the view is on stage: the scheduler holds the view only then.
void CombatView::onEnter() {
    // onDataError opens nothing while the view is off stage, so a notice that became due before
    // now gets its chance on entry.
    ModuleNoticeLayer::open(this);
    CCLayer::onEnter();
    scheduleUpdateWithPriority(0);
    if (isGeneratedOpponent())
        runAction(CCSequence::createWithTwoActions(
            CCDelayTime::create(
                clientConfig().getFloat("mammon_effect_delay", nullptr, kMammonDelayDefault)),
            CCCallFunc::create(this, callfunc_selector(CombatView::playMammonEffect))));
}

void CombatView::onExit() {
    unscheduleUpdate();
    CCLayer::onExit();
    enableIdleTimer();
}

bool CombatView::isGeneratedOpponent() const {
    // Both ends belong to the range: 200 and 299 are generated opponents, 199 and 300 are not. The
    // answer decides the treasure effect on entry and whether the next search costs diamonds.
    return m_opponent.randPlayerId >= 200 && m_opponent.randPlayerId <= 299;
}

// ---- Touches ----------------------------------------------------------------------------------

bool CombatView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // A second finger is refused before the machine hears of it, and a touch the machine declines
    // is not remembered. After false the dispatcher sends nothing more of that touch.
    if (m_activeTouch || !m_touchLogic->touchDown(touch)) return false;
    m_activeTouch = touch;
    return true;
}

void CombatView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (touch == m_activeTouch) m_touchLogic->process_event(EvTouchMove(touch));
}

void CombatView::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (touch == m_activeTouch) m_activeTouch = nullptr;
    m_touchLogic->process_event(EvTouchUp(touch));
}

// A cancelled touch counts as lifted; otherwise m_activeTouch would stay set and each later touch
// would be refused.
void CombatView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    ccTouchEnded(touch, event);
}

// ---- Events -----------------------------------------------------------------------------------

// A hero revived or recharged: its entry may be chosen again at full energy.
void CombatView::onHeroStateChanged(const GameEvent& event) {
    m_loot.readStorage();
    // The cast is unchecked and holds because subscriptions() pairs this handler with this event's
    // id.
    const int32_t type = static_cast<const HeroStateChangedEvent&>(event).heroType;
    for (ArmyEntry& entry : m_army)
        if (entry.isHero() && entry.hero().type == type) {
            entry.hero().reviveStart = tagDWORDTime();
            entry.hero().reviveSeconds = 0;
            entry.hero().energy = tagHero::kFullEnergy;
        }
}

void CombatView::onNoticeText(const GameEvent& event) {
    const auto& notice = static_cast<const NoticeTextEvent&>(event);
    auto* layer = dynamic_cast<CenterNoticeLayer*>(
        getChildByTag(static_cast<int>(hashName("CenterNoticeLayerEx"))));
    if (!layer) {
        CCLog("CombatView: no centre notice for \"%s\"", notice.key.c_str());
        return;
    }
    layer->showNotice(notice);
}

// A view that has left the stage (behind the clouds of the way home) opens nothing: the scene
// entered next shows the notice.
void CombatView::onDataError(const GameEvent&) {
    if (isRunning()) ModuleNoticeLayer::open(this);
}

void CombatView::onMsgboxExResult(const GameEvent& event) {
    if (isLostConnectionAnswer(this, static_cast<const MsgboxExResultEvent&>(event).tag))
        showSynchronization(1, 0);
}

void CombatView::checkConnection() {
    // The flag lets the notice open once per view, however often this is called while the
    // connection is down.
    if (m_connectionNoticeShown || PlayerState::connected()) return;
    m_connectionNoticeShown = true;
    InstructionSystem::instance()->reset(false);
    openLostConnectionNotice(this);
}

// ---- Next opponent ----------------------------------------------------------------------------

void CombatView::requestNextOpponent() {
    // startNextOpponent stands last because it spends: a wrong phase or a busy request is ruled
    // out before anything is paid. kWaiting then keeps a second call from paying again.
    if (m_phase == kPreparing && !m_request->isBusy() && startNextOpponent()) {
        setPhase(kWaiting);
        // The cloud transition may outlive this view, so both lambdas hold the shared request and
        // not the view.
        std::shared_ptr<OpponentDataRequest> request = m_request;
        CloudScene::enter([request]() -> CCScene* { return makeBattleScene(request, "", false); },
                          CloudScene::kCleanupOld | CloudScene::kThroughCloud,
                          [request] { return request->isReady(); });
    }
    // Cleared on each call, also when no search was started.
    isRevenge = 0;
}

bool CombatView::startNextOpponent() {
    ResourceMgr* resources = ResourceMgr::instance();
    // Captures the bare view; dropHandler in the destructor keeps a late answer from reaching a
    // deleted one.
    auto handler = [this](const std::optional<OpponentData>& data) {
        resumeAfterNextOpponent(data);
    };
    ResourceChanges changes;
    if (isGeneratedOpponent()) {
        if (!resources->isEnough(ResourceMgr::kDiamonds, kNextGeneratedPrice, true) ||
            !resources->spend(ResourceMgr::kDiamonds, kNextGeneratedPrice, changes))
            return false;
        m_request->searchPlayer(handler, {}, kDiamondSearch);
        return true;
    }
    const int32_t price = battleSearchPrice();
    // Gold equal to the price is enough: with 500 gold a price of 500 goes on to be paid, while
    // 501 posts the notice.
    if (resources->gold() < price) {
        GameEventBus::instance()->post(NoticeTextEvent("gold_not_enough", 0));
        return false;
    }
    if (!resources->spend(ResourceMgr::kGold, price, changes)) return false;
    // The row is looked up only for an instance opponent; a null row leads to the ordinary gold
    // search, the price being already paid.
    const InstanceRow* row = m_opponent.isInstance
                                 ? InstanceData::instance()->findInstance(m_opponent.instanceId)
                                 : nullptr;
    if (row && row->isYinglingdian)
        m_request->combatYinglingdian(handler, static_cast<uint32_t>(m_opponent.yinglingdianSide),
                                      1, changes);
    else
        m_request->searchPlayer(handler, changes, kCombatViewGoldSearch);
    return true;
}

void CombatView::resumeAfterNextOpponent(const std::optional<OpponentData>& data) {
    // The phase test drops an answer that comes when the view no longer waits. setPhase restarts
    // m_phaseElapsed but leaves m_countdown alone, so the preparation time left is kept.
    if (data && m_phase == kWaiting) setPhase(kPreparing);
}

// Phase and elapsed time change together; writing m_phase alone would count the old phase's time
// into the new one.
void CombatView::setPhase(int phase) {
    m_phase = phase;
    m_phaseElapsed = 0;
}
