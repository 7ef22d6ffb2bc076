#pragma once
#include "tools/loopback/LoopbackPriceRules.h"

// The game's own prices for the loopback game server: every one is the game's Cost, the rule
// the game's screens show and its player state pays, read from the process's tables
// (BuildingData, StoreData, ItemData, UpgradeSoldierData), which must be loaded before a
// request is priced. The tables are only read, on the server's thread.
LoopbackPriceRules loopbackGamePrices();
