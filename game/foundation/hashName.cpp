/*
 * Turns a name into a 32-bit id in two stages: up to four bytes are packed into a word, and only a
 * longer name goes on through a table-driven CRC. The table is built at compile time, so there is
 * nothing to set up.
 */
#include "game/foundation/hashName.h"

#include <array>

namespace {

constexpr uint32_t kPolynomial = 0x04C11DB7u;

// Entry i is i << 24 shifted through eight steps of the polynomial, most significant bit first.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i << 24;
        for (int bit = 0; bit < 8; ++bit) c = (c & 0x80000000u) ? (c << 1) ^ kPolynomial : c << 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();
// Pins three entries, because a change in the table would change the ids of the longer names.
static_assert(kCrcTable[1] == 0x04C11DB7u && kCrcTable[2] == 0x09823B6Eu &&
              kCrcTable[255] == 0xB1F740B4u);

// Longest name packed as it stands.
constexpr int kPackedBytes = 4;

}  // namespace

uint32_t hashName(const char* name) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    if (bytes[0] == 0) return 0xFFFFFFFFu;
    uint32_t packed = 0;
    int i = 0;
    // "ab" gives 0x61620000: the unused low bytes stay zero.
    for (; i < kPackedBytes && bytes[i] != 0; ++i) packed |= uint32_t{bytes[i]} << (24 - 8 * i);
    if (i < kPackedBytes || bytes[i] == 0) return packed;
    uint32_t h = ~packed;
    // The byte enters at the low end and takes no part in the table index; mixing it into the
    // index would give other ids.
    for (; bytes[i] != 0; ++i) h = kCrcTable[h >> 24] ^ ((h << 8) | bytes[i]);
    return ~h;
}
