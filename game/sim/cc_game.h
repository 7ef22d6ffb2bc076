#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "game/sim/cc_farmer.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_point.h"

namespace cc_engine {

class cc_hero;
class cc_random_move_unit;
class cc_soldier;
class cc_unit;
class cc_unit_info_provider;
class cc_worker;

// World points lie in 0..2199 on both axes.
constexpr int32_t kWorldSize = 2200;
// The building grid: 44 x 44 cells of 50 world units.
constexpr int32_t kBuildingCellSize = 50;
constexpr int32_t kBuildingGridSize = 44;
// Buildings stand on cells 2..41; the outer two rings of the grid stay empty.
constexpr int32_t kBuildMargin = 2;
// Troops land on cells up to 3 cells outside the grid: -3..46.
constexpr int32_t kDeployBorder = 3;
// The records of the village's workers and of its two kinds of farmer.
constexpr int32_t kWorkerInfoId = 50101;
constexpr int32_t kFarmerType0InfoId = 30801;
constexpr int32_t kFarmerType1InfoId = 30901;

// The world of every screen with a simulated map: a battle, a replay, the village. It owns the
// unit container and stepper (`cc_map`) and, through it, every unit on the map (it deletes the
// units it takes off); a square building grid of unit pointers (not owning) recording which
// unit stands on each building cell; and the counter that deals unit ids in creation order. The
// record provider is not owned and must outlive the world. It has no clock: its owner calls
// `tick` once per 30 ms of battle time. Everything here is integer arithmetic and deterministic,
// apart from the village operations that draw from the C library's `rand()` (workers, farmers,
// camp soldiers, animals, heroes' wandering): what they decide never enters the checksum.
//
// The village also moves buildings by touch on this world: a moved building (with a straight
// run of walls when one is selected) leaves the grid and the path grid while it is dragged,
// keeps its old place reserved, and is put down where it stands or back where it came from.
// The village's workers, farmers, heroes, animals and camp soldiers are units of the map like
// any other; the lists here point at them without owning them.
class cc_game {
public:
    // One wall of a selected run: its offset in building cells from the moved wall.
    struct wall_run_entry {
        int32_t dx;
        int32_t dy;
        cc_unit* wall;
    };
    // A building under work and the worker sent to it.
    struct busy_worker {
        cc_unit* building;
        cc_worker* worker;
    };

    cc_game(const cc_unit_info_provider* provider, bool battle_active);
    ~cc_game();
    cc_game(const cc_game&) = delete;
    cc_game& operator=(const cc_game&) = delete;

    // Fires at the end of every move of a building.
    boost::signals2::signal<void()>& building_dropped() { return m_building_dropped; }
    // Fires with the building when a move ends at an allowed place.
    boost::signals2::signal<void(cc_unit*)>& building_moved() { return m_building_moved; }

    cc_map& map() { return m_map; }
    const cc_map& map() const { return m_map; }
    int32_t grid_size() const { return kBuildingGridSize; }
    // The id the next created unit takes.
    int32_t next_unit_id() const { return m_next_id; }

    // Building cell of a world point and world point of a building cell (its corner).
    static cc_point<int32_t> world_to_cell(cc_point<int32_t> point);
    static cc_point<int32_t> cell_to_world(cc_point<int32_t> cell);
    static bool is_buildable_cell(cc_point<int32_t> cell);
    static bool is_deploy_cell(cc_point<int32_t> cell);
    // The origin cell of a unit's footprint (its record's building width and height).
    static cc_point<int32_t> unit_origin_cell(const cc_unit& unit);

    // Deletes every unit, resets the map, empties the grid; the next unit gets id 0.
    void clear();
    // A plain unit of a record at a world point, on the map; null when the provider has no such
    // record or the point lies outside the world (no id is dealt then).
    cc_unit* create_unit(int32_t team, int32_t info_id, cc_point<int32_t> point);
    // A building whose footprint starts at an origin cell, on the grid and the map; null when
    // the record is unknown or the footprint is not free. With a worker wanted, a hidden worker
    // comes to live in it (the free-worker list's last).
    cc_unit* place_building(int32_t team, int32_t info_id, cc_point<int32_t> origin, bool worker_wanted);
    // Takes a unit off the grid and the map and deletes it, with the free worker living in it.
    // A building being moved is dropped first.
    void remove_unit(cc_unit* unit);
    // A building of another record at the same origin cell, keeping its free worker; null when
    // it cannot be placed.
    cc_unit* replace_building(cc_unit* building, int32_t info_id, int32_t team);
    // A camp soldier of a record, on the map at (0, 0); null when the provider has no record.
    cc_soldier* create_soldier(int32_t team, int32_t info_id);
    // Takes a camp soldier off the map and deletes it.
    void remove_soldier(cc_soldier* soldier);

