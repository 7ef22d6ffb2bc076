#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "game/sim/cc_point.h"

namespace cc_engine {
class cc_unit_info_provider;
}

// A battle as a test scripts it: the defender's village, the attacker's deployments on their
// ticks and blows that strike a unit on a tick. A deployment may be sent walking to a point
// first (a move that plans its own path) and decides for itself once it arrives; the others
// decide from their first tick on.
struct scripted_building {
    int32_t team;
    int32_t info_id;
    cc_engine::cc_point<int32_t> origin;
};

struct scripted_deployment {
    int32_t tick;
    int32_t info_id;
    cc_engine::cc_point<int32_t> point;
    bool walks;
    cc_engine::cc_point<int32_t> walk_to;
    int32_t stand_off;
};

struct scripted_blow {
    int32_t tick;
    int32_t unit_id;
    int32_t damage;
};

struct battle_script {
    // Ticks the village lives before the fight (the preparation phase of a live battle).
    int32_t preparation_ticks = 0;
    std::vector<scripted_building> buildings;
    // In the order of their ticks.
    std::vector<scripted_deployment> deployments;
    std::vector<scripted_blow> blows;
};

// The checksum of the world before each fight tick, the tick and checksum it ended with, the
// living units of each side at the end (walls left out), and what the skills did: the units
// reported hit per skill kind and the units summoned.
struct battle_run {
    std::vector<uint32_t> checksums;
    int32_t final_tick = 0;
    uint32_t final_checksum = 0;
    int32_t attackers_left = 0;
    int32_t defenders_left = 0;
    std::map<int32_t, int32_t> skill_hits;
    int32_t summoned = 0;
};

// The last tick of a fight: 180 s of 30 ms ticks.
constexpr int32_t kFightTicks = 6000;

// Runs a script as the attack screen runs a battle: the world built with the battle inactive
// from the village, the preparation ticks, then the fight from tick 0 with the battle active;
// before each step the deployments and blows of that tick are applied and the checksum is
// recorded. The fight stops at tick 6000, when no defender but walls lives, or when no attacker
// but walls lives and nothing is left to deploy. A replay builds the world with the battle
// active and applies the same deployments on their ticks, without a preparation.
battle_run run_scripted_battle(const cc_engine::cc_unit_info_provider& provider,
                               const battle_script& script, bool replay = false);
