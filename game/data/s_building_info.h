#pragma once
#include <cstddef>
#include <cstdint>

#include "game/foundation/tagDWORDTime.h"

class NetReader;
class NetWriter;

// One building of a village: the record the server sends, the requests carry and the battle
// archive stores, 50 bytes packed little-endian on the wire (read and written field by field).
struct s_building_info {
    static constexpr size_t kBytes = 50;
    // The highest map cell index; a larger one is off the map.
    static constexpr uint32_t kMaxCell = 7569;

    uint32_t id = 0;
    uint32_t owner = 0;
    int16_t kind = 0;   // 1 lobby, 2 gold mine, 3 gold storage, 5 logging camp, 6 wood storage, ...
    int16_t level = 0;  // 0 while a new building is under construction
    uint32_t cell = 0;
    tagDWORDTime upgradeStart;  // 0 when no upgrade runs
    tagDWORDTime harvestTime;   // last harvest of a producer
    uint32_t wood = 0;
    uint32_t gold = 0;
    uint32_t meat = 0;
    int32_t carried36 = 0;  // carried unchanged
    int16_t carried40 = 0;  // carried unchanged
    int32_t worker = -1;    // a workshop's target, or a target's workshop; -1 when none
    int16_t jobKind = 0;    // 0 idle, 1 building upgrade, 2 animal catch, 4 ground item
    int16_t variant = 0;    // ornament variant

    // A new building of the player's: level 0, times 0, holding nothing, no worker.
    static s_building_info make(uint32_t id, uint32_t owner, int16_t kind, uint32_t cell,
                                int16_t variant);

    // Reads the 50 bytes at offset; false (the record untouched) when they are not all there.
    bool read(const NetReader& reader, size_t offset);
    void write(NetWriter& writer, size_t offset) const;

    bool upgrading() const { return upgradeStart.value() != 0; }
};
