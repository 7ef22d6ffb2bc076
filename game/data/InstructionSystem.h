#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CCTouchDelegateProtocol.h"
#include "engine/core/CCObject.h"
#include "game/data/GuideNames.h"
#include "game/data/GuideOverlays.h"
#include "game/data/InstructionScript.h"
#include "game/foundation/f_singleton.h"

class CCNode;
class IFS;
namespace cc_engine {
class cc_unit;
}  // namespace cc_engine
class NetMsg;
struct GameEvent;

// The guide's runner: it owns the scripts of "config/instructions.xml", keeps a stack of started
// script chains (the last the current one), decides each frame whether the current script
// waits, is skipped, runs or ends the guide, steps through its actions by their jumps, filters
// the player's touches while a step shows, and keeps the player's guide byte in step with the
// server. While it runs (states 1 and 2) it is the touch dispatcher's filter and is updated
// every frame right after the action manager. What it needs of the screens comes through the
// hooks the program installs, and the nodes its steps point at through the UI names the screen
// libraries register. Main thread only.
class InstructionSystem : public CCObject,
                          public CCTargetedTouchFilterDelegate,
                          public f_singleton<InstructionSystem, static_instance_policy> {
public:
    enum State : int32_t { kIdle = 0, kRunning = 1, kWaiting = 2, kAllDone = 3 };
    // Right after the action manager.
    static constexpr int kUpdatePriority = INT_MIN + 1;
    // Bits of the guide byte.
    static constexpr uint8_t kNameGuideDone = 0x01;
    static constexpr uint8_t kPvpGuideStarted = 0x02;
    static constexpr uint8_t kGuideEnded = 0x80;

    // One started chain of scripts: the name it was started with, the script now running (empty
    // when none) and the index of its current action (-1 before its first).
    struct ScriptChain {
        std::string firstScript;
        std::string currentScript;
        int32_t step = -1;
    };

    // The flags of the touch filter while a step shows.
    struct TouchFlags {
        uint8_t waitingForTap = 0;       // the step waits for one tap
        uint8_t touchFilterOff = 0;      // every touch-began passes
        uint8_t blockMoveTouches = 1;    // moves blocked, one touch event a frame
        uint8_t touchSeenThisFrame = 0;  // a touch was filtered since the last update
    };

    // What the guide asks of the screens; an absent hook answers false or does nothing.
    struct Screens {
        std::function<bool()> hasUIRoot;  // the village's UI root exists
        // A UI root exists and no child of it is a visible popup.
        std::function<bool()> noVisiblePopLayer;
        // The village has a lobby of the player's side at a finished level in [min, max].
        std::function<bool(int32_t minLevel, int32_t maxLevel)> hasLobbyInLevelRange;
        std::function<void()> openGoodLuckPrize;  // the lucky-draw popup
        // Whether the current scene view's world has a unit of the side that matches the type
        // id (any unit of the side for a negative one; a building only once built).
        std::function<bool(int32_t typeId, int32_t side)> hasUnit;
        // The village view's selected unit; none without the village view.
        std::function<cc_engine::cc_unit*()> selectedUnit;
        // Whether the village's map has a building of the kind on the side within the levels
        // (an upgrade counting one level more unless ignored); false without the village view.
        std::function<bool(int32_t kind, int32_t side, int32_t minLevel, int32_t maxLevel,
                           bool ignoreUpgrade)>
            hasBuilding;

        // What the steps do on the screens. The map's: the unit a step names by id and its id
        // type ("building_type", "unit_id", else a type id), or none; the unit standing under a
        // world point; a map cell's world point (false without a scene
        // view); the scene view scrolled by an offset over seconds (false without one).
        std::function<cc_engine::cc_unit*(int32_t id, const std::string& idType)> findGuideUnit;
        std::function<cc_engine::cc_unit*(const CCPoint& worldPoint)> unitAtPoint;
        std::function<bool(const CCPoint& mapPoint, CCPoint& worldPoint)> mapToWorld;
        std::function<bool(float dx, float dy, float seconds)> scrollScene;
        // The village's: its change-name popup, its combat test started and closed.
        std::function<void()> openChangeName;
        std::function<void(int32_t unitType, int32_t count, int32_t x, int32_t y)> startCombatTest;
        std::function<void()> closeCombatTest;
        // The chapter of the number selected as its tap would; the open achievement list
        // scrolled to an achievement.
        std::function<void(int32_t chapter)> enterChapter;
        std::function<void(int32_t achievementId)> centerAchievement;
        // The world points of the open hero console's cards whose next star the meat pays.
        std::function<std::vector<CCPoint>()> starUpgradePoints;
        // A soldier's information popup is open on the UI root and visible.
        std::function<bool()> soldierInfoShown;
        // The village HUD's hero-lead flag, when the HUD exists: the next hero console it opens
        // starts "hero_lead".
        std::function<void(bool pending)> setHeroLeadPending;
    };

    // Subscribes to its messages and event and reads the scripts.
    InstructionSystem();
    ~InstructionSystem() override;
    InstructionSystem(const InstructionSystem&) = delete;
    InstructionSystem& operator=(const InstructionSystem&) = delete;

    void setScreens(Screens screens) { m_screens = std::move(screens); }
    const Screens& screens() const { return m_screens; }
    // The UI names the screen libraries register, and the node a name stands for on the open
    // screens (none for a name nobody registered).
    GuideNames& guideNames() { return m_names; }
    CCNode* uiNode(const std::string& name) const { return m_names.locate(name); }

    // Adds the scripts of "config/instructions.xml" (through the given file system, the default
    // one for null); a file that cannot be read or has no script adds nothing. When next scripts
    // then lead round in a cycle, every script is dropped (logged): each start ends at once.
    void load(IFS* fileSystem = nullptr);
    // Drops every script.
    void clear() { m_scripts.clear(); }
    const InstructionScripts& scripts() const { return m_scripts; }

    // Starts the named script, unless the guide has ended for good. With append 1 on the lowest
    // chain started under that name, or on a new chain pushed on top; with append 0 on the top
    // chain (without one nothing starts, logged). "get-hero" takes the parameter as the unit it
    // centres on and points at. The guide is switched on, runs and steps at once.
    void startScript(const std::string& name, int append, int32_t parameter = 0);
    // Waiting for a prerequisite, or every chain done: a hint may start.
    bool isWaitingOrDone() const { return m_state == kWaiting || m_state == kAllDone; }
    int32_t state() const { return m_state; }

    // Installs (on) or removes the touch filter, the per-frame update and the overlays; nothing
    // when they already are as asked.
    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }

    // Nothing once every chain is done. Otherwise switches the guide off and clears its touch
    // flags; with restart the top chain is dropped (all done when none is left, else idle) and
    // the new top chain starts again from its first script; without restart it goes idle and
    // the top chain is rewound. The director's cached data are purged afterwards. A restart
    // without a chain does nothing (logged).
    void reset(bool restart);
    // Stop and empty: switched off, the chains emptied, the touch flags cleared, idle. The
    // scripts stay.
    void resetRunState();
    // Ends the guide for good (an exception rule failed): resets with restart, then tells the
    // server bit 7. Nothing when it has ended already.
    void finishTutorial();
    // Starts "lets-PVP" once, while the lobby stands at level 1 to 3, and tells the server.
    void checkSecondFlag();

    void update(float dt) override;
    // The touch dispatcher's question before any targeted receiver sees the touch.
    bool filterTouch(int phase, CCTouch* touch) override;
    // The action at the top chain's step of its current script; null when there is none.
    i_instruction_action* currentAction() const;

    // Seconds of the frames the guide has been updated in: the clock of its time rules.
    double clock() const { return m_clock; }

    const std::vector<ScriptChain>& chains() const { return m_chains; }
    const TouchFlags& touchFlags() const { return m_flags; }
    void setWaitingForTap(bool on) { m_flags.waitingForTap = on; }
    void setTouchFilterOff(bool on) { m_flags.touchFilterOff = on; }
    void setBlockMoveTouches(bool on) { m_flags.blockMoveTouches = on; }
    // The lucky-draw popup has not been confirmed in this run.
    bool goodLuckPending() const { return m_goodLuckPending; }
    void setGoodLuckPending(bool pending) { m_goodLuckPending = pending; }

    // The overlays the program installed (null: none drawn). The overlay operations below go to
    // them.
    void setOverlays(std::unique_ptr<GuideOverlays> overlays);
    GuideOverlays& overlays() { return *m_overlays; }
    const GuideOverlays& overlays() const { return *m_overlays; }
    void createOverlays() { m_overlays->createOverlays(); }
    void removeOverlays() { m_overlays->removeOverlays(); }
    void showDarkLayer(bool on) { m_overlays->showDarkLayer(on); }
    void showAside(const std::string& text, const std::string& action) {
        m_overlays->showAside(text, action);
    }

