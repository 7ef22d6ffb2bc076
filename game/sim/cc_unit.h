#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/sim/cc_action.h"
#include "game/sim/cc_point.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_kinds.h"

namespace cc_engine {

class cc_buff;
class cc_checksum;
class cc_map;
class cc_action_pool;
class cc_skill;
struct cc_skill_info;
struct cc_unit_info;
struct cc_unit_signals;

// The animation code the simulation sets on a unit and the views draw.
enum EUnitAnimType : int32_t {
    kAnimStand = 0,
    kAnimWalk = 1,
    kAnimAttack = 2,
    kAnimCast = 4,
    // The work poses of a village worker, by job: 0 shows 5 or 6, 1 shows 7, 2 shows 9 or 10,
    // 3 shows 11 or 12.
    kAnimWorkJob0A = 5,
    kAnimWorkJob0B = 6,
    kAnimWorkJob1 = 7,
    kAnimWorkJob2A = 9,
    kAnimWorkJob2B = 10,
    kAnimWorkJob3A = 11,
    kAnimWorkJob3B = 12,
    kAnimAim = 14,
    kAnimActivate = 15,
};

// Teams of the simulation. Neutral units are never targets, never in the checksum.
constexpr int32_t kTeamAttacker = 1;
constexpr int32_t kTeamDefender = 2;
constexpr int32_t kTeamNeutral = 4;

// Every object the simulation moves, hurts or destroys. A unit holds its live attributes, its
// place and facing, its running action, its buffs and its skill, and announces every visible
// change through its signals. It owns its buffs, its skill and (shared with the action chain)
// its action; it does not own its record, its skill record or its map. The battle world creates
// and deletes units; the map registers them and updates the acting ones once per tick.
class cc_unit {
public:
    cc_unit(int32_t id, int32_t team, const cc_unit_info* info);
    virtual ~cc_unit();
    cc_unit(const cc_unit&) = delete;
    cc_unit& operator=(const cc_unit&) = delete;

    // One tick of the unit.
    virtual void update();
    // Whether the unit makes a targeting decision this tick; counts the think timer down and,
    // at 0, draws the next delay from the map's generator.
    virtual bool think_due();

    // The think timer that follows a generator draw: 6 to 23 ticks.
    static int32_t think_delay(uint32_t draw);
    // The facing 0..255 (a multiple of 8) whose direction lies closest to `vector`; `facing`
    // when the vector is zero.
    static int32_t direction_of(cc_point<int32_t> vector, int32_t facing);

    // The unit's signals, made on first use: a unit nobody listens to fires nothing.
    cc_unit_signals& signals();
    // The tick of the unit's map, 0 on no map; every tick-carrying signal passes it.
    int32_t map_tick() const;

    void step_to(cc_point<int32_t> point);
    void set_position(cc_point<int32_t> point);
    void set_crowd_cell(cc_point<int32_t> cell);
    void set_facing(int32_t facing);
    void set_anim(int32_t anim);
    void set_visible(bool visible);
    void face_point(cc_point<int32_t> point);
    // Turns at most 2 facing steps toward the unit and takes the aiming animation.
    void face_towards(const cc_unit* target);
    cc_point<int32_t> facing_vector() const;
    // Negative amounts heal, at most up to `hp_max`.
    void take_damage(int32_t amount, cc_unit* attacker);
    void add_buff(std::shared_ptr<cc_buff> buff);
    void expire_buffs();
    // The fine cells a circular footprint of the record's `size` covers: the unit's own cell
    // first, then row by row.
    std::vector<cc_point<int32_t>> footprint_cells() const;
    void block_footprint();
    void unblock_footprint();
    // Flags the whole action chain for re-pathing and puts the crowd cell back at the unit's cell.
    void mark_repath();
    void checksum(cc_checksum& sum) const;

    // Announcements that other parts of the simulation make about this unit.
    void fire_anim_changed();
    void fire_skill_hit(int32_t skill_kind);
    void fire_effect_event(int32_t effect, int32_t phase);
    void fire_self_destructed();
    void fire_skill_targets(int32_t skill_kind, const std::vector<cc_unit*>& units);
    void fire_unit_hit(cc_unit* target);
    void fire_target_chosen(cc_unit* target);

    int32_t id() const { return m_id; }
    int32_t team() const { return m_team; }
    const cc_unit_info& info() const { return *m_info; }
    cc_point<int32_t> position() const { return m_position; }
    cc_point<int32_t> cell() const { return m_cell; }
    int32_t facing() const { return m_facing; }
    int32_t anim() const { return m_anim; }
    cc_map* map() const { return m_map; }
    // The pool of its map's actions, null without a map.
    std::shared_ptr<cc_action_pool> action_pool() const;
    void set_map(cc_map* map) { m_map = map; }
    const cc_action_ptr& action() const { return m_action; }
    void set_action(cc_action_ptr action);
    bool blocking() const { return m_blocking; }
    int32_t think_timer() const { return m_think_timer; }
    void set_think_timer(int32_t ticks) { m_think_timer = ticks; }

