/*
 * Runs a unit's tick and applies the changes to its state. An update expires buffs, then, on a map
 * in battle, runs the held action, which returns the action to hold next. The attribute and pose
 * setters ignore an unchanged value, and otherwise store the new one before firing a signal, so
 * listeners read the new state. The fine cell follows each step, while the crowd cell has a setter
 * of its own that keeps the map's crowding in balance. Damage passes through the buffs before it
 * reaches the hp, and death frees the footprint.
 */
#include "game/sim/cc_unit.h"

#include <algorithm>

#include "game/sim/cc_action.h"
#include "game/sim/cc_action_idle.h"
#include "game/sim/cc_buff.h"
#include "game/sim/cc_checksum.h"
#include "game/sim/cc_directions.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_random.h"
#include "game/sim/cc_skill.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"

namespace cc_engine {
namespace {

// Think delays: (draw mod 500 + 200) / 30, so 6 to 23 ticks.
constexpr uint32_t kThinkSpread = 500;
constexpr uint32_t kThinkBase = 200;
constexpr uint32_t kThinkDivisor = 30;
// Facing steps a unit turns per call while aiming at a target.
constexpr int32_t kAimTurnStep = 2;
constexpr int32_t kFacingMask = 255;

bool in_fine_grid(cc_point<int32_t> cell) {
    return cell.x >= 0 && cell.x < kFineGridSize && cell.y >= 0 && cell.y < kFineGridSize;
}

// The division truncates toward zero, so coordinates from -24 to -1 land in cell 0 and -25 is the
// first to give -1.
cc_point<int32_t> unit_fine_cell_of(cc_point<int32_t> point) {
    return {point.x / kFineCellSize, point.y / kFineCellSize};
}

// First index i of [lo, 87] whose cell span [25 i, 25 i + 25] reaches `from`, and the last
// whose span starts at or before `to`: the rows or columns a box [from, to] overlaps.
void overlapped_cells(int32_t from, int32_t to, int32_t& first, int32_t& last) {
    // Rounds up after taking one cell off, and a cell that only touches `from` counts. From 50
    // gives (25 + 24) / 25 = 1, whose span 25 to 50 ends there; from 60 gives 2.
    const int32_t reach = from - kFineCellSize;
    first = reach <= 0 ? 0 : (reach + kFineCellSize - 1) / kFineCellSize;
    // A negative `to` needs its own case, because -10 / 25 would truncate to 0; -1 leaves the
    // caller's loop empty.
    last = to < 0 ? -1 : std::min(kFineGridSize - 1, to / kFineCellSize);
}

}  // namespace

// The live attributes start as copies, so later changes to them leave the shared record alone.
// `info` must not be null and must outlive the unit, which keeps the pointer.
cc_unit::cc_unit(int32_t id, int32_t team, const cc_unit_info* info)
    : m_id(id),
      m_team(team),
      m_info(info),
      m_info_bytes(unit_info_checksum_bytes(*info)),
      m_hp(info->hp_max),
      m_hp_max(info->hp_max),
      m_mp(info->mp_init),
      m_mp_max(info->mp_max),
      m_mp_regain(info->mp_regain),
      m_attack_damage(info->attack_damage),
      m_attack_interval(info->attack_interval),
      m_attack_range(info->attack_range),
      m_move_speed(info->move_speed),
      m_skill(make_skill(info->skill_type)),
      m_active(!info->need_active) {}

// Defined here because the header only declares cc_unit_signals, and destroying the unique_ptr
// needs the full type.
cc_unit::~cc_unit() = default;

cc_unit_signals& cc_unit::signals() {
    if (!m_signals) m_signals = std::make_unique<cc_unit_signals>();
    return *m_signals;
}

int32_t cc_unit::map_tick() const {
    return m_map ? m_map->tick() : 0;
}

std::shared_ptr<cc_action_pool> cc_unit::action_pool() const {
    return m_map ? m_map->action_pool() : nullptr;
}

void cc_unit::update() {
    // Most units carry no buff: the walk over them is skipped without a call.
    if (!m_buffs.empty()) expire_buffs();
    // The buffs have ticked by now, so their time also runs outside battle and while the unit is
    // under work; only the action waits.
    if (!m_map || !m_map->battle_active() || m_under_work) return;
    if (m_action) {
        // Held here: the running action may drop itself from the unit while it runs.
        const cc_action_ptr running = m_action;
        // The returned action is stored last, over any action set on the unit during the call.
        m_action = running->update(*this);
    } else {
        // The new default action first runs on the next tick.
        m_action = make_idle_action(m_map->action_pool());
    }
}

// A timer of 6 gives six calls that return false and a seventh that returns true. The timer starts
// at 0, so a new unit's first call is true unless the timer was set. The unit needs a map when the
// timer runs out. The generator belongs to the map, so extra calls shift the draws of other units
// too.
bool cc_unit::think_due() {
    if (m_think_timer > 0) {
        --m_think_timer;
        return false;
    }
    m_think_timer = think_delay(m_map->random().next());
    return true;
}

int32_t cc_unit::think_delay(uint32_t draw) {
    // A draw of 1234 leaves 234, plus 200 is 434, and 434 / 30 gives 14 ticks.
    return static_cast<int32_t>((draw % kThinkSpread + kThinkBase) / kThinkDivisor);
}

int32_t cc_unit::direction_of(cc_point<int32_t> vector, int32_t facing) {
    if (vector.x == 0 && vector.y == 0) return facing;
    int32_t best = -1;
    int32_t best_index = 0;
    // The largest dot product marks the closest direction, and the strict comparison gives a tie
    // to the lower index. Index 5 becomes facing 40.
    for (int32_t i = 0; i < kDirectionCount; ++i) {
        const int32_t d = add32(mul32(vector.x, kDirections[i].x), mul32(vector.y, kDirections[i].y));
        if (d > best) {
            best = d;
            best_index = i;
        }
    }
    return best_index * 8;
}

// Leaves the crowd cell where it is; set_position moves that as well.
void cc_unit::step_to(cc_point<int32_t> point) {
    if (point == m_position) return;
    m_position = point;
    m_cell = unit_fine_cell_of(point);
    if (m_signals) m_signals->position_changed(map_tick());
}

void cc_unit::set_position(cc_point<int32_t> point) {
    step_to(point);
    // Runs even when the point is unchanged, which brings back a crowd cell that was set
    // elsewhere.
    if (m_map) set_crowd_cell(m_cell);
}

void cc_unit::set_crowd_cell(cc_point<int32_t> cell) {
    // A cell off the grid is ignored, so the crowd cell stays at the last one accepted.
    if (cell == m_crowd_cell || !in_fine_grid(cell)) return;
    if (m_team != kTeamAttacker || !m_map) {
        m_crowd_cell = cell;
        return;
    }
    // Only attackers on a map count as crowding. The same `space` leaves the old cell and enters
    // the new one, so the total stays constant; the subtraction must come before m_crowd_cell is
    // overwritten.
    m_map->add_crowding(m_crowd_cell, -m_info->space);
    m_crowd_cell = cell;
    m_map->add_crowding(m_crowd_cell, m_info->space);
}

void cc_unit::set_facing(int32_t facing) {
    if (facing == m_facing) return;
    m_facing = facing;
    if (m_signals) m_signals->facing_changed(map_tick());
}

void cc_unit::set_anim(int32_t anim) {
    if (anim == m_anim) return;
    m_anim = anim;
    fire_anim_changed();
}

void cc_unit::set_visible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    if (m_signals) m_signals->visible_changed(map_tick());
}

