#pragma once
#include <cstdint>

#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// The protection timer of the player's village: its start, its length in seconds and whether
// it runs. The player record sets it when it arrives. The loss-warning mark says that the
// player was warned that an attack ends the protection; confirming that warning ends it.
class DefenceTimeManager : public f_singleton<DefenceTimeManager, static_instance_policy> {
public:
    void set(const tagDWORDTime& start, int32_t seconds) {
        m_active = true;
        m_start = start;
        m_duration = seconds;
    }
    bool active() const { return m_active; }
    const tagDWORDTime& start() const { return m_start; }
    int32_t duration() const { return m_duration; }
    bool lostPending() const { return m_lostPending; }
    void setLostPending(bool on) { m_lostPending = on; }

private:
    bool m_active = false;
    tagDWORDTime m_start;
    int32_t m_duration = 0;
    bool m_lostPending = false;
};
