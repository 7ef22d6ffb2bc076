#pragma once
#include <cstddef>
#include <cstdint>

#include "game/foundation/tagDWORDTime.h"

class NetReader;
class NetWriter;

// One hero of a player: the 42-byte record of the hero messages and of the battle archive,
// packed little-endian (read and written field by field).
struct tagHero {
    static constexpr size_t kBytes = 42;
    static constexpr int16_t kFullEnergy = 4;
    // The assignment of a hero that guards its own post building.
    static constexpr int16_t kGuardingPost = 1;

    int16_t type = 0;
    int16_t quality = 1;       // 1 to 4
    int16_t starLevel = 1;     // 1 to 10
    int32_t serverValue = 0;   // the server's; carried, never interpreted
    int32_t post = -1;         // the building the hero is assigned to, -1 none
    int16_t assignment = 0;    // 0 free, 1 defending its post, 2 dispatched
    tagDWORDTime reviveStart;  // 0 none
    int32_t reviveSeconds = 0;
    tagDWORDTime upgradeTime;  // 0 while no upgrade runs
    int32_t skill = -1;
    int32_t elite = 0;
    int16_t energy = kFullEnergy;  // 0 to 4
    int16_t yellowDamage = 0;      // each point adds 1 % to the damage
    int16_t yellowHitPoints = 0;   // each point adds 1 % to the hit points

    // A new hero as the client makes one: every field at its default.
    static tagHero make(int16_t type);

    // Reads the 42 bytes at offset; false (the record untouched) when they are not all there.
    bool read(const NetReader& reader, size_t offset);
    void write(NetWriter& writer, size_t offset) const;
};

bool operator==(const tagHero& a, const tagHero& b);
inline bool operator!=(const tagHero& a, const tagHero& b) {
    return !(a == b);
}
