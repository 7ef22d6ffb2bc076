#pragma once
#include <cstdint>

#include "tools/sim_scenarios/scripted_battle.h"

// Unit ids of the raid's village, dealt in the order the buildings are placed: the lobby,
// the four towers, ..., then the walls from 13 on.
constexpr int32_t kFirstTowerId = 1;
constexpr int32_t kFirstWallId = 13;
// The walls take 32 ids and the chain tower one; the first troop deployed comes after them.
constexpr int32_t kFirstTroopId = kFirstWallId + 32 + 1;

// The golden raid, which the determinism test checks against its stored checksums and the
// benchmark times. A walled village: a lobby inside a ring of walls, four towers, a mortar, a line
// tower, a chain tower, two mines and a storage outside it, a decoration, and neutral ground items.
// Soldiers, a wall breaker, a tower buster, heroes and a guard land on their ticks; some walk to a
// point first, the rest decide for themselves. Five heroes carry skills: a critical strike, a
// summons of two troops, a shield that explodes, an attack aura and a gold-loot bonus. The defence
// shoots back with tracking arrows, mortar shells, line shots and lightning chains. One blow
// destroys a tower early, so that every walker re-paths.
battle_script golden_raid();
