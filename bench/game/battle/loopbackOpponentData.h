#pragma once
#include "game/data/BattleRecord.h"

// The neighbour's village as the loopback game server sends it for a battle: its name, heroes,
// buildings, ground items and animals.
OpponentData loopbackOpponentData();
