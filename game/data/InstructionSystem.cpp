/*
 * Runs the guide: scripts are played action by action on a stack of chains, of which the last one
 * is current. startScript places a script on a chain and step runs it until an action has to wait,
 * a tap is awaited or the chain ends; update, called each frame while the guide is enabled, tries
 * again from there. When a chain ends it is removed and the one below begins again from its first
 * script. Touches pass through filterTouch, which shares m_flags with the run. What the player has
 * finished or started is kept as bits in PlayerState's guide flags, which also decide whether a
 * script may start.
 */
#include "game/data/InstructionSystem.h"

#include <tinyxml.h>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCCommon.h"
#include "game/data/InstructionScriptReader.h"
#include "game/data/PlayerState.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/IFS.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/f_xml_load.h"

namespace {

constexpr char kScriptFile[] = "config/instructions.xml";
// NET_SIS_change_name: the header and the u32 result (0 success).
constexpr uint32_t kChangeNameBytes = 12;
constexpr size_t kChangeNameResult = 8;
// The lobby levels at which the player-versus-player guide starts.
constexpr int32_t kPvpMinLobby = 1;
constexpr int32_t kPvpMaxLobby = 3;

// A hook that is not set counts as "no"; calling an empty std::function would throw.
bool ask(const std::function<bool()>& hook) {
    return hook && hook();
}

// step + jump, kept in the 32-bit range (jumps are at least 1, so steps only move forward).
int32_t advance(int32_t step, int32_t jump) {
    // Added in 64 bits because the 32-bit sum could overflow: step 2147483646 with jump 5 gives
    // 2147483647, which lies past the end of the script and so ends it.
    const int64_t next = int64_t{step} + jump;
    return next > INT32_MAX ? INT32_MAX : static_cast<int32_t>(next);
}

}  // namespace

InstructionSystem::InstructionSystem() {
    subscribeAll(true);
    load();
}

InstructionSystem::~InstructionSystem() {
    // The director and the two dispatchers hold this object's address, so it has to be taken off
    // all of them before it goes.
    setEnabled(false);
    subscribeAll(false);
}

