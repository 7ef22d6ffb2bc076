#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "tools/loopback/LoopbackReplays.h"
#include "tools/loopback/ServerFrame.h"

// The village an attack was fought on, as the server sent it to the attacker: its building,
// plant and animal lists (count at 8, records from 12) and its hero part, whose three 10-byte
// slots from 8 name the items its guarding heroes carry ({i16 hero type, i32 item, i32 count}).
// An instance's village yields all that its buildings hold and nothing of its guards.
struct LoopbackAttackVillage {
    Bytes buildings, plants, animals, heroes;
    bool instance = false;
};

// What the server's own run of an attack found: where it stopped, the world's checksum there,
// the stars and destruction percent, the gold, wood and meat taken (the looting heroes'
// bonus included), what the buildings still yield of each after it, and the items taken from
// the guarding heroes that fell ({item, count}, in the order they fell).
struct LoopbackAttackOutcome {
    int32_t endTick = 0;
    uint32_t checksum = 0;
    int32_t stars = 0;
    int32_t percent = 0;
    uint32_t gold = 0, wood = 0, meat = 0;
    uint32_t goldLeft = 0, woodLeft = 0, meatLeft = 0;
    std::vector<std::pair<int32_t, int32_t>> items;
};

// An instance battle as the game's table gives it: the gold, wood and meat it holds before its
// first battle, and the level at which each soldier type of its fixed army fights; whether it is
// a meat hill hunt, and whether the game keeps its progress (a stage of the campaign, or a hunt;
// not a hero's first battle).
struct LoopbackStageRow {
    int32_t gold = 0, wood = 0, meat = 0;
    std::map<int32_t, int32_t> soldierLevels;
    bool hunt = false;
    bool tracked = true;
};

// How the loopback game server settles a player's attack, given to it by its owner: without
// rules an attack wins and loses nothing. runAttack runs the fight of a summary (its guarding
// heroes and deployments with their ticks, its end tick) on the village for a player whose
// lobby has the level given; capacity answers a storage's (or the lobby's) "max_reserve" by
// kind and level; dispatchPrice the gold one soldier dispatched into an attack costs, by its
// type and research level; stage the row of an instance battle (a campaign stage, a hero's first
// battle or a meat hill hunt; not a yinglingdian one) by its instance id, nullopt for an id the
// table lacks; hunt the instance of the meat hill hunt of a lobby level, 0 for none.
struct LoopbackAttackRules {
    std::function<LoopbackAttackOutcome(const LoopbackAttackVillage& village,
                                        const LoopbackSummary& summary, int32_t ownLobbyLevel)>
        runAttack;
    std::function<int32_t(int16_t kind, int16_t level)> capacity;
    std::function<int32_t(int32_t type, int32_t level)> dispatchPrice;
    std::function<std::optional<LoopbackStageRow>(int32_t instanceId)> stage;
    std::function<int32_t(int32_t lobbyLevel)> hunt;
};
