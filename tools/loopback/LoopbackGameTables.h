#pragma once
#include "tools/loopback/LoopbackTableRules.h"

// The loopback game server's table rules read from the game's own tables: HeroData's star steps,
// promotions and yellow levels, HeroManager's beyond-god steps and yellow items,
// AchievementData's steps, EnterPrizeData's days, StoreData's prices and InstanceManager's price
// of the hunt's paid opening, as the process has them
// loaded when a request asks (the program loads them at start; in a process that also runs the
// game, they are the game's, read on the server's thread while the game waits for its answers).
LoopbackTableRules loopbackGameTableRules();
