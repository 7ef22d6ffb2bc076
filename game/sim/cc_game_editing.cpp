// Moving buildings and wall runs by touch: the editing half of the village world.
#include <algorithm>

#include "game/sim/cc_game.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"

namespace cc_engine {
namespace {

bool game_editing_is_wall(const cc_unit* unit) {
    return unit && unit->info().type == kUnitKindWall;
}

void set_join_y(cc_unit& wall, bool join) {
    wall.set_wall_join_y(join);
    wall.fire_anim_changed();
}

void set_join_x(cc_unit& wall, bool join) {
    wall.set_wall_join_x(join);
    wall.fire_anim_changed();
}

// Swaps a wall's two join flags, redrawing after each assignment.
void swap_joins(cc_unit& wall) {
    // Saved first, because the next call overwrites the y flag.
    const bool along_y = wall.wall_join_y();
    set_join_y(wall, wall.wall_join_x());
    set_join_x(wall, along_y);
}

}  // namespace

// The first call of a drag lifts the building: it records where the building came from and frees
// its footprint and grid cells. While `m_moving` is set, later calls only reposition, so `origin`
// counts on the first call alone.
void cc_game::move_building_to(cc_unit* building, cc_point<int32_t> origin, cc_point<int32_t> new_origin) {
    if (!m_moving) {
        m_moving = building;
        m_moving_origin = origin;
        building->unblock_footprint();
        if (game_editing_is_wall(building)) {
            set_join_y(*building, false);
            set_join_x(*building, false);
        }
        clear_grid_cells(*building);
        refresh_wall_joins();
    }
    // `place_wall_run` works from the held wall's position, so the position has to be set before
    // it.
    building->set_position(footprint_centre(*building, new_origin));
    place_wall_run();
}

bool cc_game::can_place_moving(cc_unit* building, cc_point<int32_t> origin) const {
    // The building is tested with its own size, then each wall of the run as one cell at its
    // offset; the first blocked cell ends the loop.
    bool free = is_area_free(origin, building->info().building_width, building->info().building_height, true, 0);
    for (size_t i = 0; free && i < m_wall_run.size(); ++i)
        free = is_area_free({add32(origin.x, m_wall_run[i].dx), add32(origin.y, m_wall_run[i].dy)}, 1, 1, true, 0);
    return free;
}

// The move stands only if everything held fits; otherwise it all goes back to `m_moving_origin`.
// `m_moving` stays set until the walls are placed, because `turn_wall_run` and `place_wall_run`
// return at once without it.
void cc_game::end_move_building(cc_unit* building) {
    if (!m_moving) return;
    cc_point<int32_t> origin = unit_origin_cell(*building);
    const bool allowed = can_place_moving(m_moving, origin);
    if (!allowed) origin = m_moving_origin;
    set_grid_cells(origin, building->info().building_width, building->info().building_height, building);
    building->set_position(footprint_centre(*building, origin));
    if (!m_wall_run.empty()) {
        // A refused run that lies turned is turned back first, so its offsets fit the old cells
        // again: (2, 0) becomes (0, 2).
        if (!allowed && m_wall_run_turned) turn_wall_run();
        place_wall_run();
        for (const wall_run_entry& entry : m_wall_run) {
            set_grid_cells(unit_origin_cell(*entry.wall), 1, 1, entry.wall);
            entry.wall->block_footprint();
        }
    }
    m_moving->block_footprint();
    cc_unit* moved = m_moving;
    // Cleared before the callbacks run; `moved` keeps the pointer for `m_building_moved`, which
    // fires only for an accepted drop.
    m_moving = nullptr;
    m_building_dropped();
    if (allowed) m_building_moved(moved);
    m_wall_run.clear();
    m_wall_run_turned = false;
    refresh_wall_joins();
}

bool cc_game::wall_at_cell(cc_point<int32_t> cell) const {
    return is_buildable_cell(cell) && game_editing_is_wall(grid_at(cell));
}

// Needs an empty `run`. Walls at y offsets -1, 1 and 2 give (0, 2), (0, 1), (0, -1); the wall
// itself is left out. The x axis is tried only when no wall adjoins along y.
void cc_game::find_wall_run(cc_unit* wall, std::vector<wall_run_entry>& run) const {
    const cc_point<int32_t> at = unit_origin_cell(*wall);
    // Along one axis: the far positive end first, down to the far negative end.
    const auto collect = [&](int32_t ax, int32_t ay) {
        for (int32_t c = 1; wall_at_cell({at.x + c * ax, at.y + c * ay}); ++c)
            run.push_back({c * ax, c * ay, grid_at({at.x + c * ax, at.y + c * ay})});
        // Reverses the whole vector, which is right only because nothing was in it before this
        // axis.
        std::reverse(run.begin(), run.end());
        for (int32_t c = -1; wall_at_cell({at.x + c * ax, at.y + c * ay}); --c)
            run.push_back({c * ax, c * ay, grid_at({at.x + c * ax, at.y + c * ay})});
    };
    collect(0, 1);
    if (run.empty()) collect(1, 0);
}

bool cc_game::has_wall_run(cc_unit* unit) const {
    if (!game_editing_is_wall(unit)) return false;
    std::vector<wall_run_entry> run;
    find_wall_run(unit, run);
    return !run.empty();
}

void cc_game::start_move_wall_run(cc_unit* wall) {
    m_wall_run.clear();
    // The run is read from the grid, so it must be found before its walls are lifted off.
    find_wall_run(wall, m_wall_run);
    const cc_point<int32_t> origin = unit_origin_cell(*wall);
    move_building_to(wall, origin, origin);
    for (const wall_run_entry& entry : m_wall_run) {
        entry.wall->unblock_footprint();
        clear_grid_cells(*entry.wall);
    }
    refresh_wall_joins();
    // The lifted walls have left the grid, so the joins among them are worked out from their own
    // positions.
    refresh_moving_joins();
}

void cc_game::turn_wall_run() {
    if (!m_moving) return;
    for (wall_run_entry& entry : m_wall_run) {
        // An offset of (0, 2) becomes (2, 0): a column turns into a row through the held wall, and
        // a second turn restores it.
        std::swap(entry.dx, entry.dy);
        swap_joins(*entry.wall);
    }
    // Two turns cancel out, so a refused drop turns the run back only after an odd number of them.
    m_wall_run_turned = !m_wall_run_turned;
    place_wall_run();
    swap_joins(*m_moving);
}

void cc_game::wall_run_units(std::vector<cc_unit*>& units) const {
    for (const wall_run_entry& entry : m_wall_run) units.push_back(entry.wall);
}

void cc_game::place_wall_run() {
    if (!m_moving) return;
    const cc_point<int32_t> at = m_moving->position();
    for (const wall_run_entry& entry : m_wall_run)
        entry.wall->set_position(
            {add32(at.x, mul32(entry.dx, kBuildingCellSize)), add32(at.y, mul32(entry.dy, kBuildingCellSize))});
}

// A wall carries joins only toward the neighbours at y + 1 and x + 1, so the wall at the far
// positive end of a run has none.
void cc_game::refresh_moving_joins() {
    std::vector<cc_unit*> set{m_moving};
    wall_run_units(set);
    const auto member_at = [&set](cc_point<int32_t> cell) {
        return std::any_of(set.begin(), set.end(),
                           [cell](const cc_unit* unit) { return unit_origin_cell(*unit) == cell; });
    };
    for (cc_unit* wall : set) {
        const cc_point<int32_t> at = unit_origin_cell(*wall);
        set_join_y(*wall, false);
        if (member_at({at.x, at.y + 1})) set_join_y(*wall, true);
        set_join_x(*wall, false);
        if (member_at({at.x + 1, at.y})) set_join_x(*wall, true);
    }
}

}  // namespace cc_engine