void InstructionSystem::subscribeAll(bool on) {
    const NetSubscription<InstructionSystem> messages[] = {
        {"NET_SIS_data_error", &InstructionSystem::onDataError,
         NetMsgSize::atLeast(NetMsgHeader::kBytes)},
        {"NET_SIS_change_name", &InstructionSystem::onChangeName,
         NetMsgSize::atLeast(kChangeNameBytes)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
    const std::pair<GameEventId, void (InstructionSystem::*)(const GameEvent&)> events[] = {
        {GuideProgressEvent::kId, &InstructionSystem::onNameGuideEvent},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);
}

void InstructionSystem::load(IFS* fileSystem) {
    TiXmlDocument document;
    IFS& files = fileSystem ? *fileSystem : *defaultFileSystem();
    // On failure the scripts held so far stay as they are.
    if (!f_xml_load(document, files, kScriptFile, TIXML_ENCODING_UTF8)) return;
    if (const TiXmlElement* root = f_xml_first_element(&document))
        readInstructionScripts(*root, m_scripts);
    // The loop in step has no limit of its own: a ring of scripts that are all passed at once
    // would never return from it.
    const std::string cycle = findNextScriptCycle(m_scripts);
    if (!cycle.empty()) {
        CCLog(
            "InstructionSystem: the next scripts of \"%s\" lead back to it; no script is kept "
            "and the guide stays off",
            cycle.c_str());
        m_scripts.clear();
    }
}

// ---- Starting and stopping ---------------------------------------------------------------------

void InstructionSystem::startScript(const std::string& name, int append, int32_t parameter) {
    if (enterScript(name, append, parameter)) step();
}

// Puts a script at its start without running it. A nonzero append takes the chain that began with
// this name, or adds one on top, so a name gets no second chain; append 0 replaces the script of
// the top chain, as a handover to a next script does.
bool InstructionSystem::enterScript(const std::string& name, int append, int32_t parameter) {
    if (PlayerState::instance()->guideFlags() & kGuideEnded) return false;
    // Tested before setEnabled, so a refused start does not turn on the touch filter or the
    // updates.
    if (append == 0 && m_chains.empty()) {
        CCLog("InstructionSystem: no chain to run \"%s\" on; not started", name.c_str());
        return false;
    }
    setEnabled(true);
    ScriptChain* chain = nullptr;
    if (append != 0) {
        for (ScriptChain& c : m_chains)
            if (c.firstScript == name) {
                chain = &c;
                break;
            }
        if (!chain) {
            m_chains.push_back({name, name, -1});
            chain = &m_chains.back();
        }
    } else {
        chain = &m_chains.back();
    }
    chain->currentScript = name;
    // -1 means not begun: stepScript then tests the script's rules before its first action.
    chain->step = -1;
    if (name == "get-hero") {
        auto found = m_scripts.find(name);
        if (found != m_scripts.end())
            for (const auto& action : found->second.actions) {
                // The parameter is written into the stored actions themselves, so it lasts until
                // the next start of this script overwrites it.
                if (auto* center = dynamic_cast<CenterSceneAction*>(action.get()))
                    center->id = parameter;
                if (auto* mask = dynamic_cast<UnitMask*>(action.get())) mask->targetId = parameter;
            }
    }
    m_state = kRunning;
    return true;
}

void InstructionSystem::setOverlays(std::unique_ptr<GuideOverlays> overlays) {
    m_overlays->removeOverlays();
    // Null becomes a plain GuideOverlays, so m_overlays can be called without a test.
    m_overlays = overlays ? std::move(overlays) : std::make_unique<GuideOverlays>();
    // setEnabled creates overlays only when the guide is switched on, so a set that arrives while
    // it is on must be created here.
    if (m_enabled) m_overlays->createOverlays();
}

void InstructionSystem::setEnabled(bool on) {
    // Keeps the update from being scheduled, and the overlays from being created, twice.
    if (on == m_enabled) return;
    m_enabled = on;
    // Nothing to take off a director that has gone (at exit, or after a test's director).
    if (!on && !CCDirector::directorExists()) {
        removeOverlays();
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    CCTouchDispatcher* touches = director->getTouchDispatcher();
    if (on) {
        if (touches) touches->setTargetedTouchFilter(this);
        director->getScheduler()->scheduleUpdateForTarget(this, kUpdatePriority, false);
        createOverlays();
    } else {
        // A filter that someone else has set in the meantime is left in place.
        if (touches && touches->getTargetedTouchFilter() == this)
            touches->setTargetedTouchFilter(nullptr);
        director->getScheduler()->unscheduleUpdateForTarget(this);
        removeOverlays();
    }
}

// With restart the top chain is dropped and the one below begins again: chains A and B leave A,
// started from its first script, while A alone leaves none and the state kAllDone. Without restart
// the chains stay, the top one is rewound and the guide is idle until a script is started. Once
// kAllDone, it does nothing.
void InstructionSystem::reset(bool restart) {
    if (m_state == kAllDone) return;
    if (restart && m_chains.empty()) {
        CCLog("InstructionSystem: no chain to restart; nothing reset");
        return;
    }
    setEnabled(false);
    m_flags = TouchFlags();
    if (restart) {
        m_chains.pop_back();
        m_state = m_chains.empty() ? kAllDone : kIdle;
    } else {
        m_state = kIdle;
    }
    if (!m_chains.empty()) {
        ScriptChain& top = m_chains.back();
        top.currentScript.clear();
        top.step = -1;
        // The chain is found again by its firstScript, so enterScript adds none and the name
        // passed by reference stays valid.
        if (restart) startScript(top.firstScript, 1, 0);
    }
    if (CCDirector::directorExists()) CCDirector::sharedDirector()->purgeCachedData();
}

// Unlike reset, this drops every chain, starts nothing and also leads out of kAllDone.
void InstructionSystem::resetRunState() {
    setEnabled(false);
    m_chains.clear();
    m_flags = TouchFlags();
    m_state = kIdle;
}

void InstructionSystem::finishTutorial() {
    if (PlayerState::instance()->guideFlags() & kGuideEnded) return;
    reset(true);
    sendGuideFlags(kGuideEnded);
}

void InstructionSystem::checkSecondFlag() {
    if (!ask(m_screens.hasUIRoot) || (PlayerState::instance()->guideFlags() & kPvpGuideStarted) ||
        !(m_screens.hasLobbyInLevelRange &&
          m_screens.hasLobbyInLevelRange(kPvpMinLobby, kPvpMaxLobby)))
        return;
    startScript("lets-PVP", 1, 0);
    // Sent as soon as the script has been asked for, not when it ends, so the bit records the
    // start only.
    sendGuideFlags(kPvpGuideStarted);
}

void startGuideHint(const char* name) {
    InstructionSystem* guide = InstructionSystem::instance();
    // The hint gets a chain of its own on top; when it ends, the chain it covered begins again
    // from its first script.
    if (guide->isWaitingOrDone() && ask(guide->screens().hasUIRoot)) guide->startScript(name, 1, 0);
}

// ---- Running -----------------------------------------------------------------------------------

const InstructionScript* InstructionSystem::currentScript() const {
    if (m_chains.empty()) return nullptr;
    auto found = m_scripts.find(m_chains.back().currentScript);
    return found == m_scripts.end() ? nullptr : &found->second;
}

i_instruction_action* InstructionSystem::currentAction() const {
    const InstructionScript* script = currentScript();
    if (!script) return nullptr;
    const int32_t index = m_chains.back().step;
    // Null before the first action (step -1) and past the last one. The sign is tested first
    // because -1 turned into size_t would be a huge index.
    if (index < 0 || static_cast<size_t>(index) >= script->actions.size()) return nullptr;
    return script->actions[static_cast<size_t>(index)].get();
}

bool InstructionSystem::noVisiblePopLayer() const {
    // While this is false, and so also while the hook is not set, a script does not get past its
    // start.
    return ask(m_screens.noVisiblePopLayer);
}

void InstructionSystem::step() {
    // A script that ends into its next one hands over by a turn of this loop rather than by a
    // call, so that a long chain of scripts passed at once never deepens the stack.
    std::string next;
    while (stepScript(next) && enterScript(next, 0, 0)) {
    }
}

// Returns true only when the script has ended and named a next one, which is then in nextName.
// False means that the run waits, has ended or was taken over by another chain.
bool InstructionSystem::stepScript(std::string& nextName) {
    // update may call step on each frame while a tap is awaited; this line holds the run until
    // filterTouch clears the flag.
    if (m_flags.waitingForTap) return false;
    if (m_chains.empty()) {
        CCLog("InstructionSystem: a step without a chain; nothing run");
        return false;
    }
    const InstructionScript* script = currentScript();
    if (!script) {
        reset(true);
        return false;
    }
    ScriptChain& chain = m_chains.back();
    // enter may start or end a chain, after which the reference chain must not be used; the count
    // shows that this has happened.
    const size_t chainCount = m_chains.size();
    int32_t next = 0;
    if (chain.step == -1) {
        // The rules do not read alike: the exception rule ends the guide when its value is false,
        // a false prerequisite makes the script wait, and the continue rule skips the script when
        // its value is true.
        if (script->exceptionRule && !script->exceptionRule->value()) {
            finishTutorial();
            return false;
        }
        if ((script->prerequisiteRule && !script->prerequisiteRule->value()) ||
            !noVisiblePopLayer()) {
            // The step stays -1, so the next attempt tests all the rules again.
            m_state = kWaiting;
            return false;
        }
        if (script->continueRule && script->continueRule->value())
            return endScript(script->nextScript, nextName);
        showDarkLayer(true);
    } else {
        const i_instruction_action* current = currentAction();
        // Without a current action the step goes past the end, the loop below is passed over and
        // the script ends.
        next = current ? advance(chain.step, current->jump()) : INT32_MAX;
    }
    chain.step = next;
    const int32_t count = static_cast<int32_t>(script->actions.size());
    while (chain.step >= 0 && chain.step < count) {
        i_instruction_action& action = *script->actions[static_cast<size_t>(chain.step)];
        action.enter();
        // An action that changed the chains has handed the run over.
        if (m_chains.size() != chainCount) return false;
        if (m_flags.waitingForTap) return false;
        const int32_t jump = action.jump();
        // A jump of 0 keeps the run on this action, and update asks again each frame. Otherwise
        // the loop goes on at once: in a script of 4 actions, step 1 with jump 2 enters action 3,
        // and with jump 3 ends the script.
        if (jump == 0) return false;
        chain.step = advance(chain.step, jump);
    }
    return endScript(script->nextScript, nextName);
}

bool InstructionSystem::endScript(const std::string& nextScript, std::string& nextName) {
    if (nextScript.empty()) {
        endChain();
        return false;
    }
    // A copy: the name lives in the script that is ending.
    nextName = nextScript;
    return true;
}

void InstructionSystem::endChain() {
    if (!m_chains.empty()) {
        reset(true);
        return;
    }
    setEnabled(false);
    m_flags = TouchFlags();
    m_state = kAllDone;
}

void InstructionSystem::update(float dt) {
    m_clock += dt;
    // Cleared each frame, since filterTouch uses it to let one new touch through per frame when
    // moves are blocked.
    m_flags.touchSeenThisFrame = 0;
    if (m_state == kWaiting) {
        const InstructionScript* script = currentScript();
        // The scripts were read again while this one waited and it is gone.
        if (!script) {
            CCLog("InstructionSystem: the awaited script is gone; its chain ends");
            endChain();
            return;
        }
        if (script->prerequisiteRule && !script->prerequisiteRule->value()) return;
        if (!noVisiblePopLayer()) return;
        // Set before step, which does not set it itself: filterTouch lets all touches pass while
        // the state is kWaiting. If a rule fails again, stepScript puts the state back.
        m_state = kRunning;
        step();
        return;
    }
    i_instruction_action* action = currentAction();
    if (!action) return;
    if (action->jump() != 0)
        step();
    else
        action->update();
}

bool InstructionSystem::filterTouch(int phase, CCTouch* touch) {
    if (m_state == kWaiting) return false;
    if (m_flags.blockMoveTouches) {
        // A move also marks the frame, so a touch that begins after it in the same frame is
        // consumed too.
        if (phase == CCTOUCHBEGAN && m_flags.touchSeenThisFrame) return true;
        m_flags.touchSeenThisFrame = 1;
        if (phase == CCTOUCHMOVED) return true;
    } else {
        m_flags.touchSeenThisFrame = 1;
    }
    // The end of a touch is not consumed, so whoever saw it begin also sees it end.
    if (phase != CCTOUCHBEGAN) return false;
    if (m_flags.waitingForTap) {
        // The tap that continues the guide is consumed.
        m_flags.waitingForTap = 0;
        // With the filter off the tap still continues the guide, but also reaches what lies under
        // it.
        return !m_flags.touchFilterOff;
    }
    if (m_flags.touchFilterOff) return false;
    i_instruction_action* action = currentAction();
    return action && touch ? action->filterTouch(touch->getLocation()) : false;
}

// ---- Progress ----------------------------------------------------------------------------------

void InstructionSystem::sendGuideFlags(uint8_t bits) {
    PlayerState* state = PlayerState::instance();
    // The flags are sent whole, so the bits already held are joined in: held 1 and new 4 send 5.
    state->sendGuideFlags(static_cast<uint8_t>(state->guideFlags() | bits));
}

void InstructionSystem::onDataError(const NetMsg&, int) {
    reset(false);
}

void InstructionSystem::onChangeName(const NetMsg& msg, int) {
    // Starts as a failure, so a result that could not be read does not count as success.
    uint32_t result = 1;
    NetReader(msg).u32At(kChangeNameResult, result);
    if (result != 0 || (PlayerState::instance()->guideFlags() & kNameGuideDone)) return;
    // The own and the regional channel confirm the name guide at once, without the lucky draw.
    const int32_t channel = AccountPlatform::instance()->channelId();
    // The event posted here comes back to onNameGuideEvent, which sends the bit. On the other
    // channels this method only opens the draw and sends nothing itself.
    if (channel == AccountPlatform::kOwnChannel || channel == AccountPlatform::kRegionalChannel)
        GameEventBus::instance()->post(GuideProgressEvent());
    else if (m_screens.openGoodLuckPrize)
        m_screens.openGoodLuckPrize();
}

void InstructionSystem::onNameGuideEvent(const GameEvent&) {
    sendGuideFlags(kNameGuideDone);
}
