// The village's units in the world: workers, heroes, animals, farmers and camp soldiers. What
// these operations draw from the C library's `rand()` never enters the checksum: the units are
// neutral, and a guarding hero leaves the cell it was created on for its guard point.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

#include "game/sim/cc_action_build.h"
#include "game/sim/cc_action_soldier_idle.h"
#include "game/sim/cc_action_visible.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_soldier.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"
#include "game/sim/cc_village_random.h"
#include "game/sim/cc_village_units.h"
#include "game/sim/cc_worker.h"

namespace cc_engine {
namespace {

// The job of a worker sent by `assign_worker`.
constexpr int32_t kBuildJob = 0;
// A roaming unit looks for its next cell within 3 cells of its own: a 7 x 7 square, its centre
// (entry 24) left out.
constexpr int32_t kWanderSide = 7;
constexpr int32_t kWanderReach = 3;
constexpr int32_t kWanderCells = kWanderSide * kWanderSide;
constexpr int32_t kWanderCentre = kWanderCells / 2;
// Animals keep this many cells clear of buildings.
constexpr int32_t kAnimalMargin = 3;
// The guard radius of a village hero, and the reach a ranged hero gains standing guard.
constexpr int32_t kHeroGuardRadius = 500;
constexpr int32_t kRangedHeroExtraRange = 200;
// Farmers come in five pairs of the two kinds.
constexpr int32_t kFarmerPairs = 5;

// A value outside the two kinds gives -1, and `create_farmer` makes no farmer if the provider has
// no record for the id.
int32_t farmer_info_id(EFarmerType type) {
    switch (type) {
        case kFarmerType0: return kFarmerType0InfoId;
        case kFarmerType1: return kFarmerType1InfoId;
    }
    return -1;
}

// A building cell of a unit's position.
cc_point<int32_t> cell_of(const cc_unit& unit) {
    return cc_game::world_to_cell(unit.position());
}

// Accepts the 3 x 3 block of cells around `cell`, diagonals included.
bool near_cell(const cc_unit& unit, cc_point<int32_t> cell) {
    const cc_point<int32_t> at = cell_of(unit);
    return std::abs(sub32(at.x, cell.x)) <= 1 && std::abs(sub32(at.y, cell.y)) <= 1;
}

// One coordinate scattered over a footprint extent; the remainder is taken on the unsigned draw.
int32_t scatter(int32_t centre, int32_t extent) {
    // `extent` must be at least 1, or the remainder divides by zero; `send_soldier` checks this.
    // An extent of 300 gives offsets 0 to 299, so the result runs from centre - 150 to centre +
    // 149.
    const auto offset = static_cast<int32_t>(static_cast<uint32_t>(village_rand()) % static_cast<uint32_t>(extent));
    return sub32(add32(centre, offset), extent / 2);
}

}  // namespace

// Workers.

void cc_game::assign_worker(cc_unit* building, bool teleport) {
    // A building under work does not act; the views redraw it.
    building->set_under_work(true);
    building->set_action(nullptr);
    building->fire_anim_changed();
    dispatch_worker(building, kBuildJob, teleport);
}

// With no free worker nothing happens, and the building stays without one. Workers are taken from
// the back of the list, so the one released last is sent first.
void cc_game::dispatch_worker(cc_unit* building, int32_t job, bool teleport) {
    if (m_free_workers.empty()) return;
    cc_worker* worker = m_free_workers.back();
    m_free_workers.pop_back();
    if (teleport) worker->set_position(building->position());
    // The job is set before `send_to_work`, which chooses the target by it.
    worker->set_job(job);
    worker->pick_work_anim();
    send_to_work(worker, building->position(), building->info().size);
    // This pair is how `release_worker` and `on_building_moved` find the worker from its building.
    m_busy_workers.push_back({building, worker});
}

void cc_game::send_to_work(cc_worker* worker, cc_point<int32_t> point, int32_t size) {
    worker->set_work_point(point);
    worker->set_work_size(size);
    village_rand();  // one draw is spent before the spot's
    worker->set_visible(true);
    // Drawn even for the still job, which does not use it, so each call here spends the same two
    // draws.
    const int32_t draw = village_rand();
    // A still worker goes to half a size below the point's y: for (1000, 1000) and size 300 that
    // is (1000, 850).
    const cc_point<int32_t> target = worker->job() == cc_worker::kJobStill
                                         ? cc_point<int32_t>{point.x, sub32(point.y, size / 2)}
                                         : worker->work_spot(draw);
    worker->set_action(walk_then(*worker, target, make_action<cc_action_build>()));
}

// The building's flag is cleared even when no worker was sent to it; `release_worker` then finds
// no pair and returns.
void cc_game::finish_work(cc_unit* building) {
    building->set_under_work(false);
    building->fire_anim_changed();
    release_worker(building);
}

void cc_game::release_worker(cc_unit* building) {
    const auto pair = std::find_if(m_busy_workers.begin(), m_busy_workers.end(),
                                   [building](const busy_worker& busy) { return busy.building == building; });
    if (pair == m_busy_workers.end()) return;
    // Copied out before the erase, which invalidates `pair`.
    cc_worker* worker = pair->worker;
    m_busy_workers.erase(pair);
    send_home(worker);
    // The worker counts as free while it is still walking home, so the next dispatch may take it
    // and replace that walk.
    m_free_workers.push_back(worker);
}

// The worker walks to the corner half a size below its home's position on both axes, then hides. A
// home at (1000, 1000) of size 300 gives (850, 850).
void cc_game::send_home(cc_worker* worker) {
    const cc_action_ptr hide = make_action<cc_action_visible>(false);
    const cc_unit* home = m_map.find_unit(worker->home_id());
    // A worker whose home is gone hides where it stands.
    if (!home) {
        worker->set_action(hide);
        return;
    }
    const int32_t size = home->info().size;
    const cc_point<int32_t> door{sub32(home->position().x, size / 2), sub32(home->position().y, size / 2)};
    worker->set_action(walk_then(*worker, door, hide));
}

void cc_game::send_busy_workers_home() {
    // The pairs stay in the list, so a later `release_worker` still finds each worker and frees
    // it.
    for (const busy_worker& busy : m_busy_workers) send_home(busy.worker);
}

void cc_game::speed_up_workers() {
    for (cc_worker* worker : m_free_workers) speed_up_unit(*worker);
    for (const busy_worker& busy : m_busy_workers) speed_up_unit(*busy.worker);
}

void cc_game::speed_up_farmers() {
    for (cc_farmer* farmer : m_farmers) speed_up_unit(*farmer);
}

// A building with no busy worker needs nothing. Otherwise the worker gets a new target and walk
// for the new position, and its job is kept.
void cc_game::on_building_moved(cc_unit* building) {
    const auto pair = std::find_if(m_busy_workers.begin(), m_busy_workers.end(),
                                   [building](const busy_worker& busy) { return busy.building == building; });
    if (pair != m_busy_workers.end()) send_to_work(pair->worker, building->position(), building->info().size);
}

// Heroes and animals.

cc_point<int32_t> cc_game::wander_destination(const cc_unit& unit, bool animal) const {
    std::array<int32_t, kWanderCells> order;
    std::iota(order.begin(), order.end(), 0);
    // Shuffles by swapping each entry with one at or before it. All 48 draws are spent before the
    // first cell is tested, however early one fits.
    for (int32_t i = 1; i < kWanderCells; ++i) std::swap(order[i], order[village_rand() % (i + 1)]);
    const cc_point<int32_t> at = cell_of(unit);
    const int32_t margin = animal ? kAnimalMargin : 0;
    for (const int32_t g : order) {
        if (g == kWanderCentre) continue;
        // The remainder is the column and the quotient the row: entry 10 gives 3 - 3 = 0 and 1 - 3
        // = -2, two cells away along y.
        const cc_point<int32_t> cell{add32(at.x, g % kWanderSide - kWanderReach),
                                     add32(at.y, g / kWanderSide - kWanderReach)};
        // True here means the cell is accepted: for an animal a free area with the margin around
        // it, for others a buildable cell with nothing on the grid.
        const bool taken =
            animal ? is_area_free(cell, 1, 1, false, kAnimalMargin) : is_buildable_cell(cell) && !grid_at(cell);
        if (taken) return cell_to_world(cell);
    }
    cc_point<int32_t> cell{0, 0};
    // Reached only when none of the 48 neighbours was accepted; the search then starts from the
    // unit's own cell with the same margin.
    square_search(at, 1, 1, false, margin, cell);
    return cell_to_world(cell);
}

// An unknown record returns null before an id is used up. The map owns the hero from `add_unit`
// on, and the returned pointer is only a view of it.
cc_hero* cc_game::create_hero(int32_t info_id) {
    const cc_unit_info* info = m_provider->unit_info(info_id);
    if (!info) return nullptr;
    const cc_point<int32_t> start = random_grid_cell();
    cc_point<int32_t> cell{0, 0};
    square_search(start, 1, 1, false, 0, cell);
    auto owned = std::make_unique<cc_hero>(m_next_id, kTeamDefender, info);
    cc_hero* hero = owned.get();
    m_next_id = add32(m_next_id, 1);
    hero->set_return_to_guard(true);
    hero->set_mode(cc_hero::kModeWander);
    hero->set_position(cell_to_world(cell));
    // The function holds plain pointers to the game and to the hero that keeps it, so the game
    // must still exist whenever the hero asks for a cell.
    hero->set_wander_point([this, hero] { return wander_destination(*hero, false); });
    m_map.add_unit(std::move(owned));
    return hero;
}

// `create_hero` still searches for a random cell; that position and the wander mode are then
// replaced by the given point and the guard mode.
cc_hero* cc_game::place_hero(int32_t info_id, cc_point<int32_t> point) {
    cc_hero* hero = create_hero(info_id);
    if (!hero) return nullptr;
    hero->set_position(point);
    hero_guard_at(hero, point);
    // A ranged hero holds its post and reaches further from it.
    if (m_provider->bullet_info(hero->info().bullet_type)) {
        hero->set_move_speed(0);
        hero->set_attack_range(add32(hero->attack_range(), kRangedHeroExtraRange));
        // Once engaged, such a hero stays so for the life of its guard action, because only
        // arriving back at the post disengages it.
        hero->set_return_to_guard(false);
    }
    return hero;
}

void cc_game::hero_guard_at(cc_hero* hero, cc_point<int32_t> point) {
    hero->set_guard_point(point);
    hero->set_guard_radius(kHeroGuardRadius);
    hero->set_mode(cc_hero::kModeGuard);
    // `cc_hero::update` installs an action only when there is none, so the old one must be cleared
    // for the new mode to take effect.
    hero->set_action(nullptr);
}

void cc_game::hero_wander(cc_hero* hero) {
    hero->set_mode(cc_hero::kModeWander);
    hero->set_action(nullptr);
}

void cc_game::remove_hero(cc_hero* hero) {
    m_map.remove_unit(hero);
}

// Only wandering heroes count; a guarding one is passed over even when it stands on the cell. The
// first match in the map's order wins.
cc_hero* cc_game::find_hero_near_cell(cc_point<int32_t> cell) const {
    for (const auto& entry : m_map.units()) {
        auto* hero = dynamic_cast<cc_hero*>(entry.second.get());
        if (hero && hero->mode() == cc_hero::kModeWander && near_cell(*hero, cell)) return hero;
    }
    return nullptr;
}

cc_random_move_unit* cc_game::create_animal(int32_t info_id, cc_point<int32_t> cell) {
    const cc_unit_info* info = m_provider->unit_info(info_id);
    if (!info) return nullptr;
    auto owned = std::make_unique<cc_random_move_unit>(m_next_id, kTeamNeutral, info);
    cc_random_move_unit* animal = owned.get();
    m_next_id = add32(m_next_id, 1);
    animal->set_position(cell_to_world(cell));
    animal->set_wander_point([this, animal] { return wander_destination(*animal, true); });
    m_map.add_unit(std::move(owned));
    return animal;
}

// Roaming units, heroes among them, leave the map directly; other units go through `remove_unit`.
void cc_game::remove_animal_or_unit(cc_unit* unit) {
    if (dynamic_cast<cc_random_move_unit*>(unit)) {
        m_map.remove_unit(unit);
    } else {
        remove_unit(unit);
    }
}

cc_random_move_unit* cc_game::find_animal_near_cell(cc_point<int32_t> cell) const {
    for (const auto& entry : m_map.units()) {
        auto* animal = dynamic_cast<cc_random_move_unit*>(entry.second.get());
        // A hero is a roaming unit too, so the first cast alone would let heroes through.
        if (animal && !dynamic_cast<cc_hero*>(animal) && near_cell(*animal, cell)) return animal;
    }
    return nullptr;
}

cc_unit* cc_game::replace_animal_with_unit(cc_random_move_unit* animal, int32_t info_id) {
    const cc_unit_info* info = m_provider->unit_info(info_id);
    cc_point<int32_t> cell;
    // The room is searched for while the animal still lives, so a failure returns null and leaves
    // it in place.
    if (!info || !square_search(cell_of(*animal), info->building_width, info->building_height, false, 0, cell))
        return nullptr;
    remove_animal_or_unit(animal);
    return place_building(kTeamNeutral, info_id, cell, false);
}

// Farmers.

void cc_game::create_farmers(farmer_work_pos_function work_pos) {
    // Stored before the loop, because `create_farmer` both calls it and hands it to each farmer.
    m_farmer_work_pos = std::move(work_pos);
    for (int32_t i = 0; i < kFarmerPairs; ++i) {
        create_farmer(kFarmerType0);
        create_farmer(kFarmerType1);
    }
}

void cc_game::create_farmer(EFarmerType type) {
    const cc_unit_info* info = m_provider->unit_info(farmer_info_id(type));
    if (!info) return;
    auto owned = std::make_unique<cc_farmer>(m_next_id, kTeamNeutral, info, type, m_farmer_work_pos);
    cc_farmer* farmer = owned.get();
    m_next_id = add32(m_next_id, 1);
    cc_point<int32_t> place;
    EUnitAnimType anim = kAnimStand;
    bool visible = true;
    // The callback may change all three values; without one the farmer stands and is visible.
    if (m_farmer_work_pos) m_farmer_work_pos(type, place, anim, visible);
    farmer->set_position(place);
    farmer->set_anim(anim);
    farmer->set_visible(visible);
    m_map.add_unit(std::move(owned));
    // The map owns the farmer; this list holds plain pointers, used to speed farmers up and to
    // stop them.
    m_farmers.push_back(farmer);
}

void cc_game::stop_farmers() {
    for (cc_farmer* farmer : m_farmers) farmer->set_action(nullptr);
}

// Camp soldiers.

cc_soldier* cc_game::create_soldier(int32_t team, int32_t info_id) {
    const cc_unit_info* info = m_provider->unit_info(info_id);
    if (!info) return nullptr;
    // The soldier joins the map without a position being set here; `send_soldier` can scatter it
    // over its camp.
    auto soldier = std::make_unique<cc_soldier>(m_next_id, team, info);
    m_next_id = add32(m_next_id, 1);
    return m_map.add_unit(std::move(soldier));
}

void cc_game::remove_soldier(cc_soldier* soldier) {
    m_map.remove_unit(soldier);
}

void cc_game::send_soldier(cc_soldier* soldier, int32_t building_id, bool keep_place, bool stand_off,
                           bool show_at_arrival) {
    const cc_unit* building = m_map.find_unit(building_id);
    if (!building) return;
    // The footprint's width serves for both axes, here and as the camp size.
    const int32_t extent = mul32(building->info().building_width, kBuildingCellSize);
    const cc_point<int32_t> centre = building->position();
    // A camp without a footprint has nothing to scatter over: the soldier keeps its place.
    if (!keep_place && extent >= 1) {
        const int32_t x = scatter(centre.x, extent);  // the first draw is x
        soldier->set_position({x, scatter(centre.y, extent)});
    }
    soldier->set_camp_size(stand_off ? extent : 0);
    // A hidden soldier that is to be seen at arrival is shown before it sets off, so its walk is
    // visible too.
    if (show_at_arrival && !soldier->visible()) soldier->set_visible(true);
    soldier->set_camp_center(centre);
    // Three steps in a row: walk to the spot, set the visibility, then idle. The camp's size and
    // centre are set before `camp_spot` is asked for the target.
    soldier->set_action(walk_then(
        *soldier, soldier->camp_spot(),
        cc_action::then(make_action<cc_action_visible>(show_at_arrival), make_action<cc_action_soldier_idle>())));
}

}  // namespace cc_engine
