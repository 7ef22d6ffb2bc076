#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CCCommon.h"
#include "game/foundation/f_singleton.h"

// The tutorial's script runner, as far as the screens drive it until its scripts run: its state,
// its stack of started script chains with the four touch flags that go with them, starting a
// script by name, switching it on and off, its resets, and the guide hints the screens start.
// The steps of a script (its rules, actions and masks) come with the scripts; until then a
// started script stays running and each start is recorded, in order.
class InstructionSystem : public f_singleton<InstructionSystem, static_instance_policy> {
public:
    enum State : int32_t { kIdle = 0, kRunning = 1, kWaiting = 2, kAllDone = 3 };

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

    // Starts the named script. With append 1 on the lowest chain started under that name, or a
    // new chain pushed on top when there is none; with append 0 on the top chain, which must
    // exist (without one nothing starts, logged). The tutorial is switched on and runs.
    void startScript(const std::string& name, int append, int32_t parameter = 0) {
        ScriptChain* chain = nullptr;
        if (append == 1) {
            for (ScriptChain& c : m_chains)
                if (c.firstScript == name) {
                    chain = &c;
                    break;
                }
            if (!chain) {
                m_chains.push_back({name, name, -1});
                chain = &m_chains.back();
            }
        } else if (!m_chains.empty()) {
            chain = &m_chains.back();
        } else {
            CCLog("InstructionSystem: no chain to run \"%s\" on", name.c_str());
            return;
        }
        setEnabled(true);
        chain->currentScript = name;
        chain->step = -1;
        m_state = kRunning;
        m_started.push_back(name);
    }

    // Waiting for a prerequisite, or every chain done: a hint may start.
    bool isWaitingOrDone() const { return m_state == kWaiting || m_state == kAllDone; }
    int32_t state() const { return m_state; }

    // Switches the touch filter and the per-frame run on or off.
    void setEnabled(bool on) { m_enabled = on; }
    bool enabled() const { return m_enabled; }

    // Nothing once every chain is done. Otherwise switches the tutorial off and clears its
    // touch flags; with restart the top chain is dropped (all done when none is left, else idle)
    // and the new top chain starts again from its first script; without restart it goes idle
    // and the top chain is rewound.
    void reset(bool restart) {
        ++m_resets;
        if (m_state == kAllDone) return;
        setEnabled(false);
        m_flags = TouchFlags();
        if (restart) {
            if (!m_chains.empty()) m_chains.pop_back();
            m_state = m_chains.empty() ? kAllDone : kIdle;
        } else {
            m_state = kIdle;
        }
        if (m_chains.empty()) return;
        ScriptChain& top = m_chains.back();
        top.currentScript.clear();
        top.step = -1;
        if (restart) startScript(top.firstScript, 1, 0);
    }

    // Empties the stack of chains, clears the touch flags and goes idle (after switching the
    // tutorial off: on a logout, an account change or a language switch).
    void resetRunState() {
        m_chains.clear();
        m_flags = TouchFlags();
        m_state = kIdle;
    }

    // Drops every script, and reads them again.
    void clear() {}
    void load() { ++m_loads; }
    int loads() const { return m_loads; }
    int resets() const { return m_resets; }

    const std::vector<ScriptChain>& chains() const { return m_chains; }
    const TouchFlags& touchFlags() const { return m_flags; }
    // The scripts started so far, in order.
    const std::vector<std::string>& scriptsStarted() const { return m_started; }

    void startHint(const std::string& name) { m_hints.push_back(name); }
    const std::vector<std::string>& hintsStarted() const { return m_hints; }

private:
    int32_t m_state = kIdle;
    std::vector<ScriptChain> m_chains;  // the last is the current chain
    TouchFlags m_flags;
    bool m_enabled = false;
    int m_resets = 0;
    int m_loads = 0;
    std::vector<std::string> m_started;
    std::vector<std::string> m_hints;
};

// Starts the guide hint script of the name ("shop_kgf", "battle-hint", ...).
inline void startGuideHint(const char* name) {
    InstructionSystem::instance()->startHint(name);
}
