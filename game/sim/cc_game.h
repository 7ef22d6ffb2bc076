#pragma once
#include <cstdint>
#include <vector>

#include "game/sim/cc_map.h"
#include "game/sim/cc_point.h"

namespace cc_engine {

class cc_unit;
class cc_unit_info_provider;

// World points lie in 0..2199 on both axes.
constexpr int32_t kWorldSize = 2200;
// The building grid: 44 x 44 cells of 50 world units.
constexpr int32_t kBuildingCellSize = 50;
constexpr int32_t kBuildingGridSize = 44;
// Buildings stand on cells 2..41; the outer two rings of the grid stay empty.
constexpr int32_t kBuildMargin = 2;
// Troops land on cells up to 3 cells outside the grid: -3..46.
constexpr int32_t kDeployBorder = 3;
// Record kind of the decorations that never forbid a deployment (walls: cc_unit.h).
constexpr int32_t kUnitKindDecoration = 6;
constexpr int32_t kDecorationFreeToDeploy = 1;

// The world of every screen with a simulated map: a battle, a replay, the village. It owns the
// unit container and stepper (`cc_map`) and, through it, every unit on the map (it deletes the
// units it takes off); a square building grid of unit pointers (not owning) recording which
// unit stands on each building cell; and the counter that deals unit ids in creation order. The
// record provider is not owned and must outlive the world. It has no clock: its owner calls
// `tick` once per 30 ms of battle time. Everything here is integer arithmetic and deterministic.
class cc_game {
public:
    cc_game(const cc_unit_info_provider* provider, bool battle_active);
    ~cc_game();
    cc_game(const cc_game&) = delete;
    cc_game& operator=(const cc_game&) = delete;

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
    // the record is unknown or the footprint is not free.
    cc_unit* place_building(int32_t team, int32_t info_id, cc_point<int32_t> origin);
    // Takes a unit off the grid and the map and deletes it.
    void remove_unit(cc_unit* unit);
    // A building of another record at the same origin cell; null when it cannot be placed.
    cc_unit* replace_building(cc_unit* building, int32_t info_id, int32_t team);

    // The unit on a building cell; null for an empty cell or one outside the grid.
    cc_unit* unit_at_cell(cc_point<int32_t> cell) const;
    // Touch picking: the unit on the cell, else the first unit on a buildable neighbour.
    cc_unit* pick_building_at_cell(cc_point<int32_t> cell) const;
    // Whether a w x h footprint at an origin lies on empty buildable cells, with no unit but
    // neutral ones within `margin` cells around it.
    bool is_area_free(cc_point<int32_t> origin, int32_t width, int32_t height, int32_t margin) const;
    // The nearest free origin for a record's footprint by the square search; false, with `cell`
    // unchanged, when none is found or the record is unknown.
    bool find_spot_for(int32_t info_id, cc_point<int32_t> start, cc_point<int32_t>& cell) const;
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

private:
    // The first free origin of a w x h footprint, square by square around a start cell.
    bool square_search(cc_point<int32_t> start, int32_t width, int32_t height, int32_t margin,
                       cc_point<int32_t>& cell) const;
    cc_unit*& grid_at(cc_point<int32_t> cell) { return m_grid[static_cast<size_t>(cell.x + cell.y * kBuildingGridSize)]; }
    cc_unit* grid_at(cc_point<int32_t> cell) const {
        return m_grid[static_cast<size_t>(cell.x + cell.y * kBuildingGridSize)];
    }
    // Empties the grid cells of a unit's footprint that point at it.
    void clear_grid_cells(const cc_unit& unit);
    // Takes a unit off the map and the grid and deletes it.
    void destroy(cc_unit* unit);

    cc_map m_map;
    const cc_unit_info_provider* m_provider;
    int32_t m_next_id = 0;
    std::vector<cc_unit*> m_grid;
};

}  // namespace cc_engine