int32_t cc_unit::direction_to(cc_point<int32_t> point) {
    const cc_point<int32_t> vector{sub32(point.x, m_position.x), sub32(point.y, m_position.y)};
    // The zero vector keeps the facing, whatever was asked before.
    if (vector.x == 0 && vector.y == 0) return m_facing;
    // The facing matters to direction_of only for a zero vector, which has already returned, so
    // the kept answer stays right while the unit turns.
    if (vector != m_aim_vector) {
        m_aim_vector = vector;
        m_aim_direction = direction_of(vector, m_facing);
    }
    return m_aim_direction;
}

void cc_unit::face_point(cc_point<int32_t> point) {
    set_facing(direction_to(point));
}

void cc_unit::face_towards(const cc_unit* target) {
    if (!target) return;
    const int32_t d = direction_to(target->position());
    // The mask wraps both differences into 0 to 255. Facing 250 with the target at 8 gives up 14
    // and down 242, so the unit turns up to 252, across zero rather than the long way back.
    const int32_t up = sub32(d, m_facing) & kFacingMask;
    const int32_t down = sub32(m_facing, d) & kFacingMask;
    int32_t facing = d;
    // Within one step of the target the facing snaps to it; a turn of 2 would overshoot and swing
    // back and forth.
    if (std::min(up, down) > 1) {
        // A half turn (up = down) goes the negative way.
        facing = (up < down ? add32(m_facing, kAimTurnStep) : sub32(m_facing, kAimTurnStep)) & kFacingMask;
    }
    set_facing(facing);
    set_anim(kAnimAim);
}

