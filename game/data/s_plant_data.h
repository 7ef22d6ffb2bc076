#pragma once
#include <cstddef>
#include <cstdint>

#include "game/foundation/tagDWORDTime.h"

class NetReader;
class NetWriter;

// One ground item (a plant) of a village: the 24-byte record of the plant list and of the
// battle archive, packed little-endian (read and written field by field).
struct s_plant_data {
    static constexpr size_t kBytes = 24;

    uint32_t owner = 0;
    int16_t id = 0;
    int16_t kind = 0;
    int32_t cell = -1;         // -1 while the plant has no place yet
    int32_t present = 0;       // 1 while the plant stands
    tagDWORDTime gatherStart;  // 0 when not being gathered
    int32_t worker = -1;       // the gathering workshop, or -1

    // Reads the 24 bytes at offset; false (the record untouched) when they are not all there.
    bool read(const NetReader& reader, size_t offset);
    void write(NetWriter& writer, size_t offset) const;

    bool gathering() const { return gatherStart.value() != 0; }
};
