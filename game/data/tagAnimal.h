#pragma once
#include <cstddef>
#include <cstdint>

#include "game/foundation/tagDWORDTime.h"

class NetReader;
class NetWriter;

// An animal on the village map: the 28-byte record the server sends and the archive keeps,
// followed by two flags of the client's own that are never sent.
struct tagAnimal {
    static constexpr size_t kBytes = 28;

    uint32_t owner = 0;
    int16_t id = 0;
    int16_t kind = 0;
    uint32_t capacity = 0;  // meat it still carries
    int32_t hunt = -1;      // -1 when the animal is not being hunted
    tagDWORDTime catchStart;
    int32_t worker = -1;  // the workshop hunting it, or -1
    int32_t empty = 0;    // 1 once the animal was caught
    uint8_t hunting = 0;  // a workshop is assigned (not sent)
    uint8_t spare = 0;    // not sent

    // Reads the 28 bytes at offset (flags 0); false (the record untouched) when they are not
    // all there.
    bool read(const NetReader& reader, size_t offset);
    void write(NetWriter& writer, size_t offset) const;

    bool hunted() const { return hunt != -1; }
    // A hunted animal carries its catch start and its workshop, an animal not hunted neither.
    // A record that contradicts this is made an animal not hunted; answers whether anything
    // changed.
    bool normalise();
};