cc_point<int32_t> cc_unit::facing_vector() const {
    return facing_direction(m_facing);
}

void cc_unit::take_damage(int32_t amount, cc_unit* attacker) {
    for (size_t i = 0; i < m_buffs.size(); ++i) m_buffs[i]->modify_incoming_damage(*this, attacker, amount);
    // Caps a heal. With 90 of 100 hp, an amount of -30 becomes -10. A unit already above its
    // maximum gets 0, so a heal never lowers it.
    if (amount < 0 && m_hp_max < sub32(m_hp, amount)) {
        const int32_t room = sub32(m_hp, m_hp_max);
        amount = room < 0 ? room : 0;
    }
    if (amount != 0) set_hp(sub32(m_hp, amount));
    // Only the first hero is remembered: while m_strike_back_target holds an id, later hits
    // neither replace it nor drop the action.
    if (attacker && attacker->info().type == kUnitKindHero && m_info->strike_back && m_strike_back_target == -1) {
        m_strike_back_target = attacker->id();
        m_action = nullptr;  // re-decides on its next update, against the hero first
    }
    // Damage has no floor, so hp can be negative here. The cells are freed before the repath is
    // raised, and a further hit on a dead unit finds nothing left to free.
    if (m_hp < 1) {
        unblock_footprint();
        if (m_info->block_map && m_map) m_map->raise_repath();
    }
}

// Keeps at most one buff of a type. The old one is detached before the new one attaches, so
// undoing its effect cannot disturb the new effect. `buff` must not be null.
void cc_unit::add_buff(std::shared_ptr<cc_buff> buff) {
    const int32_t type = buff->type_id();
    for (size_t i = 0; i < m_buffs.size();) {
        if (m_buffs[i]->type_id() != type) {
            ++i;
            continue;
        }
        // This reference keeps the buff alive once the list lets go of it. After the erase the
        // next buff sits at index i, so i does not advance.
        const std::shared_ptr<cc_buff> replaced = m_buffs[i];
        m_buffs.erase(m_buffs.begin() + static_cast<std::ptrdiff_t>(i));
        replaced->on_detach(*this);
    }
    buff->on_attach(*this);
    m_buffs.push_back(std::move(buff));
}

void cc_unit::expire_buffs() {
    for (size_t i = 0; i < m_buffs.size();) {
        // A true result means the buff has run out. The one that slides into its place is still
        // ticked in this pass.
        if (!m_buffs[i]->tick(*this)) {
            ++i;
            continue;
        }
        const std::shared_ptr<cc_buff> expired = m_buffs[i];
        m_buffs.erase(m_buffs.begin() + static_cast<std::ptrdiff_t>(i));
        expired->on_detach(*this);
    }
}

