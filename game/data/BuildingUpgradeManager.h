#pragma once
#include "game/foundation/f_singleton.h"

// The upgrade timers of the village's buildings. What the player state asks of it so far:
// rebuilding the timers after a building list arrived (counted until the timers exist).
class BuildingUpgradeManager : public f_singleton<BuildingUpgradeManager, static_instance_policy> {
public:
    void rebuild() { ++m_rebuilds; }
    int rebuilds() const { return m_rebuilds; }

private:
    int m_rebuilds = 0;
};
