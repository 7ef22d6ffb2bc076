#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/sim/cc_point.h"
#include "game/sim/cc_unit_info.h"

namespace cc_engine {

class cc_bullet;
class cc_checksum;
class cc_pather;
struct cc_choice_buffers;
class cc_action_pool;
class cc_random;
class cc_unit;
class cc_unit_info_provider;
struct cc_global_buff;
struct cc_map_signals;

// The fine path grid: 88 x 88 cells of 25 world units (88 x 25 = 2200, the world's extent).
constexpr int32_t kFineGridSize = 88;
constexpr int32_t kFineCellSize = 25;
// Summoned units take ids from here downward, so they come before every battle unit.
constexpr int32_t kFirstSummonId = -1000;

// Laid out widest member first, so that a cell takes 16 bytes and the grid fewer cache lines.
struct cc_map_cell {
    // The unit that last blocked the cell; not owned, null when free.
    cc_unit* occupant = nullptr;
    // Sum of the `space` of the attacking units whose crowd cell this is.
    int32_t crowding = 0;
    uint8_t blocked = 0;
};

// The container and stepper inside every world: the units by id, the bullets, the team-wide
// modifiers, the fine path grid with its blocked flags and crowding counts, the tick, the
// random generator and the path finder. It owns its units, its bullets, its global buffs, its
// generator and its path finder; a unit lives from `add_unit` until it is removed (or the map
// goes). Every walk over units is in ascending id order.
class cc_map {
public:
    cc_map(const cc_unit_info_provider* provider, bool battle_active);
    ~cc_map();
    cc_map(const cc_map&) = delete;
    cc_map& operator=(const cc_map&) = delete;

    cc_map_signals& signals() { return *m_signals; }
    const cc_unit_info_provider& provider() const { return *m_provider; }
    // Units run their actions only while it is set.
    bool battle_active() const { return m_battle_active; }
    void set_battle_active(bool active) { m_battle_active = active; }
    int32_t tick() const { return m_tick; }
    void set_tick(int32_t tick) { m_tick = tick; }
    bool repath() const { return m_repath; }
    // Asks the next step to re-path every attacking unit (a blocking unit died).
    void raise_repath() { m_repath = true; }
    cc_random& random() { return *m_random; }
    cc_pather& pather() const { return *m_pather; }
    // The storage of units' choices of targets, reused from one choice to the next.
    cc_choice_buffers& choice_buffers() { return *m_choice_buffers; }
    // Where the units' actions are made, so that their blocks are reused.
    const std::shared_ptr<cc_action_pool>& action_pool() const { return m_action_pool; }

    cc_unit* find_unit(int32_t id) const;
    const std::map<int32_t, std::unique_ptr<cc_unit>>& units() const { return m_units; }
    // The same units in the same ascending id order, as a flat list: cheaper to walk.
    const std::vector<cc_unit*>& units_by_id() const { return m_by_id; }
    // The units of one record `type` 0..6, in order of addition.
    const std::vector<cc_unit*>& kind_units(int32_t kind) const { return m_kind_units[kind]; }
    // The units that can do something, in order of addition; the step updates these.
    const std::vector<cc_unit*>& acting_units() const { return m_acting; }
    const std::vector<std::unique_ptr<cc_bullet>>& bullets() const { return m_bullets; }
    const std::vector<std::shared_ptr<cc_global_buff>>& global_buffs() const { return m_global_buffs; }