// A cell belongs to the footprint when at least two of its corners lie within half the size. Size
// 50 at (50, 50) has radius 25: cell (1, 1) has three corners inside and counts, cell (0, 1) has
// only (25, 50) and does not, and the result is the four cells around the point.
template <typename Visit>
void cc_unit::for_each_footprint_cell(Visit visit) const {
    visit(m_cell);
    const int32_t r = m_info->size / 2;
    const int32_t r2 = mul32(r, r);
    const int32_t x = m_position.x;
    const int32_t y = m_position.y;
    int32_t first_row, last_row, first_column, last_column;
    overlapped_cells(sub32(y, r), add32(y, r), first_row, last_row);
    overlapped_cells(sub32(x, r), add32(x, r), first_column, last_column);
    for (int32_t i = first_row; i <= last_row; ++i) {
        for (int32_t j = first_column; j <= last_column; ++j) {
            const int32_t left = j * kFineCellSize;
            const int32_t top = i * kFineCellSize;
            int32_t corners = 0;
            for (int32_t cx : {left, left + kFineCellSize})
                for (int32_t cy : {top, top + kFineCellSize})
                    if (dist2(cx, cy, x, y) <= r2) ++corners;
            const cc_point<int32_t> cell{j, i};
            // The unit's own cell was visited first, whatever its corners, and must not be visited
            // twice.
            if (corners >= 2 && cell != m_cell) visit(cell);
        }
    }
}

std::vector<cc_point<int32_t>> cc_unit::footprint_cells() const {
    std::vector<cc_point<int32_t>> cells;
    for_each_footprint_cell([&cells](cc_point<int32_t> cell) { cells.push_back(cell); });
    return cells;
}

void cc_unit::block_footprint() {
    if (!m_info->block_map || m_blocking || !m_map) return;
    m_blocking = true;
    for_each_footprint_cell([this](cc_point<int32_t> cell) { m_map->set_cell_blocked(cell, true, this); });
}

void cc_unit::unblock_footprint() {
    if (!m_blocking) return;
    m_blocking = false;
    if (!m_map) return;
    // The cells are worked out again from the current position, so they match the blocked ones
    // only if the unit has not moved in between.
    for_each_footprint_cell([this](cc_point<int32_t> cell) { m_map->set_cell_blocked(cell, false, this); });
}

void cc_unit::mark_repath() {
    // The actions stay in place and only get the flag; acting on it is left to them.
    for (cc_action* action = m_action.get(); action; action = action->continuation().get()) action->set_cancelled(true);
    set_crowd_cell(unit_fine_cell_of(m_position));
}

void cc_unit::set_action(cc_action_ptr action) {
    m_action = std::move(action);
}

// The order of the writes is part of the result, so moving, adding or dropping one changes the sum
// of every unit. Fields such as m_visible and m_strike_back_target are not fed.
void cc_unit::checksum(cc_checksum& sum) const {
    sum.process_bytes(m_info_bytes.data(), kUnitInfoChecksumBytes);
    cc_checksum_writer out(sum);
    out.i32(m_team);
    out.i32(m_position.x);
    out.i32(m_position.y);
    out.i32(m_facing);
    out.i32(m_anim);
    if (m_action) m_action->checksum(out.nested());
    out.boolean(m_blocking);
    out.i32(m_think_timer);
    out.i32(m_reserved);
    out.i32(m_hp);
    out.i32(m_hp_max);
    out.i32(m_mp);
    out.i32(m_mp_max);
    out.i32(m_mp_regain);
    out.i32(m_attack_damage);
    out.i32(m_attack_interval);
    out.i32(m_attack_range);
    out.i32(m_move_speed);
    // List order counts too: adding a buff of a type already present moves that type to the end.
    for (const std::shared_ptr<cc_buff>& buff : m_buffs) buff->checksum(out.nested());
    out.i32(m_crowd_cell.x);
    out.i32(m_crowd_cell.y);
    out.boolean(m_active);
    out.i32(m_activation_tick);
}

