#pragma once
#include <cstdint>

#include <boost/signals2/signal.hpp>

namespace cc_engine {

class cc_bullet;
class cc_map;
class cc_unit;

// The signals through which the views learn of units and bullets entering and leaving a map,
// and through which the skills run delayed effects. Each carries the tick at which it fires.
struct cc_map_signals {
    boost::signals2::signal<void(int32_t tick, cc_unit* unit)> unit_added;
    // Fired while the unit is still readable, before its owner deletes it.
    boost::signals2::signal<void(int32_t tick, cc_unit* unit)> unit_removed;
    boost::signals2::signal<void(int32_t tick, cc_bullet* bullet)> bullet_added;
    // Fired after the bullet arrived (or at a reset), before it is deleted.
    boost::signals2::signal<void(int32_t tick, cc_bullet* bullet)> bullet_removed;
    // Fired once per step after the units' pass; every slot is disconnected after each firing,
    // so a listener is called at the next firing only.
    boost::signals2::signal<void(int32_t tick, cc_map* map)> end_of_tick;
};

}  // namespace cc_engine
