#pragma once
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// Watches the player's touches while the player is in the game. What start-up asks of it so
// far: whether it is monitoring (the player has entered the game) and the time remembered on
// entering the background, read again on the return.
class TouchesMonitor : public f_singleton<TouchesMonitor, static_instance_policy> {
public:
    void setMonitoring(bool on) { m_monitoring = on; }
    bool isMonitoring() const { return m_monitoring; }
    void setRememberedTime(const tagDWORDTime& time) { m_remembered = time; }
    const tagDWORDTime& rememberedTime() const { return m_remembered; }

private:
    bool m_monitoring = false;
    tagDWORDTime m_remembered;
};