    // The unit on a building cell; null for an empty cell or one outside the grid.
    cc_unit* unit_at_cell(cc_point<int32_t> cell) const;
    // Whether a cell lies in a unit's footprint or in the one-cell ring around it; for the
    // moved building, around any wall of its run as well.
    bool footprint_ring_contains(const cc_unit& unit, cc_point<int32_t> cell) const;
    // Touch picking: the unit on the cell, else the first unit on a buildable neighbour.
    cc_unit* pick_building_at_cell(cc_point<int32_t> cell) const;
    // Whether a w x h footprint at an origin lies on empty buildable cells, with no unit but
    // neutral ones within `margin` cells around it. Unless `moved_place_free`, the place a moved
    // building (and its wall run) was taken from counts as taken.
    bool is_area_free(cc_point<int32_t> origin, int32_t width, int32_t height, bool moved_place_free,
                      int32_t margin) const;
    // The nearest free origin for a record's footprint by the square search; false, with `cell`
    // unchanged, when none is found or the record is unknown.
    bool find_spot_for(int32_t info_id, cc_point<int32_t> start, cc_point<int32_t>& cell) const;
    // The same, taking only a free origin the caller accepts too.
    bool find_spot_for(int32_t info_id, cc_point<int32_t> start, const std::function<bool(cc_point<int32_t>)>& accept,
                       cc_point<int32_t>& cell) const;
    bool find_spot_near_unit(const cc_unit& unit, int32_t info_id, cc_point<int32_t>& cell) const;
    // The same from a cell drawn with the C library's `rand()`, keeping 3 cells clear around
    // the footprint; village only, nothing it decides enters the checksum.
    bool find_random_spot_for(int32_t info_id, cc_point<int32_t>& cell) const;
    // Moves a cell to the nearest grid cell not covered by a footprint that blocks.
    void nearest_unblocked_cell(cc_point<int32_t>& cell) const;
    // Whether troops may land on a cell: a deploy cell with no unit but neutral ones and free
    // decorations on the buildable cells around it.
    bool can_deploy_at(cc_point<int32_t> cell) const;
    // Living units (hp > 0) of a team, walls left out when asked.
    int32_t count_alive(int32_t team, bool leave_out_walls) const;

    // Units act only while the battle is active; switching drops every unit's action and
    // zeroes its think timer.
    void set_battle_active(bool active);
    // Back to tick 0 with the generator at its seed; every unit's action dropped.
    void restart();
    // One step of the world: the map's step, then every unit that died is taken off the map and
    // the grid and deleted, in id order.
    void tick();
    // The state checksum of the world.
    uint32_t checksum() const;
    // Recomputes the join flags of every wall on the grid.
    void refresh_wall_joins();

    // Moving buildings. The first call takes the building off the grid and the path grid,
    // remembering the origin it stood on; every call shows it (and its wall run) at a new origin.
    void move_building_to(cc_unit* building, cc_point<int32_t> origin, cc_point<int32_t> new_origin);
    // Whether the moved building and its wall run may stand at an origin (their old place free).
    bool can_place_moving(cc_unit* building, cc_point<int32_t> origin) const;
    // Puts the moved building down where it stands when allowed, else back where it was taken
    // from; fires building dropped, and building moved when it was allowed.
    void end_move_building(cc_unit* building);
    cc_unit* moving_building() const { return m_moving; }

    // Wall runs: the walls in line with a wall along y (else along x), moved with it.
    bool has_wall_run(cc_unit* unit) const;
    void start_move_wall_run(cc_unit* wall);
    // Turns the selected run by a quarter turn about the moved wall.
    void turn_wall_run();
    bool has_selected_wall_run() const { return !m_wall_run.empty(); }
    void wall_run_units(std::vector<cc_unit*>& units) const;
    const std::vector<wall_run_entry>& wall_run() const { return m_wall_run; }
    bool wall_run_turned() const { return m_wall_run_turned; }

    // Workers. Assigning marks the building under work and sends it the last free worker
    // (teleported there when asked); finishing ends the work and sends the worker home.
    void assign_worker(cc_unit* building, bool teleport);
    void dispatch_worker(cc_unit* building, int32_t job, bool teleport);
    void finish_work(cc_unit* building);
    void release_worker(cc_unit* building);
    void send_busy_workers_home();
    void speed_up_workers();
    void speed_up_farmers();
    const std::vector<busy_worker>& busy_workers() const { return m_busy_workers; }
    const std::vector<cc_worker*>& free_workers() const { return m_free_workers; }

