#pragma once
#include <cstdint>

namespace cc_engine {

// The seven record kinds: a unit record's `type`, 0..6. The kind indexes the target priorities
// and the map's per-kind lists; some kinds, and some sub-kinds (the record's `type_ex`), have a
// role of their own in the simulation.

// Buildings without a role of their own: the lobby.
constexpr int32_t kUnitKindBuilding = 0;
// Buildings that shoot; sub-kind 1 fires line shots.
constexpr int32_t kUnitKindShooter = 1;
constexpr int32_t kShooterLineShot = 1;
// Resource buildings, on which the loot modifiers and the x2 troops act.
constexpr int32_t kUnitKindResource = 2;
// Walls, one cell each: never chosen by target priority, only attacked when they block a path.
constexpr int32_t kUnitKindWall = 3;
// Troops. Sub-kind 1 is the wall breaker (x40 against walls), 2 deals x2 against resource
// buildings, 3 x4 against shooters.
constexpr int32_t kUnitKindTroop = 4;
constexpr int32_t kTroopWallBreaker = 1;
constexpr int32_t kTroopDoubleVsResource = 2;
constexpr int32_t kTroopQuadrupleVsShooter = 3;
// Heroes: a hero's hit turns a strike-back unit on it; sub-kind 1 attacks faster with every hit.
constexpr int32_t kUnitKindHero = 5;
constexpr int32_t kHeroQuickening = 1;
// Decorations and the village's other units. Sub-kind 1 never forbids a deployment beside it,
// is left out of the hero-hunting skills' targets and loses mana capacity as it attacks.
constexpr int32_t kUnitKindDecoration = 6;
constexpr int32_t kDecorationSubKindFree = 1;

constexpr int32_t kUnitKindCount = 7;

}  // namespace cc_engine
