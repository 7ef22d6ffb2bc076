#include "game/sim/cc_action_move.h"

#include <algorithm>

#include "game/sim/cc_checksum.h"
#include "game/sim/cc_choice_buffers.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_pather.h"
#include "game/sim/cc_unit.h"

namespace cc_engine {
namespace {

// Leg lengths are measured in tenths of a world unit; speeds are thousandths of a unit per
// tick, so a leg takes length x 100 / speed ticks.
constexpr int32_t kLegLengthScale = 10;
constexpr int32_t kLegTicksScale = 100;
// The slowest speed a leg is timed with. A speed buff can bring a unit's speed down to 0 while
// it walks; its next leg then creeps along instead of dividing by zero.
constexpr int32_t kSlowestSpeed = 1;

cc_point<int32_t> minus(cc_point<int32_t> a, cc_point<int32_t> b) {
    return {sub32(a.x, b.x), sub32(a.y, b.y)};
}
cc_point<int32_t> plus(cc_point<int32_t> a, cc_point<int32_t> b) {
    return {add32(a.x, b.x), add32(a.y, b.y)};
}
cc_point<int32_t> times(int32_t n, cc_point<int32_t> a) {
    return {mul32(n, a.x), mul32(n, a.y)};
}

// The fine cell a path search takes a world point to lie in.
cc_point<int32_t> path_cell_of(cc_point<int32_t> point) {
    return {point.x / kFineCellSize, point.y / kFineCellSize};
}

bool free_cell(const cc_map& map, cc_point<int32_t> cell) {
    const cc_map_cell* found = map.cell_at(cell);
    return found && !found->blocked;
}

}  // namespace

cc_action_move::cc_action_move(const std::vector<cc_point<int32_t>>& path, cc_point<int32_t> target_point,
                               int32_t stand_off, int32_t chase_id, cc_point<int32_t> chase_seen_at,
                               const std::shared_ptr<cc_action_pool>& pool)
    : m_path(cc_pool_allocator<cc_point<int32_t>>(pool)),
      m_target_point(target_point),
      m_stand_off(stand_off),
      m_chase_id(chase_id),
      m_chase_seen_at(chase_seen_at) {
    take_points(path);
}

void cc_action_move::take_points(const std::vector<cc_point<int32_t>>& points) {
    m_path.reserve(std::max(points.size(), kPointRoom));
    m_path.assign(points.begin(), points.end());
    m_next = 0;
}

cc_action_ptr cc_action_move::update(cc_unit& unit) {
    if (unit.hp() < 1) return finish();
    if (m_chase_id != -1 && !cancelled()) watch_chased_unit(unit);

    if (m_leg_step >= m_leg_steps && walked_all() && !cancelled()) {
        if (!unit.map()) return finish();
        std::vector<cc_point<int32_t>>& points = unit.map()->choice_buffers().points;
        points.clear();
        if (!find_path_points(*unit.map(), unit.position(), m_target_point, m_stand_off, points) || points.empty())
            return finish();
        take_points(points);
        m_leg_from = {};
        m_leg_to = {};
        m_leg_steps = 0;
        m_leg_step = 0;
    }

    if (m_leg_step >= m_leg_steps) {
        if (walked_all() || cancelled()) return finish();
        start_leg(unit);
    }
    ++m_leg_step;
    const cc_point<int32_t> delta = minus(m_leg_to, m_leg_from);
    unit.step_to({add32(m_leg_from.x, div32(mul32(m_leg_step, delta.x), m_leg_steps)),
                  add32(m_leg_from.y, div32(mul32(m_leg_step, delta.y), m_leg_steps))});
    if (m_leg_step < m_leg_steps || !walked_all()) return self();
    return finish();
}

void cc_action_move::watch_chased_unit(cc_unit& unit) {
    const cc_unit* chased = unit.map() ? unit.map()->find_unit(m_chase_id) : nullptr;
    if (!chased) {
        set_cancelled(true);
        return;
    }
    const cc_point<int32_t> at = chased->position();
    // The mover's think timer is consulted only once the chased unit has run off.
    if (dist2(at.x, at.y, m_chase_seen_at.x, m_chase_seen_at.y) > kChaseSlack2 && unit.think_due()) set_cancelled(true);
}

void cc_action_move::start_leg(cc_unit& unit) {
    m_leg_from = unit.position();
    m_leg_to = m_path[m_next++];
    const cc_point<int32_t> scaled = times(kLegLengthScale, minus(m_leg_to, m_leg_from));
    const int32_t length = int_sqrt(add32(mul32(scaled.x, scaled.x), mul32(scaled.y, scaled.y)));
    const int32_t speed = std::max(unit.move_speed(), kSlowestSpeed);
    m_leg_steps = std::max(div32(mul32(length, kLegTicksScale), speed), 1);
    m_leg_step = 0;
    unit.face_point(m_leg_to);
    unit.set_anim(kAnimWalk);
}

cc_action_ptr cc_action_move::finish() const {
    return cancelled() ? nullptr : continuation();
}

void cc_action_move::checksum(cc_checksum& sum) const {
    cc_action::checksum(sum);
    cc_checksum_writer out(sum);
    out.i32(kChecksumTag);
    for (const cc_point<int32_t>& point : path()) {
        out.i32(point.x);
        out.i32(point.y);
    }
    out.i32(m_target_point.x);
    out.i32(m_target_point.y);
    out.i32(m_stand_off);
    out.i32(m_chase_seen_at.x);
    out.i32(m_chase_seen_at.y);
}

cc_ref<cc_action_move> make_move(const std::vector<cc_point<int32_t>>& points) {
    return make_action<cc_action_move>(points, cc_point<int32_t>{}, 0, -1, cc_point<int32_t>{});
}

cc_ref<cc_action_move> make_chase_move(const std::vector<cc_point<int32_t>>& points, int32_t unit_id,
                                       cc_point<int32_t> unit_position, int32_t stand_off,
                                       const std::shared_ptr<cc_action_pool>& pool) {
    return make_pooled<cc_action_move>(pool, points, cc_point<int32_t>{}, stand_off, unit_id, unit_position, pool);
}

cc_ref<cc_action_move> make_planned_move(cc_point<int32_t> target_point, int32_t stand_off,
                                         const std::shared_ptr<cc_action_pool>& pool) {
    return make_pooled<cc_action_move>(pool, std::vector<cc_point<int32_t>>{}, target_point, stand_off, -1,
                                       cc_point<int32_t>{}, pool);
}

bool find_path_points(cc_map& map, cc_point<int32_t> from, cc_point<int32_t> to, int32_t stand_off,
                      std::vector<cc_point<int32_t>>& points) {
    const cc_point<int32_t> start = path_cell_of(from);
    const cc_point<int32_t> goal = path_cell_of(to);
    std::vector<cc_point<int32_t>>& cells = map.choice_buffers().cells;
    cells.clear();
    map.pather().find_path(start, goal, static_cast<float>(stand_off), cells);
    smooth_path(map, cells);
    // Every point keeps the start point's offset within its cell.
    for (const cc_point<int32_t>& cell : cells) points.push_back(plus(times(kFineCellSize, minus(cell, start)), from));
    if (stand_off == 0 && !cells.empty()) points.back() = to;
    return true;
}

bool path_points_avoid_blocked(cc_map& map, cc_point<int32_t> from, cc_point<int32_t> to, int32_t stand_off) {
    // Smoothing moves a path onto free cells alone, and each point lies in its cell: points that
    // lie in blocked cells can only come from the cells of the path itself.
    return stand_off > 0 && from.x >= 0 && from.y >= 0 &&
           map.pather().path_avoids_blocked(path_cell_of(from), path_cell_of(to), static_cast<float>(stand_off));
}

void smooth_path(const cc_map& map, std::vector<cc_point<int32_t>>& cells) {
    const size_t count = cells.size();
    for (size_t i = 0; i + 2 < count; ++i) {
        const cc_point<int32_t> b = cells[i + 1];
        const cc_point<int32_t> d1 = minus(b, cells[i]);
        const cc_point<int32_t> d2 = minus(cells[i + 2], b);
        if (d1 == d2) continue;
        // The run of d2 steps from b, and the step after it, which must be a d1 step.
        size_t k = i + 2;
        while (k + 1 < count && minus(cells[k + 1], cells[k]) == d2) ++k;
        if (k + 1 >= count || minus(cells[k + 1], cells[k]) != d1) continue;
        const size_t run = k - (i + 2);
        const cc_point<int32_t> first = plus(b, d1);
        bool open = free_cell(map, first);
        for (size_t m = 1; open && m <= run; ++m)
            open = free_cell(map, plus(first, times(static_cast<int32_t>(m), d2)));
        if (!open) continue;
        cells[i + 2] = first;
        for (size_t m = 1; m <= run; ++m) cells[i + 2 + m] = plus(first, times(static_cast<int32_t>(m), d2));
    }
}

}  // namespace cc_engine
