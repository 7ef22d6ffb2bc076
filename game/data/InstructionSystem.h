#pragma once
#include <string>
#include <vector>

#include "game/foundation/f_singleton.h"

// The tutorial's script runner. What the client state asks of it so far: switching it off and
// rewinding its run state when the account changes; what start-up asks: dropping and reading
// its scripts again when the language is set (counted), a reset without restart at exit, and the
// guide hints the screens start (kept in order until the scripts run them).
class InstructionSystem : public f_singleton<InstructionSystem, static_instance_policy> {
public:
    void setEnabled(bool on) { m_enabled = on; }
    void resetRunState() { ++m_resets; }
    void reset(bool restart) { resetRunState(); }
    void clear() {}
    void load() { ++m_loads; }
    int loads() const { return m_loads; }
    bool enabled() const { return m_enabled; }
    int resets() const { return m_resets; }
    void startHint(const std::string& name) { m_hints.push_back(name); }
    const std::vector<std::string>& hintsStarted() const { return m_hints; }

private:
    bool m_enabled = true;
    int m_resets = 0;
    int m_loads = 0;
    std::vector<std::string> m_hints;
};

// Starts the guide hint script of the name ("shop_kgf", "battle-hint", ...).
inline void startGuideHint(const char* name) {
    InstructionSystem::instance()->startHint(name);
}
