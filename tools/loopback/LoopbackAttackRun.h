#pragma once
#include "tools/loopback/LoopbackAttackRules.h"

// The loopback game server's settlement rules of the game itself, with the game's simulation and
// its unit, building, soldier and campaign tables (CombatUnitData, BuildingData, SoldierData,
// InstanceData, loaded before any attack ends).
//
// runAttack re-runs the fight as a replay runs it: the village built, the summary's guarding
// heroes and deployments put down on their ticks, one 30 ms step after another up to the end
// tick the attacker reported, or sooner once no defender but walls is left. Nothing the
// attacker claims is taken over but the end tick, held to the fight's 6000 ticks. Loot follows
// the battle screens' rules: each building yields the share of its lootable amounts that its
// hit points lost, a guarding hero its meat when it falls, the looting heroes half as much
// again; the lobby levels' gap sets the factor. A guarding hero that falls while a hero of the
// attacker's is on the field gives the items it carries. An instance's village yields what its
// buildings hold, as it stands, and its guards no meat. Deterministic: the same village, summary
// and level give the same outcome. capacity is the building table's "max_reserve", dispatchPrice
// the soldier table's cost of the research level (SoldierData, loaded with the others), the
// price the attack screen charges, stage the campaign table's row of an instance battle and hunt
// the table's meat hill of a lobby level.
// The tables are the process's singletons and runAttack adds hero records to them on the
// server's thread: in a process that also runs the game, the game must be waiting for the
// settlement meanwhile (the road's frames wait for the server's answers before they run).
LoopbackAttackRules loopbackGameAttackRules();
