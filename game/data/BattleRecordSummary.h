#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/foundation/tagDWORDTime.h"

class NetReader;
class NetWriter;

// A soldier put down by the attacker: its type and level, the world point and the fight tick.
struct RecordedSoldierDeploy {
    int32_t type = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t tick = 0;
    int32_t level = 0;
};

// A hero of the battle: the attacker's put down at (x, y) on its tick, or (defender set) one of
// the defending village's guarding (x, y), with the figures its unit record is chosen by and
// the global buff its skill gives its side (-1 none).
struct RecordedHeroDeploy {
    int32_t type = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t tick = 0;
    int32_t defender = 0;
    int32_t quality = 0;
    int32_t level = 0;
    int32_t elite = 0;
    int32_t buffId = -1;
    int32_t damagePercent = 0;
    int32_t hpPercent = 0;
};

// The server's record of one battle, 2536 bytes little-endian: the opponent, what was looted and
// won, the battle time that keys it towards the server, and the deployments a replay re-applies.
// The deployment lists have room for the most a battle allows; only the counted entries are
// valid.
struct BattleRecordSummary {
    static constexpr size_t kBytes = 2536;
    static constexpr size_t kNameBytes = 32;
    static constexpr int32_t kMaxSoldiers = 100;
    static constexpr int32_t kMaxHeroes = 10;
    // A fight lasts at most 180 s of 30 ms ticks.
    static constexpr int32_t kMaxEndTick = 6000;
    static constexpr int32_t kContestKind = 7;

    uint32_t opponentId = 0;
    std::string name;  // at most kNameBytes bytes
    int32_t gold = 0;
    int32_t wood = 0;
    int32_t meat = 0;
    int32_t stars = 0;
    int32_t percent = 0;
    int32_t prestige = 0;
    int32_t opponentPrestige = 0;
    tagDWORDTime time;
    int32_t soldierCount = 0;  // 0..kMaxSoldiers
    int32_t heroCount = 0;     // 0..kMaxHeroes
    int32_t win = 0;
    int32_t endTick = 0;  // 0..kMaxEndTick
    int32_t revenged = 0;
    int32_t battleKind = 0;
    int32_t groundSkin = 0;  // store goods id of the map's ground; 0 the default
    std::array<RecordedSoldierDeploy, kMaxSoldiers> soldiers{};
    std::array<RecordedHeroDeploy, kMaxHeroes> heroes{};

    // Reads the record at offset; false (the summary untouched) when it is not all there. The
    // counts and the end tick are clamped to their ranges (logged), so that a reader never walks
    // past the lists or a replay past the longest fight.
    bool read(const NetReader& reader, size_t offset);
    void write(NetWriter& writer, size_t offset) const;
};
