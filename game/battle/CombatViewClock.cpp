// The attack's clock: the phases, the fixed-step fight with its heartbeats and checksums, and
// the end of the battle.
#include "game/battle/CombatView.h"

#include <memory>

#include "engine/CCAction.h"
#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCApplication.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/BattleSettlement.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/HeroElement.h"
#include "game/battle/writeBattleRecord.h"
#include "game/data/ClientConfig.h"
#include "game/data/CombatRequests.h"
#include "game/data/InstanceData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/SoundManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CoverButton.h"
#include "game/ui/readCCBIFitted.h"
#include "game/world/MapTouchLogicImpl.h"
#include "game/world/SceneView.h"

namespace {

constexpr int32_t kAttackers = 1;
constexpr int32_t kDefenders = 2;
constexpr int kResultZOrder = 1;
constexpr float kIdleTimeDefault = 10.0f;

}  // namespace

// The connection is checked before the clock, so a notice raised there already holds back this
// frame's time. Input, the scene and the result buttons go on under the notice. The time it stays
// up is not added to m_phaseElapsed, so the fight does not have to catch up afterwards.
void CombatView::update(float dt) {
    m_touchLogic->process_event(EvUpdate(dt));
    checkConnection();
    // After a drop the server gets nothing more of this battle: the fight stands still.
    if (!m_connectionNoticeShown) {
        m_phaseElapsed += dt;
        advancePhase();
    }
    m_sceneView->update();
    // Runs after the clock and the scene, so the plates take the positions the units have reached
    // in this frame.
    placeAttachedNodes();
    if (m_resultLayer) m_resultLayer->updateButtons();
}

// Moves the battle on by the seconds spent in the current phase: both countdowns and the end delay
// are measured from the start of their own phase, not of the battle.
void CombatView::advancePhase() {
    const double t = m_phaseElapsed;
    const double ms = t * 1000.0;
    cc_engine::cc_map& map = m_game.map();
    switch (m_phase) {
        case kPreparing:
            while (static_cast<double>(map.tick()) * kTickMs < ms) m_game.tick();
            // An instance has no preparation limit: its fight starts with the first landing, in
            // land(). The return must come before the countdown test, because a countdown of 0
            // would start the fight at once.
            if (m_opponent.isInstance) {
                m_countdown = 0;
                return;
            }
            m_countdown = static_cast<float>(kPreparationSeconds - t);
            if (m_countdown <= 0) startFight();
            return;
        case kFighting: {
            m_countdown = static_cast<float>(kFightSeconds - t);
            // The frame in which the time runs out still runs the ticks its time allows: the
            // fight always reaches tick 6000 when nothing else ends it.
            const bool goesOn = runFight(ms);
            if (m_countdown <= 0 || !goesOn) setPhase(kFinished);
            return;
        }
        case kFinished:
            // No tick runs in this phase and deploy() refuses taps, so the world keeps the state
            // in which the fight stopped until closeBattle reads it.
            if (t > kEndDelaySeconds) {
                // setState does the closing work and setPhase then leaves this case; without the
                // second call the next frame would close the battle again.
                setState(kEnded);
                setPhase(kEnded);
            }
            return;
        default: return;
    }
}

// Reached either when the preparation countdown runs out or from the first landing, whichever
// comes first.
void CombatView::startFight() {
    setState(kFighting);
    setPhase(kFighting);
}

// Brings the world up to the fight's time in whole ticks. With a tick of 30 ms, say, and 100 ms
// elapsed, the ticks starting at 0, 30, 60 and 90 run and the loop stops at tick 4, whose 120 ms
// lie ahead.
bool CombatView::runFight(double ms) {
    cc_engine::cc_map& map = m_game.map();
    while (static_cast<double>(map.tick()) * kTickMs < ms) {
        // Asked before each tick, not once per frame, so a slow frame that owes several ticks
        // still stops at the exact tick that decided the fight.
        if (!fightGoesOn()) return false;
        const int32_t tick = map.tick();
        const uint32_t checksum = m_game.checksum();
        // Entry n of the list is the checksum of the world before tick n runs, so the list must
        // hold exactly as many entries as ticks have passed. A fight therefore has to begin at
        // tick 0 with an empty list.
        if (m_record.tickChecksums.size() != static_cast<size_t>(tick))
            CC_TRAP("the battle's checksum list is out of step with its tick");
        // Tick 0 passes this test too, so the first heartbeat reports the state the fight starts
        // from.
        if (tick % kHeartbeatTicks == 0) sendHeartbeat(tick, checksum);
        m_record.tickChecksums.push_back(static_cast<int32_t>(checksum));
        m_game.tick();
    }
    return true;
}

