#include "game/sim/cc_checksum.h"

#include <array>

namespace cc_engine {
namespace {

constexpr uint32_t kReflectedPolynomial = 0xEDB88320u;

// Bytes consumed per step of the sliced update.
constexpr int32_t kSliceBytes = 8;

using crc_tables = std::array<std::array<uint32_t, 256>, kSliceBytes>;

// Table 0 is the standard byte table; table k advances a byte that still has k zero bytes
// behind it, so eight bytes can be folded in at once with the same result as eight steps.
constexpr crc_tables makeCrcTables() {
    crc_tables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (c >> 1) ^ kReflectedPolynomial : c >> 1;
        tables[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
        for (int k = 1; k < kSliceBytes; ++k)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFFu];
    return tables;
}

// Built at compile time, so it is complete before any byte is fed and shared by every world.
constexpr crc_tables kCrcTables = makeCrcTables();

}  // namespace

void cc_checksum_impl::process_bytes(const void* data, int32_t length) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const auto& t = kCrcTables;
    uint32_t reg = m_register;
    int32_t i = 0;
    for (; i + kSliceBytes <= length; i += kSliceBytes) {
        const uint32_t low = reg ^ (uint32_t{bytes[i]} | uint32_t{bytes[i + 1]} << 8 |
                                    uint32_t{bytes[i + 2]} << 16 | uint32_t{bytes[i + 3]} << 24);
        reg = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
              t[3][bytes[i + 4]] ^ t[2][bytes[i + 5]] ^ t[1][bytes[i + 6]] ^ t[0][bytes[i + 7]];
    }
    for (; i < length; ++i) reg = (reg >> 8) ^ t[0][(reg ^ bytes[i]) & 0xFFu];
    m_register = reg;
}

}  // namespace cc_engine
