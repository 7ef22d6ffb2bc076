#include "game/sim/cc_action_idle.h"

#include <cstddef>

#include "game/sim/cc_action_attack.h"
#include "game/sim/cc_action_die.h"
#include "game/sim/cc_action_move.h"
#include "game/sim/cc_checksum.h"
#include "game/sim/cc_choice_buffers.h"
#include "game/sim/cc_damage.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_pather.h"
#include "game/sim/cc_reserve.h"
#include "game/sim/cc_skill.h"
#include "game/sim/cc_targeting.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"

namespace cc_engine {
namespace {

// Ticks an activated unit waits before its first attack.
constexpr int32_t kActivationTicks = 53;
// Target priority levels run 0..6.
constexpr int32_t kPriorityLevels = kUnitKindCount;

cc_point<int32_t> fine_cell_of(cc_point<int32_t> point) {
    return {point.x / kFineCellSize, point.y / kFineCellSize};
}

// Half the sum of two units' sizes: the distance between their centres when they touch.
int32_t edges(const cc_unit& a, const cc_unit& b) {
    return (a.info().size + b.info().size) / 2;
}

// The reach at which a unit attacks another: its attack range from edge to edge.
int32_t reach(const cc_unit& unit, const cc_unit& target) {
    return add32(unit.attack_range(), edges(unit, target));
}

bool can_fight(const cc_unit& unit) {
    return unit.info().can_attack && unit.attack_range() > 0 && unit.attack_damage() > 0 && unit.hp() > 0;
}

// The valid enemy that blocks the cell of a point, or null.
cc_unit* blocking_enemy(const cc_map& map, const cc_unit& unit, cc_point<int32_t> point) {
    const cc_map_cell* cell = map.cell_at(fine_cell_of(point));
    cc_unit* occupant = cell ? cell->occupant : nullptr;
    return occupant && is_valid_target(unit, *occupant) ? occupant : nullptr;
}

// The first point that crosses a cell blocked by a valid enemy, or -1.
ptrdiff_t first_blocked_point(const cc_map& map, const cc_unit& unit, const std::vector<cc_point<int32_t>>& points) {
    for (size_t i = 0; i < points.size(); ++i)
        if (blocking_enemy(map, unit, points[i])) return static_cast<ptrdiff_t>(i);
    return -1;
}

// The first index before `end` whose point passes the test, or -1.
template <typename Test>
ptrdiff_t first_before(const std::vector<cc_point<int32_t>>& points, ptrdiff_t end, Test test) {
    for (ptrdiff_t i = 0; i < end; ++i)
        if (test(points[static_cast<size_t>(i)])) return i;
    return -1;
}

// Walk `points` (ending beside `target`), then attack it, then decide again. The unit's crowd
// cell moves to where it will stand; the choice is announced when asked.
cc_action_ptr chase_and_attack(cc_action& action, cc_unit& unit, const std::vector<cc_point<int32_t>>& points,
                               cc_unit& target, int32_t stand_off, bool announce) {
    unit.set_crowd_cell(fine_cell_of(points.back()));
    if (announce) unit.fire_target_chosen(&target);
    const std::shared_ptr<cc_action_pool> pool = unit.action_pool();
    return cc_action::then(make_chase_move(points, target.id(), target.position(), stand_off, pool),
                           make_attack(target.id(), action.self(), pool));
}

cc_action_ptr approach_standing(cc_action& action, cc_unit& unit, const std::vector<cc_unit*>& candidates) {
    for (cc_unit* candidate : candidates) {
        if (!in_attack_range(unit, *candidate, unit.position())) continue;
        unit.fire_target_chosen(candidate);
        if (!check_activation(unit)) return action.self();
        return make_attack(candidate->id(), action.self(), unit.action_pool());
    }
    return action.self();
}

cc_action_ptr approach_walking(cc_action& action, cc_unit& unit, const std::vector<cc_unit*>& candidates) {
    cc_map& map = *unit.map();
    cc_choice_buffers& buffers = map.choice_buffers();
    cc_path_request& request = buffers.request;
    request.start_x = unit.cell().x;
    request.start_y = unit.cell().y;
    request.goals.clear();
    // Room for a goal per unit and a point per cell of the longest path, so that a choice with
    // more goals or a longer path than any before allocates nothing.
    reserve_growing(request.goals, map.units().size());
    for (cc_unit* candidate : candidates)
        request.goals.push_back(
            {candidate->cell().x, candidate->cell().y, static_cast<float>(reach(unit, *candidate)), candidate});
    cc_path_result& result = buffers.result;
    map.pather().find_path_to_any(request, result);
    // A reached goal always comes with at least the start cell.
    if (!result.goal || result.path.empty()) return action.self();

    cc_unit* target = result.goal->target;
    if (in_attack_range(unit, *target, unit.position())) {
        unit.fire_target_chosen(target);
        return make_attack(target->id(), action.self(), unit.action_pool());
    }
    smooth_path(map, result.path);
    std::vector<cc_point<int32_t>>& points = buffers.points;
    points.clear();
    points.reserve(result.path.capacity());
    const cc_point<int32_t> start = unit.cell();
    const cc_point<int32_t> at = unit.position();
    for (const cc_point<int32_t>& cell : result.path)
        points.push_back({add32(mul32(sub32(cell.x, start.x), kFineCellSize), at.x),
                          add32(mul32(sub32(cell.y, start.y), kFineCellSize), at.y)});
    int32_t stand_off = static_cast<int32_t>(result.goal->range);

    // An enemy building in the way is attacked first, from the first point that reaches it.
    const ptrdiff_t blocked = first_blocked_point(map, unit, points);
    if (blocked >= 0) {
        target = blocking_enemy(map, unit, points[static_cast<size_t>(blocked)]);
        stand_off = reach(unit, *target);
        ptrdiff_t stop =
            first_before(points, blocked, [&](cc_point<int32_t> p) { return in_attack_range(unit, *target, p); });
        if (stop < 0)
            stop = first_before(points, blocked,
                                [&](cc_point<int32_t> p) { return in_attack_range_loose(unit, *target, p); });
        if (stop < 0) stop = blocked;
        points.resize(static_cast<size_t>(stop) + 1);
    }
    return chase_and_attack(action, unit, points, *target, stand_off, true);
}

// The candidates the general decision tries for one kind or for the fallback: with no minimum
// range every valid one (nearest first), else the first in reach alone. `decided` tells whether
// the answer stands or the decision goes on with the next kind.
cc_action_ptr try_candidates(cc_action& action, cc_unit& unit, const std::vector<cc_unit*>& sorted, bool& decided) {
    decided = false;
    std::vector<cc_unit*>& valid = unit.map()->choice_buffers().valid;
    valid.clear();
    if (unit.info().attack_range_min < 1) {
        for (cc_unit* candidate : sorted)
            if (is_valid_target(unit, *candidate)) valid.push_back(candidate);
        if (valid.empty()) return nullptr;
        cc_action_ptr next = approach(action, unit, valid);
        decided = next.get() != &action;
        return next;
    }
    for (cc_unit* candidate : sorted) {
        if (!in_attack_range(unit, *candidate, unit.position())) continue;
        decided = true;
        valid.push_back(candidate);
        return approach(action, unit, valid);
    }
    return nullptr;
}

cc_action_ptr general_decision(cc_action& action, cc_unit& unit) {
    const std::shared_ptr<cc_skill>& skill = unit.skill();
    if (skill && unit.mp() >= unit.mp_max()) {
        if (const cc_skill_info* info = ensure_skill_info(unit)) {
            if (skill->needs_target()) {
                if (cc_unit* target = skill->find_target(unit, *info, nullptr)) {
                    // The unit fights that unit first; one that cannot attack casts on it at once.
                    unit.set_strike_back_target(target->id());
                    if (can_use_skill(unit, target) && !can_fight(unit))
                        return make_attack(target->id(), action.self());
                }
            } else if (can_use_skill(unit, nullptr)) {
                return make_attack(-1, action.self());
            }
        }
    }
    if (can_fight(unit)) return choose_target(action, unit);
    return action.self();
}

// The wall breaker goes for the first wall that blocks its path to an enemy, nearest enemy
// first; with no wall in any way it walks to the nearest wall; with no wall at all it decides
// as any unit.
cc_action_ptr wall_breaker_decision(cc_action& action, cc_unit& unit) {
    cc_map& map = *unit.map();
    cc_choice_buffers& buffers = map.choice_buffers();
    const int32_t mask = enemy_mask(unit);
    enemies_near(map, unit.position(), mask, buffers.candidates, buffers.keys);
    for (cc_unit* enemy : buffers.candidates) {
        // Most enemies are in the open: a path sure to be clear needs no search to say so.
        if (path_points_avoid_blocked(map, unit.position(), enemy->position(), reach(unit, *enemy))) continue;
        std::vector<cc_point<int32_t>>& points = buffers.points;
        points.clear();
        find_path_points(map, unit.position(), enemy->position(), reach(unit, *enemy), points);
        const ptrdiff_t blocked = first_blocked_point(map, unit, points);
        if (blocked < 0) continue;
        cc_unit& wall = *blocking_enemy(map, unit, points[static_cast<size_t>(blocked)]);
        const int32_t stand_off = reach(unit, wall);
        const int32_t stand_off2 = mul32(stand_off, stand_off);
        ptrdiff_t stop = first_before(points, blocked, [&](cc_point<int32_t> p) {
            return dist2(wall.position().x, wall.position().y, p.x, p.y) <= stand_off2;
        });
        if (stop < 0) stop = blocked;
        points.resize(static_cast<size_t>(stop) + 1);
        return chase_and_attack(action, unit, points, wall, stand_off, false);
    }
    cc_unit* wall = nearest_of_kind(map, unit.position(), kUnitKindWall, mask);
    if (!wall) return general_decision(action, unit);
    unit.fire_target_chosen(wall);
    return cc_action::then(make_planned_move(wall->position(), reach(unit, *wall)),
                           make_attack(wall->id(), action.self()));
}

}  // namespace

cc_action_ptr cc_action_idle::update(cc_unit& unit) {
    if (unit.hp() < 1) return then(make_action<cc_action_die>(), self());
    if (!unit.think_due()) return self();
    if (unit.info().type == kUnitKindTroop && unit.info().type_ex == kTroopWallBreaker)
        return wall_breaker_decision(*this, unit);
    return general_decision(*this, unit);
}

void cc_action_idle::checksum(cc_checksum& sum) const {
    cc_action::checksum(sum);
    feed_i32(sum, kChecksumTag);
}

cc_action_ptr make_idle_action(const std::shared_ptr<cc_action_pool>& pool) {
    return make_pooled<cc_action_idle>(pool);
}

cc_action_ptr choose_target(cc_action& action, cc_unit& unit) {
    cc_map& map = *unit.map();
    cc_choice_buffers& buffers = map.choice_buffers();
    cc_unit* struck_by = map.find_unit(unit.strike_back_target());
    if (struck_by && is_valid_target(unit, *struck_by)) {
        buffers.candidates.assign(1, struck_by);
        cc_action_ptr next = approach(action, unit, buffers.candidates);
        if (next.get() != &action) return next;
    }
    unit.set_strike_back_target(-1);
    const int32_t mask = enemy_mask(unit);
    bool decided = false;
    for (int32_t level = 0; level < kPriorityLevels; ++level) {
        for (int32_t kind = 0; kind < kUnitKindCount; ++kind) {
            if (unit.info().target_priority[kind] != level) continue;
            units_of_kind(map, unit.position(), kind, mask, buffers.candidates, buffers.keys);
            cc_action_ptr next = try_candidates(action, unit, buffers.candidates, decided);
            if (decided) return next;
        }
    }
    enemies_near(map, unit.position(), mask, buffers.candidates, buffers.keys);
    cc_action_ptr next = try_candidates(action, unit, buffers.candidates, decided);
    if (decided) return next;
    return action.self();
}

cc_action_ptr approach(cc_action& action, cc_unit& unit, const std::vector<cc_unit*>& candidates) {
    if (unit.move_speed() < 1 || unit.hp() <= 0) return approach_standing(action, unit, candidates);
    return approach_walking(action, unit, candidates);
}

bool check_activation(cc_unit& unit) {
    if (!unit.active()) {
        unit.set_active(true);
        unit.set_activation_tick(add32(unit.map_tick(), kActivationTicks));
        unit.set_anim(kAnimActivate);
        return false;
    }
    return unit.map_tick() >= unit.activation_tick();
}

}  // namespace cc_engine