    int32_t hp() const { return m_hp; }
    int32_t hp_max() const { return m_hp_max; }
    int32_t mp() const { return m_mp; }
    int32_t mp_max() const { return m_mp_max; }
    int32_t mp_regain() const { return m_mp_regain; }
    int32_t attack_damage() const { return m_attack_damage; }
    int32_t attack_interval() const { return m_attack_interval; }
    int32_t attack_range() const { return m_attack_range; }
    int32_t move_speed() const { return m_move_speed; }
    // Each setter fires the attribute's signal (old, new) when the value changes.
    void set_hp(int32_t value);
    void set_hp_max(int32_t value);
    void set_mp(int32_t value);
    void set_mp_max(int32_t value);
    void set_mp_regain(int32_t value);
    void set_attack_damage(int32_t value);
    void set_attack_interval(int32_t value);
    void set_attack_range(int32_t value);
    void set_move_speed(int32_t value);

    const std::vector<std::shared_ptr<cc_buff>>& buffs() const { return m_buffs; }
    const std::shared_ptr<cc_skill>& skill() const { return m_skill; }
    const cc_skill_info* skill_info() const { return m_skill_info; }
    void set_skill_info(const cc_skill_info* info) { m_skill_info = info; }
    cc_point<int32_t> crowd_cell() const { return m_crowd_cell; }
    bool wall_join_y() const { return m_wall_join_y; }
    bool wall_join_x() const { return m_wall_join_x; }
    void set_wall_join_y(bool join) { m_wall_join_y = join; }
    void set_wall_join_x(bool join) { m_wall_join_x = join; }
    bool under_work() const { return m_under_work; }
    void set_under_work(bool under_work) { m_under_work = under_work; }
    bool visible() const { return m_visible; }
    int32_t strike_back_target() const { return m_strike_back_target; }
    void set_strike_back_target(int32_t id) { m_strike_back_target = id; }
    bool active() const { return m_active; }
    void set_active(bool active) { m_active = active; }
    int32_t activation_tick() const { return m_activation_tick; }
    void set_activation_tick(int32_t tick) { m_activation_tick = tick; }
    // A mark the village sets on a unit (kept out of the checksum); a change redraws the unit.
    uint8_t state_flag() const { return m_state_flag; }
    void set_state_flag(uint8_t value);

private:
    // The map places the crowd cell when it adopts a unit, outside the rules of set_crowd_cell.
    friend class cc_map;

    // Calls `visit` with each cell of the footprint in the order of footprint_cells, without
    // building the list: a unit blocks and frees its cells as it lands and dies.
    template <typename Visit>
    void for_each_footprint_cell(Visit visit) const;
    // direction_of the vector from the unit to a point, the facing for the point it stands on;
    // the last answer is kept while the vector stays.
    int32_t direction_to(cc_point<int32_t> point);

    std::unique_ptr<cc_unit_signals> m_signals;
    int32_t m_id;
    int32_t m_team;
    const cc_unit_info* m_info;
    // The record's checksum bytes, taken once: a record never changes under its units.
    cc_unit_info_bytes m_info_bytes;
    cc_point<int32_t> m_position;
    cc_point<int32_t> m_cell;
    int32_t m_facing = 0;
    // The last vector direction_to answered for and its direction: an aiming unit asks for the
    // same one tick after tick. The zero vector is never kept.
    cc_point<int32_t> m_aim_vector{0, 0};
    int32_t m_aim_direction = 0;
    int32_t m_anim = kAnimStand;
    cc_map* m_map = nullptr;
    cc_action_ptr m_action;
    bool m_blocking = false;
    int32_t m_think_timer = 0;
    // Always 0; the checksum feeds it as four zero bytes.
    int32_t m_reserved = 0;
    int32_t m_hp;
    int32_t m_hp_max;
    int32_t m_mp;
    int32_t m_mp_max;
    int32_t m_mp_regain;
    int32_t m_attack_damage;
    int32_t m_attack_interval;
    int32_t m_attack_range;
    int32_t m_move_speed;
    std::vector<std::shared_ptr<cc_buff>> m_buffs;
    std::shared_ptr<cc_skill> m_skill;
    const cc_skill_info* m_skill_info = nullptr;
    cc_point<int32_t> m_crowd_cell;
    bool m_wall_join_y = false;
    bool m_wall_join_x = false;
    bool m_under_work = false;
    bool m_visible = true;
    int32_t m_strike_back_target = -1;
    bool m_active;
    int32_t m_activation_tick = 0;
    uint8_t m_state_flag = 0;
};

}  // namespace cc_engine
