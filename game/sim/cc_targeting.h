#pragma once
#include <cstdint>
#include <vector>

#include "game/sim/cc_point.h"

namespace cc_engine {

class cc_map;
class cc_unit;

// The questions targeting, the attack cycle and the skills ask about units: who is an enemy,
// who is in reach, and the enemies near a point. Every walk is in ascending id order or in the
// order of the map's kind list; every distance sort is the simulation's introsort by squared
// distance, so equal distances keep the order that sort leaves.

// The teams a unit fights: an attacker (team 1) fights team 2, any other unit team 1.
int32_t enemy_mask(const cc_unit& unit);
// A unit belongs to a mask when its team, bitwise and the mask, is its team (never team 4).
bool in_mask(const cc_unit& unit, int32_t mask);

// `target` is neither neutral nor of the unit's team, and alive.
bool is_valid_target(const cc_unit& unit, const cc_unit& target);
// `target` is valid and within the unit's attack range of `point`, measured between the two
// units' edges (half their sizes), and no nearer than the record's minimum range when it has one.
bool in_attack_range(const cc_unit& unit, const cc_unit& target, cc_point<int32_t> point);
// The same with 50 units of slack on the far side.
bool in_attack_range_loose(const cc_unit& unit, const cc_unit& target, cc_point<int32_t> point);

// A unit and its squared distance from a point, as the sort by distance orders them.
struct cc_distance_key {
    cc_unit* unit;
    int32_t d2;
};

// Living units of the mask but walls, in ascending id order; sorted by distance from the point
// when asked.
std::vector<cc_unit*> enemies_near(const cc_map& map, cc_point<int32_t> point, int32_t mask, bool sort);
// The same into `found`, sorted with `keys` as the sort's storage.
void enemies_near(const cc_map& map, cc_point<int32_t> point, int32_t mask, std::vector<cc_unit*>& found,
                  std::vector<cc_distance_key>& keys);
// Living units of one kind (walls never) of the mask, in the order of the map's kind list;
// sorted by distance from the point when asked.
std::vector<cc_unit*> units_of_kind(const cc_map& map, cc_point<int32_t> point, int32_t kind, int32_t mask, bool sort);
// The same into `found`, sorted with `keys` as the sort's storage.
void units_of_kind(const cc_map& map, cc_point<int32_t> point, int32_t kind, int32_t mask, std::vector<cc_unit*>& found,
                   std::vector<cc_distance_key>& keys);
// The first living unit of the kind and mask at the least distance from the point (walls
// included), or null.
cc_unit* nearest_of_kind(const cc_map& map, cc_point<int32_t> point, int32_t kind, int32_t mask);
// The first living unit of the mask but walls, in id order, at the least distance, or null.
cc_unit* nearest_enemy(const cc_map& map, cc_point<int32_t> point, int32_t mask);

// Sorts units by squared distance from a point, ascending, with the simulation's introsort.
void sort_by_distance(std::vector<cc_unit*>& units, cc_point<int32_t> point);
// The same with `keys` as the sort's storage.
void sort_by_distance(std::vector<cc_unit*>& units, cc_point<int32_t> point, std::vector<cc_distance_key>& keys);

}  // namespace cc_engine
