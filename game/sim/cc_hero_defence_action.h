#pragma once
#include <cstdint>
#include <memory>

#include "game/sim/cc_action_idle.h"

namespace cc_engine {

// The action of a hero guarding its post. While it stands at its post it waits; during a battle
// it engages when it was struck by a hero or, at a scan every 50 ticks, when an enemy comes
// within its guard radius. Engaged, it decides as an idle during a battle; whenever that finds
// nothing to do (and always outside a battle) it walks back to its post when it is meant to
// return, and disengages there. Installed only on a `cc_hero`.
class cc_hero_defence_action : public cc_action_idle {
public:
    // Ticks between two scans for enemies near the post.
    static constexpr int32_t kScanTicks = 50;

    cc_action_ptr update(cc_unit& unit) override;

    bool engaged() const { return m_engaged; }
    int32_t scan_countdown() const { return m_scan_countdown; }
    const cc_action_ptr& home_move() const { return m_home_move; }

private:
    cc_action_ptr m_home_move;
    bool m_engaged = false;
    int32_t m_scan_countdown = 0;
};

}  // namespace cc_engine