    // Heroes of the village (team 2): wandering from a random free cell, or guarding a point.
    cc_hero* create_hero(int32_t info_id);
    cc_hero* place_hero(int32_t info_id, cc_point<int32_t> point);
    void hero_guard_at(cc_hero* hero, cc_point<int32_t> point);
    void hero_wander(cc_hero* hero);
    void remove_hero(cc_hero* hero);
    // The first wandering hero in id order within one cell of a building cell, or null.
    cc_hero* find_hero_near_cell(cc_point<int32_t> cell) const;

    // Animals (team 4) that roam the village.
    cc_random_move_unit* create_animal(int32_t info_id, cc_point<int32_t> cell);
    void remove_animal_or_unit(cc_unit* unit);
    cc_random_move_unit* find_animal_near_cell(cc_point<int32_t> cell) const;
    // A team-4 building of a record at the nearest free place around the animal, which goes;
    // null, the animal staying, when there is no room.
    cc_unit* replace_animal_with_unit(cc_random_move_unit* animal, int32_t info_id);

    // Farmers: ten of them, kinds 0 and 1 in turn, each asking the function for its places.
    void create_farmers(farmer_work_pos_function work_pos);
    void stop_farmers();
    const std::vector<cc_farmer*>& farmers() const { return m_farmers; }

    // A camp soldier walks to a building: scattered over its footprint unless it keeps its
    // place, idling within the footprint when it stands off, shown on arrival when asked.
    void send_soldier(cc_soldier* soldier, int32_t building_id, bool keep_place, bool stand_off, bool show_at_arrival);

private:
    // A cell of the building grid drawn with `village_rand`, x first.
    static cc_point<int32_t> random_grid_cell();
    // The first free origin of a w x h footprint, square by square around a start cell, that
    // `accept` (when given) takes as well.
    bool square_search(cc_point<int32_t> start, int32_t width, int32_t height, bool moved_place_free, int32_t margin,
                       cc_point<int32_t>& cell, const std::function<bool(cc_point<int32_t>)>& accept = nullptr) const;
    // The cells of a w x h footprint at an origin that lie on the grid point at a unit (or at
    // nothing).
    void set_grid_cells(cc_point<int32_t> origin, int32_t width, int32_t height, cc_unit* unit);
    // The centre of a unit's footprint at an origin.
    static cc_point<int32_t> footprint_centre(const cc_unit& unit, cc_point<int32_t> origin);
    bool wall_at_cell(cc_point<int32_t> cell) const;
    void find_wall_run(cc_unit* wall, std::vector<wall_run_entry>& run) const;
    // Puts every run wall at the moved building's position plus its offset, in run order.
    void place_wall_run();
    // The join flags of the moved building and its run among themselves.
    void refresh_moving_joins();
    // The world's own answer to a building moved: its worker goes to the new place.
    void on_building_moved(cc_unit* building);
    void send_to_work(cc_worker* worker, cc_point<int32_t> point, int32_t size);
    void send_home(cc_worker* worker);
    // A cell around a roaming unit's building cell, shuffled with `rand()`, that passes the
    // test; else the square search with the margin, else (0, 0). Answered in world units.
    cc_point<int32_t> wander_destination(const cc_unit& unit, bool animal) const;
    void create_farmer(EFarmerType type);
    cc_unit*& grid_at(cc_point<int32_t> cell) {
        return m_grid[static_cast<size_t>(cell.x + cell.y * kBuildingGridSize)];
    }
    cc_unit* grid_at(cc_point<int32_t> cell) const {
        return m_grid[static_cast<size_t>(cell.x + cell.y * kBuildingGridSize)];
    }
    // Empties the grid cells of a unit's footprint that point at it.
    void clear_grid_cells(const cc_unit& unit);
    // Takes a unit off the map and the grid and deletes it.
    void destroy(cc_unit* unit);

    boost::signals2::signal<void()> m_building_dropped;
    boost::signals2::signal<void(cc_unit*)> m_building_moved;
    cc_map m_map;
    const cc_unit_info_provider* m_provider;
    int32_t m_next_id = 0;
    std::vector<cc_unit*> m_grid;
    cc_unit* m_moving = nullptr;
    cc_point<int32_t> m_moving_origin;
    std::vector<wall_run_entry> m_wall_run;
    bool m_wall_run_turned = false;
    std::vector<busy_worker> m_busy_workers;
    std::vector<cc_worker*> m_free_workers;
    std::vector<cc_farmer*> m_farmers;
    farmer_work_pos_function m_farmer_work_pos;
    // The units a tick found dead, kept from one tick to the next so that a tick allocates
    // nothing for them.
    std::vector<cc_unit*> m_dead;
};

}  // namespace cc_engine
