#pragma once
#include <cstdint>
#include <functional>

#include "tools/loopback/LoopbackReplays.h"
#include "tools/loopback/ServerFrame.h"

// The village an attack was fought on, as the server sent it to the attacker: its building,
// plant and animal lists (count at 8, records from 12).
struct LoopbackAttackVillage {
    Bytes buildings, plants, animals;
};

// What the server's own run of an attack found: where it stopped, the world's checksum there,
// the stars and destruction percent, and the gold, wood and meat taken (the looting heroes'
// bonus included).
struct LoopbackAttackOutcome {
    int32_t endTick = 0;
    uint32_t checksum = 0;
    int32_t stars = 0;
    int32_t percent = 0;
    uint32_t gold = 0, wood = 0, meat = 0;
};

// How the loopback game server settles a player's attack, given to it by its owner: without
// rules an attack wins and loses nothing. runAttack runs the fight of a summary (its guarding
// heroes and deployments with their ticks, its end tick) on the village for a player whose
// lobby has the level given; capacity answers a storage's (or the lobby's) "max_reserve" by
// kind and level; dispatchPrice the gold one soldier dispatched into an attack costs, by its
// type and research level.
struct LoopbackAttackRules {
    std::function<LoopbackAttackOutcome(const LoopbackAttackVillage& village,
                                        const LoopbackSummary& summary, int32_t ownLobbyLevel)>
        runAttack;
    std::function<int32_t(int16_t kind, int16_t level)> capacity;
    std::function<int32_t(int32_t type, int32_t level)> dispatchPrice;
};
