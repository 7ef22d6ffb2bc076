#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/CCObject.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// One timer per building whose upgrade or construction runs, earliest end first. When the
// server clock reaches a timer's end the server is told and the player state applies the new
// level; at most one upgrade ends per frame. Screens ask it for the time left. Scheduled for
// per-frame updates while it lives. Main thread only.
class BuildingUpgradeManager : public CCObject,
                               public f_singleton<BuildingUpgradeManager, static_instance_policy>,
                               public ClientStateHolder {
public:
    struct Timer {
        tagDWORDTime end;
        uint32_t buildingId;
    };

    BuildingUpgradeManager();
    ~BuildingUpgradeManager() override;

    // After a building list: a timer for every building whose upgrade start is set, then every
    // one that is due ends at once.
    void rebuild();
    // A timer for an upgrade that just started; nothing for an unknown building or one at its
    // kind's highest level.
    void add(uint32_t id);
    bool remove(uint32_t id);
    // Removes and announces the removal when there was a timer.
    void removeAndNotify(uint32_t id);
    // Empties the timers before a new login.
    void reset() override { m_timers.clear(); }
    bool isUpgrading(uint32_t id) const;
    // Seconds until the end; 0 when overdue or not upgrading.
    int32_t remainingSeconds(uint32_t id) const;
    // The packed-time comparison of the end and now: seconds left, 0 at the end, -1 when
    // overdue; 0 when not upgrading.
    int32_t secondsToEnd(uint32_t id) const;

    void update(float dt) override;

    const std::vector<Timer>& timers() const { return m_timers; }

private:
    const Timer* find(uint32_t id) const;
    void sort();
    // Tells the server (not for walls, workshops and ornaments, which the server ends itself)
    // and applies the level; erases the timer at index.
    void end(size_t index);

    std::vector<Timer> m_timers;
};
