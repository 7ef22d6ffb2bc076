/*
 * Keeps two records of the same units in step: the map, which owns them, and a grid of plain
 * pointers that answers which building covers a cell. Placing a building adds the unit to the map
 * and then writes its footprint into the grid; taking one off clears the grid first, because the
 * footprint is worked out from the living unit. Spot searches all rest on one test of a free
 * footprint, repeated over growing squares. One counter deals the ids of buildings and workers
 * alike, so the order of creating calls decides them. A tick steps the map and then destroys the
 * units left without hit points.
 */
#include "game/sim/cc_game.h"

#include <algorithm>

#include "game/sim/cc_checksum.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_random.h"
#include "game/sim/cc_reserve.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"
#include "game/sim/cc_village_random.h"
#include "game/sim/cc_worker.h"

namespace cc_engine {
namespace {

// The square search grows its square up to the grid's size.
constexpr int32_t kSearchRadii = kBuildingGridSize;
// Cells a random village spot keeps clear around its footprint.
constexpr int32_t kRandomSpotMargin = 3;

bool in_grid(cc_point<int32_t> cell) {
    return cell.x >= 0 && cell.x < kBuildingGridSize && cell.y >= 0 && cell.y < kBuildingGridSize;
}

// Half of a footprint's extent, by an arithmetic right shift.
int32_t half(int32_t extent) {
    return extent >> 1;
}

// A null unit is no wall, so a grid cell's content can be passed in unchecked.
bool is_wall(const cc_unit* unit) {
    return unit && unit->info().type == kUnitKindWall;
}

// Empty cells, neutral units and free decorations let troops land. Every other unit forbids it
// whatever its team, as the deploying side is not asked for.
bool forbids_deployment(const cc_unit* unit) {
    if (!unit || unit->team() == kTeamNeutral) return false;
    const cc_unit_info& info = unit->info();
    return !(info.type == kUnitKindDecoration && info.type_ex == kDecorationSubKindFree);
}

}  // namespace

cc_game::cc_game(const cc_unit_info_provider* provider, bool battle_active)
    : m_map(provider, battle_active),
      m_provider(provider),
      m_grid(static_cast<size_t>(kBuildingGridSize * kBuildingGridSize), nullptr) {
    // Connected at construction, so by the signal's default order the world's own answer runs
    // before listeners added later. Capturing this is sound because the world cannot be copied and
    // owns the signal.
    m_building_moved.connect([this](cc_unit* building) { on_building_moved(building); });
}

cc_game::~cc_game() {
    clear();
}

// The division truncates toward zero: 575 gives cell 11, and -49 gives cell 0 just as 49 does.
cc_point<int32_t> cc_game::world_to_cell(cc_point<int32_t> point) {
    return {point.x / kBuildingCellSize, point.y / kBuildingCellSize};
}

cc_point<int32_t> cc_game::cell_to_world(cc_point<int32_t> cell) {
    return {mul32(cell.x, kBuildingCellSize), mul32(cell.y, kBuildingCellSize)};
}

bool cc_game::is_buildable_cell(cc_point<int32_t> cell) {
    const int32_t end = kBuildingGridSize - kBuildMargin;
    return cell.x >= kBuildMargin && cell.x < end && cell.y >= kBuildMargin && cell.y < end;
}

bool cc_game::is_deploy_cell(cc_point<int32_t> cell) {
    const int32_t end = kBuildingGridSize + kDeployBorder;
    return cell.x >= -kDeployBorder && cell.x < end && cell.y >= -kDeployBorder && cell.y < end;
}

// The inverse of footprint_centre. A building 3 cells wide at cell 10 has its centre at 500 + 75 =
// 575; taking the 75 off again and dividing by 50 gives 10.
cc_point<int32_t> cc_game::unit_origin_cell(const cc_unit& unit) {
    const cc_unit_info& info = unit.info();
    const cc_point<int32_t> at = unit.position();
    return {sub32(at.x, half(mul32(info.building_width, kBuildingCellSize))) / kBuildingCellSize,
            sub32(at.y, half(mul32(info.building_height, kBuildingCellSize))) / kBuildingCellSize};
}

void cc_game::clear() {
    // The grid and the lists below hold pointers to these units, so they must all be emptied in
    // the same call.
    m_map.remove_all_units();
    m_map.reset();
    std::fill(m_grid.begin(), m_grid.end(), nullptr);
    m_next_id = 0;
    m_moving = nullptr;
    m_wall_run.clear();
    m_wall_run_turned = false;
    m_busy_workers.clear();
    m_free_workers.clear();
    m_farmers.clear();
}

// Puts the unit on the map only. The grid is not written here, so a unit made directly through
// this call is not found by cell.
cc_unit* cc_game::create_unit(int32_t team, int32_t info_id, cc_point<int32_t> point) {
    const cc_unit_info* info = m_provider->unit_info(info_id);
    // Compared as unsigned, so negative coordinates fail too.
    const auto extent = static_cast<uint32_t>(kWorldSize);
    if (!info || static_cast<uint32_t>(point.x) >= extent || static_cast<uint32_t>(point.y) >= extent) return nullptr;
    auto unit = std::make_unique<cc_unit>(m_next_id, team, info);
    m_next_id = add32(m_next_id, 1);
    // Set before the map takes the unit over, so that it is added where it stands.
    unit->set_position(point);
    return m_map.add_unit(std::move(unit));
}

cc_unit* cc_game::place_building(int32_t team, int32_t info_id, cc_point<int32_t> origin, bool worker_wanted) {
    const cc_unit_info* info = m_provider->unit_info(info_id);
    if (!info) return nullptr;
    const int32_t width = info->building_width;
    const int32_t height = info->building_height;
    // Tested before anything is created, so a refused place uses up no id.
    if (!is_area_free(origin, width, height, false, 0)) return nullptr;
    const cc_point<int32_t> corner = cell_to_world(origin);
    // Units are positioned by the centre of their footprint: a 3 x 3 building at cell (10, 10)
    // stands at (575, 575) and covers cells 10..12 on both axes.
    cc_unit* unit = create_unit(team, info_id,
                                {add32(corner.x, half(mul32(width, kBuildingCellSize))),
                                 add32(corner.y, half(mul32(height, kBuildingCellSize)))});
    if (!unit) return nullptr;
    set_grid_cells(origin, width, height, unit);
    // Must follow the grid write, since the joins are read from the grid. A new wall can change
    // the flags of its neighbours too.
    refresh_wall_joins();
    if (worker_wanted) {
        // When the provider lacks the worker record, the building still stands and is returned,
        // only without a worker.
        if (const cc_unit_info* worker_info = m_provider->unit_info(kWorkerInfoId)) {
            auto worker = std::make_unique<cc_worker>(m_next_id, kTeamNeutral, worker_info);
            m_next_id = add32(m_next_id, 1);
            // The worker is tied to its building by id, not by pointer; remove_unit and
            // replace_building find it again through this value.
            worker->set_home_id(unit->id());
            worker->set_position(unit->position());
            worker->set_visible(false);
            m_free_workers.push_back(m_map.add_unit(std::move(worker)));
        }
    }
    return unit;
}

void cc_game::set_grid_cells(cc_point<int32_t> origin, int32_t width, int32_t height, cc_unit* unit) {
    // The sum is taken in 64 bits so that a large origin cannot overflow, then clipped to the
    // grid, as is the start below.
    const int64_t end_x = std::min<int64_t>(static_cast<int64_t>(origin.x) + width, kBuildingGridSize);
    const int64_t end_y = std::min<int64_t>(static_cast<int64_t>(origin.y) + height, kBuildingGridSize);
    for (int32_t x = std::max(origin.x, 0); x < end_x; ++x)
        for (int32_t y = std::max(origin.y, 0); y < end_y; ++y) grid_at({x, y}) = unit;
}

// Has to agree with the centre computed in place_building and with unit_origin_cell; otherwise
// clearing a footprint would miss cells that were written for it.
cc_point<int32_t> cc_game::footprint_centre(const cc_unit& unit, cc_point<int32_t> origin) {
    const cc_point<int32_t> corner = cell_to_world(origin);
    return {add32(corner.x, half(mul32(unit.info().building_width, kBuildingCellSize))),
            add32(corner.y, half(mul32(unit.info().building_height, kBuildingCellSize)))};
}

void cc_game::clear_grid_cells(const cc_unit& unit) {
    // Derived from the unit's present position, so the cells must be cleared before the unit is
    // moved or deleted.
    const cc_point<int32_t> origin = unit_origin_cell(unit);
    const int64_t end_x = static_cast<int64_t>(origin.x) + unit.info().building_width;
    const int64_t end_y = static_cast<int64_t>(origin.y) + unit.info().building_height;
    // Only cells of the grid, and only those that hold this unit: a unit made outside the grid
    // may have a footprint that overlaps another building's.
    for (int32_t x = std::max(origin.x, 0); x < std::min<int64_t>(end_x, kBuildingGridSize); ++x)
        for (int32_t y = std::max(origin.y, 0); y < std::min<int64_t>(end_y, kBuildingGridSize); ++y)
            if (grid_at({x, y}) == &unit) grid_at({x, y}) = nullptr;
}

void cc_game::destroy(cc_unit* unit) {
    clear_grid_cells(*unit);
    m_map.remove_unit(unit);
}

void cc_game::remove_unit(cc_unit* unit) {
    // A wall of the selected run goes down with the move too: the run must not outlive it.
    const bool in_run = std::any_of(m_wall_run.begin(), m_wall_run.end(),
                                    [unit](const wall_run_entry& entry) { return entry.wall == unit; });
    // Done while the unit still exists, because ending the move puts buildings down and works on
    // the whole run.
    if (m_moving && (unit == m_moving || in_run)) end_move_building(m_moving);
    const auto lodger = std::find_if(m_free_workers.begin(), m_free_workers.end(),
                                     [unit](const cc_worker* worker) { return worker->home_id() == unit->id(); });
    if (lodger != m_free_workers.end()) {
        cc_worker* worker = *lodger;
        // Leaves the list before the map deletes the worker, so that no dangling pointer stays
        // behind.
        m_free_workers.erase(lodger);
        m_map.remove_unit(worker);
    }
    destroy(unit);
    // Neighbours of a removed wall lose their join to it, which shows only once its cells are
    // empty.
    refresh_wall_joins();
}

cc_unit* cc_game::replace_building(cc_unit* building, int32_t info_id, int32_t team) {
    // The origin and the worker's presence are read first, because remove_unit deletes the
    // building. The old building is gone even when the new one cannot be placed.
    const cc_point<int32_t> origin = unit_origin_cell(*building);
    const bool had_worker =
        std::any_of(m_free_workers.begin(), m_free_workers.end(),
                    [building](const cc_worker* worker) { return worker->home_id() == building->id(); });
    remove_unit(building);
    return place_building(team, info_id, origin, had_worker);
}

cc_unit* cc_game::unit_at_cell(cc_point<int32_t> cell) const {
    return in_grid(cell) ? grid_at(cell) : nullptr;
}

// Both bounds are inclusive, which adds the ring: a 3-wide piece at cell 10 answers for 9..13. Run
// walls are measured from their own positions, not from their offsets.
bool cc_game::footprint_ring_contains(const cc_unit& unit, cc_point<int32_t> cell) const {
    const auto near = [cell](const cc_unit& piece) {
        const cc_point<int32_t> origin = unit_origin_cell(piece);
        return cell.x >= origin.x - 1 && cell.x <= origin.x + piece.info().building_width && cell.y >= origin.y - 1 &&
               cell.y <= origin.y + piece.info().building_height;
    };
    if (near(unit)) return true;
    if (&unit != m_moving) return false;
    return std::any_of(m_wall_run.begin(), m_wall_run.end(),
                       [&near](const wall_run_entry& entry) { return near(*entry.wall); });
}

cc_unit* cc_game::pick_building_at_cell(cc_point<int32_t> cell) const {
    // The moved building and its run answer a touch within one cell around them.
    if (m_moving && footprint_ring_contains(*m_moving, cell)) return m_moving;
    // A building being moved is off the grid and cannot be found here, which is why it is tested
    // first.
    if (cc_unit* unit = unit_at_cell(cell)) return unit;
    // When several neighbours hold a unit, the order of the offset table decides. The buildable
    // test also keeps the index inside the grid.
    for (const cc_point<int32_t>& offset : kNeighbourOffsets) {
        const cc_point<int32_t> next{cell.x + offset.x, cell.y + offset.y};
        if (is_buildable_cell(next) && grid_at(next)) return grid_at(next);
    }
    return nullptr;
}

bool cc_game::is_area_free(cc_point<int32_t> origin, int32_t width, int32_t height, bool moved_place_free,
                           int32_t margin) const {
    const int64_t end_x = static_cast<int64_t>(origin.x) + width;
    const int64_t end_y = static_cast<int64_t>(origin.y) + height;
    // The moved building has left the grid, so the cell scan below would see its old place as
    // empty; it needs this separate test.
    if (!moved_place_free && m_moving) {
        // The moved building's old place (and its run's) stays reserved for it.
        const auto inside = [&](int64_t x, int64_t y) {
            return x >= origin.x && x < end_x && y >= origin.y && y < end_y;
        };
        const int64_t taken_end_x = static_cast<int64_t>(m_moving_origin.x) + m_moving->info().building_width;
        const int64_t taken_end_y = static_cast<int64_t>(m_moving_origin.y) + m_moving->info().building_height;
        // Half-open ranges overlap only when each starts before the other ends. With the old place
        // on cells 10..12, a footprint starting at 13 is free, since 13 < 13 fails. Run walls
        // cover one cell each, so a point test is enough for them.
        if (origin.x < taken_end_x && m_moving_origin.x < end_x && origin.y < taken_end_y && m_moving_origin.y < end_y)
            return false;
        for (const wall_run_entry& entry : m_wall_run)
            if (inside(static_cast<int64_t>(m_moving_origin.x) + entry.dx,
                       static_cast<int64_t>(m_moving_origin.y) + entry.dy))
                return false;
    }
    for (int64_t x = origin.x; x < end_x; ++x)
        for (int64_t y = origin.y; y < end_y; ++y) {
            // The scan ends at the first unbuildable cell, so the coordinates narrowed here stay
            // in range, and the grid is read only after the buildable test has passed.
            const cc_point<int32_t> cell{static_cast<int32_t>(x), static_cast<int32_t>(y)};
            if (!is_buildable_cell(cell) || grid_at(cell)) return false;
        }
    // The footprint itself must be empty even of neutral units, while the margin tolerates them.
    // With margin 3, a 3 x 3 footprint at cell 10 looks at cells 7..15.
    if (margin > 0) {
        // Only the buildable cells of the grown area can hold units.
        const int64_t from_x = std::max<int64_t>(static_cast<int64_t>(origin.x) - margin, kBuildMargin);
        const int64_t from_y = std::max<int64_t>(static_cast<int64_t>(origin.y) - margin, kBuildMargin);
        const int64_t to_x = std::min<int64_t>(end_x + margin, kBuildingGridSize - kBuildMargin);
        const int64_t to_y = std::min<int64_t>(end_y + margin, kBuildingGridSize - kBuildMargin);
        for (int64_t x = from_x; x < to_x; ++x)
            for (int64_t y = from_y; y < to_y; ++y) {
                const cc_unit* unit = grid_at({static_cast<int32_t>(x), static_cast<int32_t>(y)});
                if (unit && unit->team() != kTeamNeutral) return false;
            }
    }
    return true;
}

// Square r spans start - r to start + r - 1, x in the outer loop. From (20, 20) on empty ground
// the first candidate, (19, 19), is taken. The accept function is asked only about free origins,
// and may be asked again about one it refused, as larger squares repeat the inner cells. The
// result cell is written on success alone.
bool cc_game::square_search(cc_point<int32_t> start, int32_t width, int32_t height, bool moved_place_free,
                            int32_t margin, cc_point<int32_t>& cell,
                            const std::function<bool(cc_point<int32_t>)>& accept) const {
    // Each square is scanned whole, its inner cells again; r = 0 tests nothing.
    for (int32_t r = 0; r < kSearchRadii; ++r)
        for (int32_t x = start.x - r; x < start.x + r; ++x)
            for (int32_t y = start.y - r; y < start.y + r; ++y)
                if (is_area_free({x, y}, width, height, moved_place_free, margin) && (!accept || accept({x, y}))) {
                    cell = {x, y};
                    return true;
                }
    return false;
}

bool cc_game::find_spot_for(int32_t info_id, cc_point<int32_t> start, cc_point<int32_t>& cell) const {
    const cc_unit_info* info = m_provider->unit_info(info_id);
    return info && square_search(start, info->building_width, info->building_height, false, 0, cell);
}

bool cc_game::find_spot_for(int32_t info_id, cc_point<int32_t> start,
                            const std::function<bool(cc_point<int32_t>)>& accept, cc_point<int32_t>& cell) const {
    const cc_unit_info* info = m_provider->unit_info(info_id);
    return info && square_search(start, info->building_width, info->building_height, false, 0, cell, accept);
}

bool cc_game::find_spot_near_unit(const cc_unit& unit, int32_t info_id, cc_point<int32_t>& cell) const {
    // Starts at the cell under the unit's centre, not at its origin: for a 3 x 3 building at cell
    // 10 that is cell 11.
    return find_spot_for(info_id, world_to_cell(unit.position()), cell);
}

cc_point<int32_t> cc_game::random_grid_cell() {
    const int32_t x = village_rand() % kBuildingGridSize;  // the first draw is x
    return {x, village_rand() % kBuildingGridSize};
}

bool cc_game::find_random_spot_for(int32_t info_id, cc_point<int32_t>& cell) const {
    // Drawn before the record is looked up, so each call takes exactly two numbers from the
    // generator.
    const cc_point<int32_t> start = random_grid_cell();
    const cc_unit_info* info = m_provider->unit_info(info_id);
    return square_search(start, info ? info->building_width : 0, info ? info->building_height : 0, false,
                         kRandomSpotMargin, cell);
}

void cc_game::nearest_unblocked_cell(cc_point<int32_t>& cell) const {
    // The upper limit is one past the last cell, which the half-open squares allow for: (60, 20)
    // becomes (44, 20), and the first square starts at (43, 19), which is taken because the outer
    // rings count as unblocked.
    const cc_point<int32_t> start{std::clamp(cell.x, 0, kBuildingGridSize), std::clamp(cell.y, 0, kBuildingGridSize)};
    cell = start;
    for (int32_t r = 0; r < kSearchRadii; ++r)
        for (int32_t x = start.x - r; x < start.x + r; ++x)
            for (int32_t y = start.y - r; y < start.y + r; ++y) {
                const cc_point<int32_t> next{x, y};
                if (!in_grid(next)) continue;
                const cc_unit* unit = grid_at(next);
                // The outer rings never hold buildings, so they pass untested. Inside them a unit
                // blocks only when its record says so.
                if (!is_buildable_cell(next) || !unit || !unit->info().block_map) {
                    cell = next;
                    return;
                }
            }
}

bool cc_game::can_deploy_at(cc_point<int32_t> cell) const {
    if (!is_deploy_cell(cell)) return false;
    for (int32_t i = -1; i <= 1; ++i)
        for (int32_t j = -1; j <= 1; ++j) {
            const cc_point<int32_t> next{cell.x + i, cell.y + j};
            // Neighbours outside the buildable area cannot forbid anything and are skipped, which
            // also keeps the grid index valid for deploy cells with negative coordinates.
            if (is_buildable_cell(next) && forbids_deployment(grid_at(next))) return false;
        }
    return true;
}

int32_t cc_game::count_alive(int32_t team, bool leave_out_walls) const {
    int32_t count = 0;
    for (const cc_unit* unit : m_map.units_by_id()) {
        if (unit->team() == team && unit->hp() > 0 && !(leave_out_walls && is_wall(unit))) ++count;
    }
    return count;
}

void cc_game::set_battle_active(bool active) {
    m_map.set_battle_active(active);
    for (cc_unit* unit : m_map.units_by_id()) {
        unit->set_action(nullptr);
        unit->set_think_timer(0);
    }
}

// Tick and generator go back together, so that a rerun draws the same numbers at the same ticks.
// The units stay on the map and the id counter runs on; clear is what empties the world.
void cc_game::restart() {
    m_map.set_tick(0);
    m_map.random().reset();
    for (cc_unit* unit : m_map.units_by_id()) {
        unit->set_action(nullptr);
        unit->set_think_timer(0);
    }
}

void cc_game::tick() {
    m_map.step();
    // The list's pointers are stale once the units are destroyed, so it is emptied before reuse
    // and must not be read between ticks.
    m_dead.clear();
    // Room for every unit at once, so that a tick with more dead than any before allocates nothing.
    reserve_growing(m_dead, m_map.units_by_id().size());
    for (cc_unit* unit : m_map.units_by_id())
        if (unit->hp() < 1) m_dead.push_back(unit);
    // The grid forgets a dead building too: later deployments and picks must not find it.
    for (cc_unit* unit : m_dead) destroy(unit);
}

// Only the map feeds the sum here; the grid, the id counter and the worker and farmer lists are
// not added.
uint32_t cc_game::checksum() const {
    cc_checksum_impl sum;
    m_map.checksum(sum);
    return sum.value();
}

// A wall records joins toward larger x and y only, so each touching pair is noted once, on its
// lower wall: with walls at (10, 10) and (11, 10), the first gets the x join and the second none
// from it. Teams are not compared. Walls being moved are off the grid and are not reached here.
void cc_game::refresh_wall_joins() {
    const auto wall_at = [this](cc_point<int32_t> cell) { return is_buildable_cell(cell) && is_wall(grid_at(cell)); };
    for (int32_t x = kBuildMargin; x < kBuildingGridSize - kBuildMargin; ++x)
        for (int32_t y = kBuildMargin; y < kBuildingGridSize - kBuildMargin; ++y) {
            cc_unit* wall = grid_at({x, y});
            if (!is_wall(wall)) continue;
            // The views redraw the wall after each flag, changed or not.
            wall->set_wall_join_y(wall_at({x, y + 1}));
            wall->fire_anim_changed();
            wall->set_wall_join_x(wall_at({x + 1, y}));
            wall->fire_anim_changed();
        }
}

}  // namespace cc_engine
