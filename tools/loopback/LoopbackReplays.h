#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/loopback/ServerFrame.h"

// A battle as the loopback game server keeps it for replays: the opponent, its battle time, the
// end tick and the deployments, in the fields of the game's 2536-byte battle summary.
struct LoopbackSummary {
    struct Soldier {
        int32_t type, x, y, tick, level;
    };
    struct Hero {
        int32_t type, x, y, tick, defender, quality, level, elite, buffId, damagePercent, hpPercent;
    };
    uint32_t opponentId = 0;
    std::string name;
    uint32_t time = 0;
    int32_t endTick = 0;
    // The battle as it was fought: the loot, stars, destruction percent, the prestige it won
    // or lost, the opponent's prestige and whether the attacker won.
    int32_t gold = 0, wood = 0, meat = 0;
    int32_t stars = 0, percent = 0;
    int32_t prestige = 0, opponentPrestige = 0;
    bool won = false;
    std::vector<Soldier> soldiers;  // at most 100 are written
    std::vector<Hero> heroes;       // at most 10 are written
};

// An answer of summaries (NET_SIS_combat_process, NET_SIS_get_attack_process): the count at 8,
// the summaries from 12.
Bytes summariesMessage(const char* name, const std::vector<LoopbackSummary>& summaries);

// The village of a replayed battle (NET_SIS_combat_process_build,
// NET_SIS_get_attack_process_build) from three lists of the usual form (count at 8, records from
// 12): their counts at 8, 12 and 16, then their records in order.
Bytes villageBuildMessage(const char* name, const Bytes& buildings, const Bytes& plants,
                          const Bytes& animals);