private:
    void subscribeAll(bool on);
    // The start of a script without its step: false when nothing starts.
    bool enterScript(const std::string& name, int append, int32_t parameter);
    void step();
    // Runs the top chain's current script as far as it goes: true when it ended into a next
    // script, whose name is then in nextName.
    bool stepScript(std::string& nextName);
    // The end of the current script: true with its next script's name, else the chain ends.
    bool endScript(const std::string& nextScript, std::string& nextName);
    // The chain ends as for a missing script; with no chain left the guide is all done.
    void endChain();
    const InstructionScript* currentScript() const;
    bool noVisiblePopLayer() const;
    void sendGuideFlags(uint8_t bits);

    void onDataError(const NetMsg& msg, int);
    void onChangeName(const NetMsg& msg, int);
    void onNameGuideEvent(const GameEvent& event);

    int32_t m_state = kIdle;
    InstructionScripts m_scripts;
    std::vector<ScriptChain> m_chains;  // the last is the current chain
    TouchFlags m_flags;
    bool m_enabled = false;
    bool m_goodLuckPending = true;
    double m_clock = 0;
    Screens m_screens;
    GuideNames m_names;
    std::unique_ptr<GuideOverlays> m_overlays = std::make_unique<GuideOverlays>();
};

// Starts a hint script (append 1, parameter 0) when the guide waits or is done and the village
// shows; nothing while it is idle or runs a step.
void startGuideHint(const char* name);
