#include "game/sim/cc_checksum.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// Eight bytes per step of the sliced tables, then one per step.
uint32_t fold_by_tables(uint32_t reg, const unsigned char* bytes, size_t length) {
    const auto& t = kCrcTables;
    size_t i = 0;
    for (; i + kSliceBytes <= length; i += kSliceBytes) {
        const uint32_t low = reg ^ (uint32_t{bytes[i]} | uint32_t{bytes[i + 1]} << 8 | uint32_t{bytes[i + 2]} << 16 |
                                    uint32_t{bytes[i + 3]} << 24);
        reg = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
              t[3][bytes[i + 4]] ^ t[2][bytes[i + 5]] ^ t[1][bytes[i + 6]] ^ t[0][bytes[i + 7]];
    }
    for (; i < length; ++i) reg = (reg >> 8) ^ t[0][(reg ^ bytes[i]) & 0xFFu];
    return reg;
}

#if defined(__x86_64__)
// The shortest run folded by carry-less multiplication, and its granule.
constexpr size_t kFoldMinimum = 64;
constexpr size_t kFoldGranule = 16;

#define CC_CLMUL __attribute__((target("pclmul,sse4.1")))

CC_CLMUL inline __m128i load(const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// One fold: x times the constants' two halves, added to the next block.
CC_CLMUL inline __m128i fold_block(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next);
}

// Folds whole 16-byte blocks (at least four) into the register by carry-less multiplication
// (the folding of Gopal et al., "Fast CRC computation for generic polynomials using PCLMULQDQ",
// with the constants of the reflected polynomial: x^(4*128+32), x^(4*128-32), x^(128+32),
// x^(128-32), x^64 mod P, and P with its Barrett quotient). The result is the CRC's exactly.
CC_CLMUL uint32_t fold_by_clmul(uint32_t reg, const unsigned char* bytes, size_t length) {
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5k0 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    __m128i x1 = _mm_xor_si128(load(bytes), _mm_cvtsi32_si128(static_cast<int>(reg)));
    __m128i x2 = load(bytes + 16);
    __m128i x3 = load(bytes + 32);
    __m128i x4 = load(bytes + 48);
    bytes += 64;
    length -= 64;
    for (; length >= 64; bytes += 64, length -= 64) {
        x1 = fold_block(x1, k1k2, load(bytes));
        x2 = fold_block(x2, k1k2, load(bytes + 16));
        x3 = fold_block(x3, k1k2, load(bytes + 32));
        x4 = fold_block(x4, k1k2, load(bytes + 48));
    }
    x1 = fold_block(x1, k3k4, x2);
    x1 = fold_block(x1, k3k4, x3);
    x1 = fold_block(x1, k3k4, x4);
    for (; length >= 16; bytes += 16, length -= 16) x1 = fold_block(x1, k3k4, load(bytes));
    // 128 bits to 64, then Barrett reduction to 32.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    __m128i x2r = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2r);
    x2r = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5k0, 0x00), x2r);
    x2r = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    x2r = _mm_clmulepi64_si128(_mm_and_si128(x2r, low32), poly, 0x00);
    x1 = _mm_xor_si128(x1, x2r);
    return static_cast<uint32_t>(_mm_extract_epi32(x1, 1));
}

#undef CC_CLMUL

const bool kHasClmul = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
#endif

uint32_t fold(uint32_t reg, const unsigned char* bytes, size_t length) {
#if defined(__x86_64__)
    if (kHasClmul && length >= kFoldMinimum) {
        const size_t blocks = length & ~(kFoldGranule - 1);
        reg = fold_by_clmul(reg, bytes, blocks);
        bytes += blocks;
        length -= blocks;
    }
#endif
    return fold_by_tables(reg, bytes, length);
}

}  // namespace

void cc_checksum_impl::fold_gathered() const {
    m_register = fold(m_register, m_bytes, static_cast<size_t>(m_gathered));
    m_gathered = 0;
}

uint32_t cc_checksum_impl::value() const {
    fold_gathered();
    return ~m_register;
}

void cc_checksum_impl::process_bytes(const void* data, int32_t length) {
    if (length <= 0) return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (length >= kGatherBytes / 2) {
        fold_gathered();
        m_register = fold(m_register, bytes, static_cast<size_t>(length));
        return;
    }
    if (m_gathered + length > kGatherBytes) fold_gathered();
    std::memcpy(m_bytes + m_gathered, bytes, static_cast<size_t>(length));
    m_gathered += length;
}

}  // namespace cc_engine