    // Takes a unit, registers it and answers it. A unit whose id is already on the map is a
    // programming error of the caller (ids are dealt by the world and the summons): a trap.
    cc_unit* add_unit(std::unique_ptr<cc_unit> unit);
    template <typename Unit>
    Unit* add_unit(std::unique_ptr<Unit> unit) {
        Unit* added = unit.get();
        add_unit(std::unique_ptr<cc_unit>(std::move(unit)));
        return added;
    }
    // Unregisters a unit of this map and hands it back; dropping the answer deletes it.
    std::unique_ptr<cc_unit> remove_unit(cc_unit* unit);
    // Removes and deletes every unit, in id order, each with its unit-removed signal.
    void remove_all_units();
    // The map's part of a tick: bullets, re-pathing, the units' pass, end of tick.
    void step();
    // Deletes all bullets, drops the global buffs and a pending re-path, tick 0, generator back at
    // its seed: a fresh map's state.
    void reset();
    // Creates and registers a bullet from the shooter toward the target; null when the provider
    // holds no record of the bullet type.
    cc_bullet* fire_bullet(cc_unit& shooter, cc_unit& target, int32_t bullet_type, int32_t damage);
    // A new bullet, not yet added: a landed one launched again when the map keeps one, so that a
    // settled battle fires without allocating.
    std::unique_ptr<cc_bullet> make_bullet(int32_t bullet_type, cc_point<int32_t> start, cc_point<int32_t> target_point,
                                           int32_t tracked_id, int32_t owner_id, int32_t speed, int32_t damage,
                                           int32_t blast_radius, int32_t team_filter);
    // Takes a bullet built elsewhere (the line shot's), appends it and announces it.
    cc_bullet* add_bullet(std::unique_ptr<cc_bullet> bullet);
    void add_global_buff(int32_t team, int32_t id);
    // The id of the next summoned unit: -1000, then -1001, and so on.
    int32_t next_summon_id() { return m_next_summon_id--; }

    // The cell at (x, y), or null outside the grid.
    const cc_map_cell* cell_at(cc_point<int32_t> cell) const {
        if (cell.x < 0 || cell.x >= kFineGridSize || cell.y < 0 || cell.y >= kFineGridSize) return nullptr;
        return &m_cells[static_cast<size_t>(cell.x + cell.y * kFineGridSize)];
    }
    void set_cell_blocked(cc_point<int32_t> cell, bool blocked, cc_unit* unit);
    // Adds to a cell's crowding; nothing outside the grid.
    void add_crowding(cc_point<int32_t> cell, int32_t space);

    // Feeds the map's state into a checksum: its units but the neutral ones, the tick, the
    // re-path flag, the generator's last draw, the bullets and the global buffs.
    void checksum(cc_checksum& sum) const;

private:
    bool can_act(const cc_unit& unit) const;
    cc_map_cell* grid_cell(cc_point<int32_t> cell);
    std::vector<cc_unit*>::const_iterator by_id_from(int32_t id) const;

    std::unique_ptr<cc_map_signals> m_signals;
    const cc_unit_info_provider* m_provider;
    bool m_battle_active;
    std::vector<cc_map_cell> m_cells;
    std::map<int32_t, std::unique_ptr<cc_unit>> m_units;
    std::vector<cc_unit*> m_by_id;  // m_units' units, in its order
    // Ids 0 .. kIdSlotLimit - 1 index their units here (null: no such unit), so that the actions'
    // and bullets' look-ups of the ids the world deals take one load; other ids are searched in
    // m_by_id. Grows with the largest such id added.
    static constexpr int32_t kIdSlotLimit = 1 << 16;
    std::vector<cc_unit*> m_id_slots;
    int32_t m_tick = 0;
    bool m_repath = false;
    std::shared_ptr<cc_pather> m_pather;
    std::shared_ptr<cc_random> m_random;
    std::unique_ptr<cc_choice_buffers> m_choice_buffers;
    std::shared_ptr<cc_action_pool> m_action_pool;
    std::array<std::vector<cc_unit*>, kUnitKindCount> m_kind_units;
    std::vector<cc_unit*> m_acting;
    // Bullets in flight at once that a map has room for from the start; more grow the list.
    static constexpr size_t kBulletRoom = 64;
    std::vector<std::unique_ptr<cc_bullet>> m_bullets;
    std::vector<cc_bullet*> m_landed;                         // the bullets landing in this step
    std::vector<std::unique_ptr<cc_bullet>> m_spare_bullets;  // landed ones, to be fired again
    int32_t m_next_summon_id = kFirstSummonId;
    std::vector<std::shared_ptr<cc_global_buff>> m_global_buffs;
};

}  // namespace cc_engine
