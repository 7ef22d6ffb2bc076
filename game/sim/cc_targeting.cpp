/*
 * Decides which units may be fought, which are in reach and which lie nearest a point. Lists are
 * built in two steps: a walk over one of the map's lists filters units into `found`, then a sort
 * by squared distance may reorder them. The overloads that take `keys` work in the caller's
 * vectors, the others in their own. The nearest queries build no list and settle for one pass.
 * Results describe the moment of the call and go stale once units move or die.
 */
#include "game/sim/cc_targeting.h"

#include "game/sim/cc_introsort.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"

namespace cc_engine {
namespace {

// Each mask is named for the side that looks, not the side it selects: an attacker searches with
// the defender's bit.
constexpr int32_t kAttackerMask = kTeamDefender;
constexpr int32_t kDefenderMask = kTeamAttacker;
// The loose range reaches this much further: a target that stepped just out of reach is still
// attacked.
constexpr int32_t kLooseRangeSlack = 50;

bool alive(const cc_unit& unit) {
    return unit.hp() > 0;
}

bool targeting_is_wall(const cc_unit& unit) {
    return unit.info().type == kUnitKindWall;
}

// Measured from the unit's position alone; its size comes in later, through `edges`.
int32_t distance2(const cc_unit& unit, cc_point<int32_t> point) {
    return dist2(unit.position().x, unit.position().y, point.x, point.y);
}

// Whether `point` lies within reach of `target`, the reach stretched by `slack`.
bool in_range(const cc_unit& unit, const cc_unit& target, cc_point<int32_t> point, int32_t slack) {
    if (!is_valid_target(unit, target)) return false;
    // Half of both sizes together, rounded down: sizes 75 and 100 give 87.
    const int32_t edges = (unit.info().size + target.info().size) / 2;
    const int32_t d2 = distance2(target, point);
    const int32_t range_min = unit.info().attack_range_min;
    // A distance equal to the minimum passes. With a minimum of 200 and edges of 87, a target 280
    // away is refused, since 280 - 87 = 193. A minimum below 1 skips the square root.
    if (range_min >= 1 && sub32(int_sqrt(d2), edges) < range_min) return false;
    // Squares are compared, so no root is needed. Range 300, edges 87 and no slack give a reach of
    // 387: a target 387 away is in reach, one 388 away is not. The slack never loosens the minimum
    // above.
    const int32_t reach = add32(add32(unit.attack_range(), edges), slack);
    return mul32(reach, reach) >= d2;
}

// The first unit at the least distance among those the filter keeps.
template <typename Units, typename Keep>
cc_unit* nearest(const Units& units, cc_point<int32_t> point, Keep keep) {
    cc_unit* best = nullptr;
    int32_t best_d2 = 0;
    for (cc_unit* unit : units) {
        if (!keep(*unit)) continue;
        const int32_t d2 = distance2(*unit, point);
        // The strict comparison leaves a tie to the unit met first, so the order of the list is
        // part of the result.
        if (!best || d2 < best_d2) {
            best = unit;
            best_d2 = d2;
        }
    }
    return best;
}

// Living units of the mask but walls, in ascending id order, into `found`.
void gather_enemies(const cc_map& map, int32_t mask, std::vector<cc_unit*>& found) {
    found.clear();
    for (cc_unit* unit : map.units_by_id())
        if (alive(*unit) && in_mask(*unit, mask) && !targeting_is_wall(*unit)) found.push_back(unit);
}

// Living units of one kind (walls never) of the mask, in the map's kind list order, into `found`.
void gather_kind(const cc_map& map, int32_t kind, int32_t mask, std::vector<cc_unit*>& found) {
    found.clear();
    for (cc_unit* unit : map.kind_units(kind))
        if (alive(*unit) && in_mask(*unit, mask) && !targeting_is_wall(*unit)) found.push_back(unit);
}

}  // namespace

int32_t enemy_mask(const cc_unit& unit) {
    return unit.team() == kTeamAttacker ? kAttackerMask : kDefenderMask;
}

bool in_mask(const cc_unit& unit, int32_t mask) {
    // Team 4 against mask 1 gives 0, which is not 4, so neutral units fail both masks used here.
    return (unit.team() & mask) == unit.team();
}

bool is_valid_target(const cc_unit& unit, const cc_unit& target) {
    // Walls pass this test, although the gathering walks leave them out.
    return target.team() != kTeamNeutral && target.team() != unit.team() && alive(target);
}

bool in_attack_range(const cc_unit& unit, const cc_unit& target, cc_point<int32_t> point) {
    return in_range(unit, target, point, 0);
}

bool in_attack_range_loose(const cc_unit& unit, const cc_unit& target, cc_point<int32_t> point) {
    return in_range(unit, target, point, kLooseRangeSlack);
}

void enemies_near(const cc_map& map, cc_point<int32_t> point, int32_t mask, std::vector<cc_unit*>& found,
                  std::vector<cc_distance_key>& keys) {
    // Whatever `found` held is dropped, but its storage stays, so a caller that keeps both vectors
    // saves allocations.
    gather_enemies(map, mask, found);
    sort_by_distance(found, point, keys);
}

std::vector<cc_unit*> enemies_near(const cc_map& map, cc_point<int32_t> point, int32_t mask, bool sort) {
    std::vector<cc_unit*> found;
    gather_enemies(map, mask, found);
    if (sort) sort_by_distance(found, point);
    return found;
}

void units_of_kind(const cc_map& map, cc_point<int32_t> point, int32_t kind, int32_t mask, std::vector<cc_unit*>& found,
                   std::vector<cc_distance_key>& keys) {
    gather_kind(map, kind, mask, found);
    sort_by_distance(found, point, keys);
}

std::vector<cc_unit*> units_of_kind(const cc_map& map, cc_point<int32_t> point, int32_t kind, int32_t mask, bool sort) {
    std::vector<cc_unit*> found;
    gather_kind(map, kind, mask, found);
    if (sort) sort_by_distance(found, point);
    return found;
}

cc_unit* nearest_of_kind(const cc_map& map, cc_point<int32_t> point, int32_t kind, int32_t mask) {
    // The filter has no wall test: asked for the wall kind, this finds walls where units_of_kind
    // returns an empty list.
    return nearest(map.kind_units(kind), point,
                   [mask](const cc_unit& unit) { return alive(unit) && in_mask(unit, mask); });
}

cc_unit* nearest_enemy(const cc_map& map, cc_point<int32_t> point, int32_t mask) {
    return nearest(map.units_by_id(), point, [mask](const cc_unit& unit) {
        return alive(unit) && in_mask(unit, mask) && !targeting_is_wall(unit);
    });
}

void sort_by_distance(std::vector<cc_unit*>& units, cc_point<int32_t> point, std::vector<cc_distance_key>& keys) {
    // Each unit's distance is taken once; the sort compares the pairs by distance alone.
    keys.clear();
    for (cc_unit* unit : units) keys.push_back({unit, distance2(*unit, point)});
    // Another sort algorithm could leave ties in another order and so change which target comes
    // first.
    introsort(keys.data(), keys.data() + keys.size(),
              [](const cc_distance_key& a, const cc_distance_key& b) { return a.d2 < b.d2; });
    // The keys were refilled from `units`, so both have the same length and each slot is
    // overwritten.
    for (size_t i = 0; i < keys.size(); ++i) units[i] = keys[i].unit;
}

void sort_by_distance(std::vector<cc_unit*>& units, cc_point<int32_t> point) {
    std::vector<cc_distance_key> keys;
    keys.reserve(units.size());
    sort_by_distance(units, point, keys);
}

}  // namespace cc_engine
