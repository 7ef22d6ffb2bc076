#pragma once
#include "game/foundation/f_singleton.h"

// The tutorial's script runner. What the client state asks of it so far: switching it off and
// rewinding its run state when the account changes.
class InstructionSystem : public f_singleton<InstructionSystem, static_instance_policy> {
public:
    void setEnabled(bool on) { m_enabled = on; }
    void resetRunState() { ++m_resets; }
    bool enabled() const { return m_enabled; }
    int resets() const { return m_resets; }

private:
    bool m_enabled = true;
    int m_resets = 0;
};