// An attacker with nobody alive has not lost while something can still be landed, which also keeps
// the fight open before the first unit stands on the field.
bool CombatView::fightGoesOn() const {
    return m_game.map().tick() != kLastTick && m_game.count_alive(kDefenders, true) > 0 &&
           (m_game.count_alive(kAttackers, true) > 0 || deploymentsLeft() > 0);
}

void CombatView::sendHeartbeat(int32_t tick, uint32_t checksum) {
    CombatRequests::sendHeartbeat(tick, checksum);
}

void CombatView::setState(int state) {
    if (state == kFighting) {
        m_sceneView->flashRegion();
        if (m_opponent.isInstance) {
            const InstanceRow* row = InstanceData::instance()->findInstance(m_opponent.instanceId);
            if (!row || !row->isYinglingdian)
                GameEventBus::instance()->post(InstanceBattleStartedEvent());
        }
        m_game.set_battle_active(true);
        m_game.speed_up_workers();
        m_game.speed_up_farmers();
        m_game.stop_farmers();
        m_game.restart();
        m_game.send_busy_workers_home();
        // The device must not dim or lock during the fight; closeBattle schedules the timer's
        // return.
        setIdleTimer(false);
    } else if (state == kEnded) {
        closeBattle();
    }
}

// Before the fight there is nothing to settle, so leaving gives up without a record or a result.
// From the fighting or finished phase the battle closes at once, without the end delay.
void CombatView::endBattle() {
    if (m_phase == kEnded) CC_TRAP("the battle is ended twice");
    if (m_phase == kPreparing) {
        CombatRequests::giveUp();
        // A maker that gives no scene leads to the village.
        CloudScene::enter(
            []() -> CCScene* { return nullptr; },
            CloudScene::kCleanupOld | CloudScene::kThroughCloud | CloudScene::kNoReturnButton);
        return;
    }
    setState(kEnded);
    setPhase(kEnded);
}

void CombatView::closeBattle() {
    // Tick and checksum are taken once, so the settlement and the record name the same final
    // state.
    const int32_t tick = m_game.map().tick();
    const uint32_t checksum = m_game.checksum();
    m_settlement = std::make_shared<BattleSettlement>();
    m_settlement->sendEnd(tick, checksum);

    // The end checksum completes the list: a fight that stops at tick 250 has entries 0 to 249 for
    // the states before each tick, and this one for the state after the last.
    m_record.endTick = tick;
    m_record.endChecksum = static_cast<int32_t>(checksum);
    writeBattleRecord(CCFileUtils::sharedFileUtils()->getWriteablePath() + kRecordFile, m_record);

    if (m_hud) {
        m_hud->removeFromParentAndCleanup(true);
        // Cleared because removal may destroy the layer; checkWantedSoul tests this pointer before
        // using it.
        m_hud = nullptr;
    }
    openResult();
    for (const tagHeroLoopItem& item : m_lootedItems)
        ItemManager::instance()->addItem(item.itemId, item.count);
    const float idleTime = clientConfig().getFloat("idle_time", nullptr, kIdleTimeDefault);
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(idleTime),
        CCCallFunc::create(this, callfunc_selector(CombatView::enableIdleTimer))));
}

void CombatView::enableIdleTimer() {
    setIdleTimer(true);
}

void CombatView::setIdleTimer(bool enabled) {
    if (CCApplication* application = CCApplication::sharedApplication())
        application->setIdleTimerEnabled(enabled);
}

void CombatView::openResult() {
    if (m_resultLayer) CC_TRAP("a second battle result");
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("BattleResultLayer", BattleResultLayerLoader::loader());
    library->registerCCNodeLoader("HeroElement", HeroElementLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* result =
        dynamic_cast<BattleResultLayer*>(readCCBIFitted(reader, kResultLayout, this, 1, 1, 0));
    // An unreadable layout is not fatal: m_resultLayer stays null, which update() allows for, and
    // the score and the player's state are still brought up to date.
    if (result) {
        addChild(result, kResultZOrder);
        result->setup(this);
        m_resultLayer = result;
    } else {
        CCLog("CombatView: the battle result %s cannot be read", kResultLayout);
    }
    m_score.update();
    SoundManager::instance()->play(m_score.stars > 0 ? "combat_win" : "combat_lose", "");
    PlayerState* state = PlayerState::instance();
    // One star is enough to count as a win, for this flag and for the sound above.
    state->lastBattleLost = m_score.stars < 1 ? 1 : 0;
    state->lastBattleInstance = m_opponent.isInstance ? 1 : 0;
}
