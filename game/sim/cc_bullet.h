#pragma once
#include <cstdint>
#include <memory>

#include "game/sim/cc_point.h"

namespace cc_engine {

class cc_checksum;
class cc_map;
struct cc_bullet_signals;

// Carries the damage of a ranged attack or skill from its shooter to a point, optionally
// following a unit, and deals it on arrival to that unit or to every unit of one team within a
// blast radius. Flies in straight legs with integer interpolation of position and altitude.
// Owned by its map, which updates it first in every step and deletes it once it arrived.
class cc_bullet {
public:
    cc_bullet(int32_t bullet_type, cc_map* map, cc_point<int32_t> start, cc_point<int32_t> target_point,
              int32_t tracked_id, int32_t owner_id, int32_t speed, int32_t damage, int32_t blast_radius,
              int32_t team_filter);
    ~cc_bullet();
    cc_bullet(const cc_bullet&) = delete;
    cc_bullet& operator=(const cc_bullet&) = delete;

    // The bullet's signals, made on first use.
    cc_bullet_signals& signals();

    // Makes a landed bullet a new one, as the constructor would: its map keeps landed bullets
    // to fire again rather than allocate one per shot. Its listeners are dropped.
    void relaunch(int32_t bullet_type, cc_point<int32_t> start, cc_point<int32_t> target_point, int32_t tracked_id,
                  int32_t owner_id, int32_t speed, int32_t damage, int32_t blast_radius, int32_t team_filter);

    // Sets the launch, target and current heights; the creator then plans the flight again.
    void set_altitudes(int32_t launch, int32_t end, int32_t current);
    // Starts a new leg from the current position and height to the target point and height.
    void plan_flight();
    // One tick; true when the bullet has landed.
    bool update();
    // The next step as the views draw it ahead of the simulation; changes nothing. The out
    // altitude is left as it was when the bullet arrives in that step.
    void preview(cc_point<int32_t>& point, int32_t& altitude, bool& arrived) const;
    void checksum(cc_checksum& sum) const;

    int32_t bullet_type() const { return m_bullet_type; }
    cc_point<int32_t> position() const { return m_position; }
    cc_point<int32_t> target_point() const { return m_target_point; }
    int32_t altitude() const { return m_altitude; }
    int32_t end_altitude() const { return m_end_altitude; }
    int32_t launch_altitude() const { return m_launch_altitude; }
    int32_t tracked_id() const { return m_tracked_id; }
    int32_t owner_id() const { return m_owner_id; }
    int32_t speed() const { return m_speed; }
    int32_t damage() const { return m_damage; }
    int32_t blast_radius() const { return m_blast_radius; }
    int32_t team_filter() const { return m_team_filter; }
    bool arrived() const { return m_arrived; }
    cc_point<int32_t> origin() const { return m_origin; }

private:
    void land();

    std::unique_ptr<cc_bullet_signals> m_signals;
    int32_t m_bullet_type = 0;
    cc_map* m_map;
    cc_point<int32_t> m_position{};
    cc_point<int32_t> m_target_point{};
    int32_t m_altitude = 0;
    int32_t m_end_altitude = 0;
    int32_t m_launch_altitude = 0;
    int32_t m_tracked_id = 0;
    int32_t m_owner_id = 0;
    int32_t m_speed = 0;
    int32_t m_damage = 0;
    int32_t m_blast_radius = 0;
    int32_t m_team_filter = 0;
    bool m_arrived = false;
    cc_point<int32_t> m_origin{};
    cc_point<int32_t> m_flight_from;
    cc_point<int32_t> m_flight_to;
    int32_t m_flight_alt_from = 0;
    int32_t m_flight_alt_to = 0;
    int32_t m_flight_steps = 0;
    int32_t m_flight_step = 0;
};

}  // namespace cc_engine
