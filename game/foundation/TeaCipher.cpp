/*
 * Enciphers a buffer in 8-byte blocks with a 128-bit key. init stores the round count, byte order
 * and key words that the const methods read, so it comes first. encrypt frames its input and
 * passes each block, independently of the others, through encryptBlock.
 */
#include "game/foundation/TeaCipher.h"

#include <algorithm>

namespace {
constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr size_t kLengthPrefixBytes = 2;
}  // namespace

void TeaCipher::init(const uint8_t* key, int rounds, bool bigEndian) {
    m_rounds = rounds;
    // Set before the key is read, because word() takes its byte order from this member.
    m_bigEndian = bigEndian;
    for (size_t i = 0; i < 4; ++i) m_key[i] = key != nullptr ? word(key + 4 * i) : 0;
}

uint32_t TeaCipher::word(const uint8_t* b) const {
    if (m_bigEndian)
        return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    return uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0];
}

void TeaCipher::putWord(uint32_t value, uint8_t* b) const {
    for (size_t i = 0; i < 4; ++i) {
        const size_t shift = m_bigEndian ? 24 - 8 * i : 8 * i;
        b[i] = static_cast<uint8_t>(value >> shift);
    }
}

void TeaCipher::encryptBlock(const uint8_t in[kBlockBytes], uint8_t out[kBlockBytes]) const {
    uint32_t left = word(in);
    uint32_t right = word(in + 4);
    uint32_t sum = kDelta;
    for (int round = 0; round < m_rounds; ++round) {
        left += ((right << 4) + m_key[0]) ^ ((right >> 5) + m_key[1]) ^ (right + sum);
        right += ((left << 4) + m_key[2]) ^ ((left >> 5) + m_key[3]) ^ (left + sum);
        sum += kDelta;
    }
    // Both input words were read before this first write, so in and out may be the same block.
    putWord(left, out);
    putWord(right, out + 4);
}

std::vector<uint8_t> TeaCipher::encrypt(const uint8_t* data, size_t length) const {
    const size_t total = kLengthPrefixBytes + length;
    // At most 32766 data bytes pass, so the length fits the two prefix bytes.
    if (total > kWorkBufferBytes) return {};
    // 13 data bytes frame to 15 and pad to 16; 15 frame to 17 and pad to 24.
    std::vector<uint8_t> framed((total + kBlockBytes - 1) / kBlockBytes * kBlockBytes, 0);
    framed[0] = static_cast<uint8_t>(length);
    framed[1] = static_cast<uint8_t>(length >> 8);
    std::copy(data, data + length, framed.begin() + kLengthPrefixBytes);
    std::vector<uint8_t> out(framed.size());
    for (size_t i = 0; i < framed.size(); i += kBlockBytes) encryptBlock(&framed[i], &out[i]);
    return out;
}