namespace {

// Serves the nine attribute setters, with `signal` naming the member to fire. `signals` may be
// null, and the value is still stored.
void change_attribute(cc_unit_signals* signals, int32_t& field, int32_t value,
                      cc_unit_signals::attribute_signal cc_unit_signals::*signal) {
    if (value == field) return;
    const int32_t old = field;
    field = value;
    if (signals) (signals->*signal)(old, value);
}

}  // namespace

void cc_unit::set_hp(int32_t value) {
    // Neither limits the value to the maximum nor handles death; take_damage does both around its
    // call.
    change_attribute(m_signals.get(), m_hp, value, &cc_unit_signals::hp_changed);
}
void cc_unit::set_hp_max(int32_t value) {
    // The current hp is left alone, so lowering the maximum can leave it above.
    change_attribute(m_signals.get(), m_hp_max, value, &cc_unit_signals::hp_max_changed);
}
void cc_unit::set_mp(int32_t value) {
    change_attribute(m_signals.get(), m_mp, value, &cc_unit_signals::mp_changed);
}
void cc_unit::set_mp_max(int32_t value) {
    change_attribute(m_signals.get(), m_mp_max, value, &cc_unit_signals::mp_max_changed);
}
void cc_unit::set_mp_regain(int32_t value) {
    change_attribute(m_signals.get(), m_mp_regain, value, &cc_unit_signals::mp_regain_changed);
}
void cc_unit::set_attack_damage(int32_t value) {
    change_attribute(m_signals.get(), m_attack_damage, value, &cc_unit_signals::attack_damage_changed);
}
void cc_unit::set_attack_interval(int32_t value) {
    change_attribute(m_signals.get(), m_attack_interval, value, &cc_unit_signals::attack_interval_changed);
}
void cc_unit::set_attack_range(int32_t value) {
    change_attribute(m_signals.get(), m_attack_range, value, &cc_unit_signals::attack_range_changed);
}
void cc_unit::set_move_speed(int32_t value) {
    change_attribute(m_signals.get(), m_move_speed, value, &cc_unit_signals::move_speed_changed);
}

void cc_unit::set_state_flag(uint8_t value) {
    if (m_state_flag == value) return;
    m_state_flag = value;
    // The mark has no signal of its own, so a listener to anim_changed cannot assume that the
    // animation differs.
    fire_anim_changed();
}

void cc_unit::fire_anim_changed() {
    // Fires without comparing anything; the check for a real change lies with the callers here.
    if (m_signals) m_signals->anim_changed(map_tick());
}
void cc_unit::fire_skill_hit(int32_t skill_kind) {
    // As with the other announcements, nothing is stored: an event fired before signals() was
    // first called is lost.
    if (m_signals) m_signals->skill_hit(map_tick(), skill_kind);
}
void cc_unit::fire_effect_event(int32_t effect, int32_t phase) {
    if (m_signals) m_signals->effect_event(map_tick(), effect, phase);
}
void cc_unit::fire_self_destructed() {
    if (m_signals) m_signals->self_destructed(map_tick());
}
void cc_unit::fire_skill_targets(int32_t skill_kind, const std::vector<cc_unit*>& units) {
    if (m_signals) m_signals->skill_targets(map_tick(), skill_kind, units);
}
void cc_unit::fire_unit_hit(cc_unit* target) {
    if (m_signals) m_signals->unit_hit(map_tick(), target);
}
void cc_unit::fire_target_chosen(cc_unit* target) {
    if (m_signals) m_signals->target_chosen(map_tick(), target);
}

}  // namespace cc_engine
