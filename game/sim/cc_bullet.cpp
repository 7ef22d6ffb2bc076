/*
 * Moves a bullet along a timed leg and deals its damage when the position equals the target point.
 * Launching copies the current position, target and heights into a leg, and each update
 * interpolates one step along that copy, so changes to targets or heights count only once
 * plan_flight runs again. Units are held as ids and looked up in the map when needed. Signals are
 * sent only if someone has asked for them.
 */
#include "game/sim/cc_bullet.h"

#include <algorithm>

#include "game/sim/cc_bullet_signals.h"
#include "game/sim/cc_checksum.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_unit.h"

namespace cc_engine {
namespace {

// Flight times: distance x 1000 / speed, speed being thousandths of a unit per tick.
constexpr int32_t kSpeedScale = 1000;

// Multiplies before dividing so the fraction survives, and truncates toward zero: from 0 to 10 in
// 3 steps gives 3, 6, 10. The last step lands exactly on `to` while the product fits 32 bits,
// which arrival relies on.
int32_t lerp(int32_t from, int32_t to, int32_t step, int32_t steps) {
    return add32(from, mul32(step, sub32(to, from)) / steps);
}

}  // namespace

cc_bullet::cc_bullet(int32_t bullet_type, cc_map* map, cc_point<int32_t> start, cc_point<int32_t> target_point,
                     int32_t tracked_id, int32_t owner_id, int32_t speed, int32_t damage, int32_t blast_radius,
                     int32_t team_filter)
    : m_map(map) {
    relaunch(bullet_type, start, target_point, tracked_id, owner_id, speed, damage, blast_radius, team_filter);
}

// Defined here because the unique_ptr needs the complete signals type to delete it; the header
// only declares it.
cc_bullet::~cc_bullet() = default;

cc_bullet_signals& cc_bullet::signals() {
    if (!m_signals) m_signals = std::make_unique<cc_bullet_signals>();
    return *m_signals;
}

void cc_bullet::relaunch(int32_t bullet_type, cc_point<int32_t> start, cc_point<int32_t> target_point,
                         int32_t tracked_id, int32_t owner_id, int32_t speed, int32_t damage, int32_t blast_radius,
                         int32_t team_filter) {
    // Also invalidates any reference signals() returned earlier.
    m_signals.reset();
    m_bullet_type = bullet_type;
    m_position = start;
    m_target_point = target_point;
    m_altitude = 0;
    m_end_altitude = 0;
    m_launch_altitude = 0;
    m_tracked_id = tracked_id;
    m_owner_id = owner_id;
    m_speed = speed;
    m_damage = damage;
    m_blast_radius = blast_radius;
    m_team_filter = team_filter;
    m_arrived = false;
    m_origin = start;
    // Must come last: it copies the position, target and zeroed heights set above.
    plan_flight();
}

void cc_bullet::set_altitudes(int32_t launch, int32_t end, int32_t current) {
    m_launch_altitude = launch;
    m_end_altitude = end;
    m_altitude = current;
}

void cc_bullet::plan_flight() {
    m_flight_from = m_position;
    m_flight_to = m_target_point;
    m_flight_alt_from = m_altitude;
    m_flight_alt_to = m_end_altitude;
    const int32_t distance = int_sqrt(dist2(m_position.x, m_position.y, m_target_point.x, m_target_point.y));
    // At distance 900 and speed 400000 this is 900000 / 400000 = 2 steps. The speed must not be 0,
    // and the minimum of 1 keeps lerp's divisor valid when start and target coincide.
    m_flight_steps = std::max(1, mul32(distance, kSpeedScale) / m_speed);
    m_flight_step = 0;
}

bool cc_bullet::update() {
    if (m_tracked_id != -1) {
        const cc_unit* tracked = m_map->find_unit(m_tracked_id);
        if (tracked && tracked->hp() > 0) {
            // The rest of the flight is re-timed from here every tick.
            m_target_point = tracked->position();
            // Resets the step to 0, so the increment below takes the first step of a fresh leg.
            // Once the unit is dead or gone, the last planned leg runs on to its last known
            // position.
            plan_flight();
        }
    }
    ++m_flight_step;
    m_position = {lerp(m_flight_from.x, m_flight_to.x, m_flight_step, m_flight_steps),
                  lerp(m_flight_from.y, m_flight_to.y, m_flight_step, m_flight_steps)};
    m_altitude = lerp(m_flight_alt_from, m_flight_alt_to, m_flight_step, m_flight_steps);
    if (m_position != m_target_point) {
        if (m_signals) m_signals->moved(m_map->tick(), m_position);
        return false;
    }
    // Set before landing, so hit listeners already see the bullet as arrived.
    m_arrived = true;
    land();
    return true;
}

void cc_bullet::land() {
    cc_unit* owner = m_map->find_unit(m_owner_id);
    if (m_blast_radius < 1) {
        cc_unit* victim = m_map->find_unit(m_tracked_id);
        // A tracked unit that is no longer found takes the damage with it; nobody else is hit.
        if (!victim) return;
        victim->take_damage(m_damage, owner);
        if (m_signals) m_signals->hit(m_map->tick(), victim);
        return;
    }
    // Squares are compared to avoid a root, and the edge counts: with radius 50, a unit offset by
    // 30 and 40 gives 2500 and is hit.
    const int32_t radius2 = mul32(m_blast_radius, m_blast_radius);
    for (cc_unit* unit : m_map->units_by_id()) {
        if (unit->hp() <= 0 || unit->team() != m_team_filter) continue;
        if (dist2(unit->position().x, unit->position().y, m_target_point.x, m_target_point.y) > radius2) continue;
        unit->take_damage(m_damage, owner);
        if (m_signals) m_signals->hit(m_map->tick(), unit);
    }
}

void cc_bullet::preview(cc_point<int32_t>& point, int32_t& altitude, bool& arrived) const {
    const int32_t remaining2 = dist2(m_position.x, m_position.y, m_target_point.x, m_target_point.y);
    if (remaining2 <= mul32(m_speed, m_speed)) {
        point = m_target_point;
        arrived = true;
        return;
    }
    // Past the early return the squared distance is at least 1, if the speed's square fits 32
    // bits, so the root can serve as a divisor.
    const int32_t remaining = int_sqrt(remaining2);
    point = {add32(m_position.x, mul32(m_speed, sub32(m_target_point.x, m_position.x) / remaining)),
             add32(m_position.y, mul32(m_speed, sub32(m_target_point.y, m_position.y) / remaining))};
    arrived = false;
    const int32_t total2 = dist2(m_origin.x, m_origin.y, m_target_point.x, m_target_point.y);
    const int32_t total = total2 < 1 ? 0 : int_sqrt(total2);
    if (total == 0) {
        altitude = m_end_altitude;
        return;
    }
    const int32_t flown = int_sqrt(dist2(m_origin.x, m_origin.y, m_position.x, m_position.y));
    altitude = add32(m_launch_altitude, mul32(sub32(m_end_altitude, m_launch_altitude), flown / total));
}

// The order and width of the fields shape the result, so changing either changes the checksum of
// an identical state. The writer hands over its bytes when it goes out of scope.
void cc_bullet::checksum(cc_checksum& sum) const {
    cc_checksum_writer out(sum);
    out.i32(m_bullet_type);
    out.i32(m_position.x);
    out.i32(m_position.y);
    out.i32(m_target_point.x);
    out.i32(m_target_point.y);
    out.i32(m_altitude);
    out.i32(m_end_altitude);
    out.i32(m_launch_altitude);
    out.i32(m_speed);
    out.i32(m_damage);
    out.i32(m_blast_radius);
    out.i32(m_team_filter);
    out.boolean(m_arrived);
    out.i32(m_origin.x);
    out.i32(m_origin.y);
}

}  // namespace cc_engine
