/*
 * Keeps a battle's units, bullets, global buffs and fine grid, and advances them by one tick at a
 * time. Adding a unit enters it in the owning map and in several borrowed lists, and removal has
 * to clear the same lists and undo the same buffs and crowding. A step moves the bullets, retires
 * those that landed, passes on a pending re-path, updates the acting units, fires the end-of-tick
 * slots and only then raises the tick. Signals carry the tick they fire in. List orders decide
 * both update order and checksum, so they are part of the simulation's result.
 */
#include "game/sim/cc_map.h"

#include <algorithm>

#include "game/sim/cc_action_pool.h"
#include "game/sim/cc_bullet.h"
#include "game/sim/cc_checksum.h"
#include "game/sim/cc_choice_buffers.h"
#include "game/sim/cc_directions.h"
#include "game/sim/cc_global_buff.h"
#include "game/sim/cc_map_signals.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_pather.h"
#include "game/sim/cc_random.h"
#include "game/sim/cc_trap.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info_provider.h"

namespace cc_engine {
namespace {

// Global buff `mod_type`s.
constexpr int32_t kModHitPoints = 0;
constexpr int32_t kModAttackDamage = 1;

// value * n / d in 32-bit arithmetic. A divisor of 0 (a modifier of scale 0 being undone)
// would divide by zero: the value is left as it is.
int32_t scaled(int32_t value, int32_t n, int32_t d) {
    // The product wraps and the quotient truncates toward zero: 7 with n 3 and d 2 gives 21 / 2 =
    // 10.
    return d == 0 ? value : div32(mul32(value, n), d);
}

// A modifier type other than these two changes nothing. Hit points and their maximum take the same
// ratio: 50 of 200 at 3/2 becomes 75 of 300.
void scale_unit(cc_unit& unit, int32_t mod_type, int32_t n, int32_t d) {
    if (mod_type == kModAttackDamage) {
        unit.set_attack_damage(scaled(unit.attack_damage(), n, d));
    } else if (mod_type == kModHitPoints) {
        unit.set_hp_max(scaled(unit.hp_max(), n, d));
        unit.set_hp(scaled(unit.hp(), n, d));
    }
}

void apply_buff(const cc_global_buff& buff, cc_unit& unit) {
    if (buff.applies_to(unit)) scale_unit(unit, buff.info->mod_type, buff.info->mod_value, kGlobalBuffUnitScale);
}

// Swaps the multiplier and divisor of apply_buff. It relies on applies_to answering as it did when
// the buff was applied.
void undo_buff(const cc_global_buff& buff, cc_unit& unit) {
    if (buff.applies_to(unit)) scale_unit(unit, buff.info->mod_type, kGlobalBuffUnitScale, buff.info->mod_value);
}

// Keeps the order of the remaining units, which the kind and acting lists promise; a unit not in
// the list changes nothing.
void erase_all(std::vector<cc_unit*>& units, cc_unit* unit) {
    units.erase(std::remove(units.begin(), units.end(), unit), units.end());
}

}  // namespace

// The provider is borrowed and must outlive the map. make_pather receives a map still under
// construction: by declaration order the cells exist by then, but the generator, choice buffers
// and action pool do not.
cc_map::cc_map(const cc_unit_info_provider* provider, bool battle_active)
    : m_signals(std::make_unique<cc_map_signals>()),
      m_provider(provider),
      m_battle_active(battle_active),
      m_cells(static_cast<size_t>(kFineGridSize * kFineGridSize)),
      m_pather(make_pather(*this)),
      m_random(std::make_shared<cc_random_impl>()),
      m_choice_buffers(std::make_unique<cc_choice_buffers>()),
      m_action_pool(std::make_shared<cc_action_pool>()) {
    m_bullets.reserve(kBulletRoom);
}

// Units still on the map go with it, silently: the views that listen have gone already.
cc_map::~cc_map() {
    // Bullets still in flight do get their bullet_removed signal here, while the units exist.
    reset();
    m_by_id.clear();
    m_id_slots.clear();
    m_units.clear();
}

// The first unit of m_by_id whose id is not below `id`.
std::vector<cc_unit*>::const_iterator cc_map::by_id_from(int32_t id) const {
    // Needs m_by_id sorted. With ids -1000, 3 and 7, asking for 5 answers the place of 7, which is
    // also where 5 would be inserted; past the largest id it answers the end.
    return std::lower_bound(m_by_id.begin(), m_by_id.end(), id,
                            [](const cc_unit* unit, int32_t key) { return unit->id() < key; });
}

cc_unit* cc_map::find_unit(int32_t id) const {
    if (id >= 0 && id < kIdSlotLimit)
        return static_cast<size_t>(id) < m_id_slots.size() ? m_id_slots[static_cast<size_t>(id)] : nullptr;
    // Negative ids, such as those of summoned units, and ids from 65536 up take the binary search,
    // which may stop at a larger id, hence the equality test.
    const auto found = by_id_from(id);
    return found != m_by_id.end() && (*found)->id() == id ? *found : nullptr;
}

// Asked once, as the unit is added, so later changes of its values neither put it into m_acting
// nor take it out. The skill test does not look at hit points.
bool cc_map::can_act(const cc_unit& unit) const {
    const cc_unit_info& info = unit.info();
    if (info.can_attack && unit.attack_range() > 0 && unit.attack_damage() > 0 && unit.hp() > 0) return true;
    if (unit.move_speed() >= 1 && unit.hp() > 0) return true;
    return unit.skill() && m_provider->skill_info(info.skill_type, info.skill_level);
}

cc_unit* cc_map::add_unit(std::unique_ptr<cc_unit> owned) {
    cc_unit* unit = owned.get();
    if (!m_units.emplace(unit->id(), std::move(owned)).second) CC_SIM_TRAP("a unit of this id is on the map already");
    m_by_id.insert(by_id_from(unit->id()), unit);
    if (const int32_t id = unit->id(); id >= 0 && id < kIdSlotLimit) {
        // New slots are null: adding id 9 to an empty table makes ten slots, nine of them without
        // a unit.
        if (static_cast<size_t>(id) >= m_id_slots.size()) m_id_slots.resize(static_cast<size_t>(id) + 1, nullptr);
        m_id_slots[static_cast<size_t>(id)] = unit;
    }
    unit->set_map(this);
    unit->block_footprint();
    const cc_point<int32_t> position = unit->position();
    // Position (130, 60) falls in cell (5, 2). The space added to this cell is taken from
    // crowd_cell() at removal, so whatever moves the crowd cell must move the space with it.
    unit->m_crowd_cell = {position.x / kFineCellSize, position.y / kFineCellSize};
    if (unit->team() == kTeamAttacker) add_crowding(unit->crowd_cell(), unit->info().space);
    // A record's kind comes from a data file: one outside 0..6 joins no kind list.
    const int32_t kind = unit->info().type;
    if (kind >= 0 && kind < kUnitKindCount) m_kind_units[kind].push_back(unit);
    // Judged on the values before the buffs below scale them.
    if (can_act(*unit)) m_acting.push_back(unit);
    for (const auto& buff : m_global_buffs) apply_buff(*buff, *unit);
    // Announced last, so that listeners find the unit registered and already scaled.
    m_signals->unit_added(m_tick, unit);
    return unit;
}

std::unique_ptr<cc_unit> cc_map::remove_unit(cc_unit* unit) {
    if (unit->map() != this) CC_SIM_TRAP("the unit is not on this map");
    // Undone first, so the unit is handed back without this map's modifiers.
    for (const auto& buff : m_global_buffs) undo_buff(*buff, *unit);
    if (unit->team() == kTeamAttacker) add_crowding(unit->crowd_cell(), -unit->info().space);
    for (auto& kind_units : m_kind_units) erase_all(kind_units, unit);
    erase_all(m_acting, unit);
    // Frees the footprint while the unit still has its map, the reverse of the order in add_unit.
    unit->unblock_footprint();
    unit->set_map(nullptr);
    m_by_id.erase(by_id_from(unit->id()));
    if (const int32_t id = unit->id(); id >= 0 && id < kIdSlotLimit) m_id_slots[static_cast<size_t>(id)] = nullptr;
    const auto entry = m_units.find(unit->id());
    // Ownership is taken out before the entry is erased; otherwise erasing would delete the unit
    // that is announced and answered below.
    std::unique_ptr<cc_unit> owned = std::move(entry->second);
    m_units.erase(entry);
    m_signals->unit_removed(m_tick, unit);
    return owned;
}

// Starts again from the first entry each round, because remove_unit erases it. A unit added by a
// listener meanwhile is removed too.
void cc_map::remove_all_units() {
    while (!m_units.empty()) remove_unit(m_units.begin()->second.get());
}

void cc_map::step() {
    // Bullets present when the pass begins; one fired during it is first updated next tick.
    const size_t bullet_count = m_bullets.size();
    m_landed.clear();
    // A bullet is either in flight or spare, so neither list outgrows the most ever in flight.
    m_landed.reserve(m_bullets.capacity());
    m_spare_bullets.reserve(m_bullets.capacity());
    // Goes by index, since a bullet fired during an update may reallocate the list. Landed bullets
    // stay owned by m_bullets until the next loop.
    for (size_t i = 0; i < bullet_count; ++i)
        if (m_bullets[i]->update()) m_landed.push_back(m_bullets[i].get());
    for (cc_bullet* bullet : m_landed) {
        m_signals->bullet_removed(m_tick, bullet);
        // Searched by address after the signal: earlier erasures shift positions, and a listener
        // may have added a bullet.
        const auto owned = std::find_if(m_bullets.begin(), m_bullets.end(),
                                        [bullet](const std::unique_ptr<cc_bullet>& b) { return b.get() == bullet; });
        m_spare_bullets.push_back(std::move(*owned));
        m_bullets.erase(owned);
    }

    const bool repath = m_repath;
    // Cleared before the units' pass, so a request raised during that pass waits for the next
    // step, while one raised by a landing bullet counts in this one.
    m_repath = false;
    if (repath) {
        for (cc_unit* unit : m_acting)
            if (unit->team() == kTeamAttacker) unit->mark_repath();
    }

    // Units present when the pass begins; one added during it (a summon) acts next tick.
    const size_t acting_count = m_acting.size();
    // Runs in order of addition, not by id. Additions only append, but the count is fixed
    // beforehand, so no unit may leave m_acting during the pass.
    for (size_t i = 0; i < acting_count; ++i) m_acting[i]->update();

    // A step with nothing waiting for its end skips the firing: most steps of a battle.
    if (!m_signals->end_of_tick.empty()) {
        m_signals->end_of_tick(m_tick, this);
        m_signals->end_of_tick.disconnect_all_slots();
    }
    ++m_tick;
}

void cc_map::reset() {
    // Fires with the old tick, before it returns to 0. Listeners must not add bullets during this
    // walk. The bullets are then deleted, not kept as spares.
    for (const auto& bullet : m_bullets) m_signals->bullet_removed(m_tick, bullet.get());
    m_bullets.clear();
    m_global_buffs.clear();
    m_tick = 0;
    m_repath = false;
    m_random->reset();
}

cc_bullet* cc_map::fire_bullet(cc_unit& shooter, cc_unit& target, int32_t bullet_type, int32_t damage) {
    const cc_bullet_info* info = m_provider->bullet_info(bullet_type);
    if (!info) return nullptr;
    // The bullet leaves half the shooter's size ahead of its facing.
    const cc_point<int32_t> direction = shooter.facing_vector();
    // A size of 50 gives 25, so a facing whose x equals kDirectionLength starts the bullet 25
    // units further along x.
    const int32_t half = shooter.info().size / 2;
    const cc_point<int32_t> from = shooter.position();
    const cc_point<int32_t> start{add32(from.x, mul32(direction.x, half) / kDirectionLength),
                                  add32(from.y, mul32(half, direction.y) / kDirectionLength)};
    // -1 stands for no tracked unit; the bullet then has only the target's present position to aim
    // at.
    const int32_t tracked = info->track != 0 ? target.id() : -1;
    std::unique_ptr<cc_bullet> bullet = make_bullet(bullet_type, start, target.position(), tracked, shooter.id(),
                                                    info->speed, damage, info->blast_radius, target.team());
    bullet->set_altitudes(shooter.info().altitude, target.info().altitude, shooter.info().altitude);
    // Planned before add_bullet, whose signal hands the bullet to listeners.
    bullet->plan_flight();
    return add_bullet(std::move(bullet));
}

std::unique_ptr<cc_bullet> cc_map::make_bullet(int32_t bullet_type, cc_point<int32_t> start,
                                               cc_point<int32_t> target_point, int32_t tracked_id, int32_t owner_id,
                                               int32_t speed, int32_t damage, int32_t blast_radius,
                                               int32_t team_filter) {
    if (m_spare_bullets.empty())
        return std::make_unique<cc_bullet>(bullet_type, this, start, target_point, tracked_id, owner_id, speed, damage,
                                           blast_radius, team_filter);
    // Takes the spare that landed last. Its address returns with a new flight, so a listener must
    // forget a bullet's pointer once bullet_removed has fired. relaunch needs no map, as spares
    // come from this map.
    std::unique_ptr<cc_bullet> bullet = std::move(m_spare_bullets.back());
    m_spare_bullets.pop_back();
    bullet->relaunch(bullet_type, start, target_point, tracked_id, owner_id, speed, damage, blast_radius, team_filter);
    return bullet;
}

cc_bullet* cc_map::add_bullet(std::unique_ptr<cc_bullet> bullet) {
    cc_bullet* added = bullet.get();
    m_bullets.push_back(std::move(bullet));
    m_signals->bullet_added(m_tick, added);
    return added;
}

// An unknown id is ignored. The scan ends at the first buff that covers the new one, which is then
// dropped, or that the new one covers, which is replaced in its place in the list; otherwise the
// new buff is appended.
void cc_map::add_global_buff(int32_t team, int32_t id) {
    const cc_global_buff_info* info = m_provider->global_buff_info(id);
    if (!info) return;
    auto added = std::make_shared<cc_global_buff>(cc_global_buff{team, info});
    for (auto& present : m_global_buffs) {
        if (present->covers(*added)) return;
        if (added->covers(*present)) {
            for (cc_unit* unit : m_by_id) {
                // The old modifier comes off before the new one goes on, so the two never
                // multiply.
                undo_buff(*present, *unit);
                apply_buff(*added, *unit);
            }
            present = std::move(added);
            return;
        }
    }
    for (cc_unit* unit : m_by_id) apply_buff(*added, *unit);
    m_global_buffs.push_back(std::move(added));
}

cc_map_cell* cc_map::grid_cell(cc_point<int32_t> cell) {
    // Reuses the bounds test of cell_at; the cast is allowed because this map is not const.
    return const_cast<cc_map_cell*>(static_cast<const cc_map*>(this)->cell_at(cell));
}

void cc_map::set_cell_blocked(cc_point<int32_t> cell, bool blocked, cc_unit* unit) {
    cc_map_cell* target = grid_cell(cell);
    // Blocking a blocked cell changes nothing, so its first occupant stays and the path finder
    // keeps its cached searches.
    if (!target || target->blocked == (blocked ? 1 : 0)) return;
    target->blocked = blocked ? 1 : 0;
    m_pather->reset();
    // A cell two units cover is freed when either of them unblocks.
    target->occupant = blocked ? unit : nullptr;
}

// A negative space takes crowding away, as remove_unit does.
void cc_map::add_crowding(cc_point<int32_t> cell, int32_t space) {
    cc_map_cell* target = grid_cell(cell);
    if (target) target->crowding = add32(target->crowding, space);
}

// The order of the writes is part of the sum: units by ascending id, then the map's own values,
// then bullets and buffs in list order. Reordering either list or these lines changes the result.
void cc_map::checksum(cc_checksum& sum) const {
    for (const cc_unit* unit : m_by_id)
        if (unit->team() != kTeamNeutral) unit->checksum(sum);
    cc_checksum_writer out(sum);
    out.i32(m_tick);
    out.boolean(m_repath);
    out.u32(m_random->last());
    for (const auto& bullet : m_bullets) bullet->checksum(out.nested());
    for (const auto& buff : m_global_buffs) {
        // Writes the buff's contents, as pointers would differ between runs.
        out.i32(buff->team);
        out.i32(buff->info->target_indicate);
        out.i32(buff->info->mod_type);
        out.i32(buff->info->mod_value);
    }
}

}  // namespace cc_engine
