/*
 * Expands a key into subkeys and S-boxes once, in the constructor, then enciphers or deciphers
 * 8-byte blocks in place with that state. The block methods load two halves from the bytes, hand
 * them to encipher or decipher and store the results back. Both directions use the same round
 * function and differ just in the order in which they take the subkeys.
 */
#include "engine/core/CCBlowfish.h"

#include <cstring>
#include <utility>

namespace {
uint32_t readLittleEndian(const unsigned char* bytes) {
    // Each byte is widened before its shift, since a byte promoted to int could reach the sign bit
    // at << 24. Bytes 01 02 03 04 give 0x04030201.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void writeLittleEndian(uint32_t value, unsigned char* bytes) {
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
    bytes[2] = static_cast<unsigned char>(value >> 16);
    bytes[3] = static_cast<unsigned char>(value >> 24);
}
}  // namespace

CCBlowfish::CCBlowfish(const unsigned char* key, size_t length) {
    std::memcpy(m_p, kInitialSubkeys, sizeof m_p);
    std::memcpy(m_s, kInitialSBoxes, sizeof m_s);

    if (length > 0) {
        size_t k = 0;
        for (uint32_t& subkey : m_p) {
            uint32_t word = 0;
            // Key bytes enter high byte first, unlike block data: a 3-byte key a b c gives the
            // words abca, bcab, cabc.
            for (int i = 0; i < 4; ++i) {
                word = word << 8 | key[k];
                k = (k + 1) % length;
            }
            subkey ^= word;
        }
    }

    // Each result is the next input, and encipher already uses the entries replaced so far, so the
    // order is fixed: 9 runs fill m_p, then 512 fill the S-boxes.
    uint32_t left = 0, right = 0;
    for (size_t i = 0; i < kSubkeys; i += 2) {
        encipher(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (auto& box : m_s) {
        for (size_t i = 0; i < kSBoxWords; i += 2) {
            encipher(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

uint32_t CCBlowfish::f(uint32_t x) const {
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) +
           m_s[3][x & 0xFF];
}

void CCBlowfish::encipher(uint32_t& left, uint32_t& right) const {
    uint32_t l = left, r = right;
    for (size_t i = 0; i < 16; ++i) {
        l ^= m_p[i];
        r ^= f(l);
        std::swap(l, r);
    }
    // Undoes the swap of the last round before the two remaining subkeys are mixed in.
    std::swap(l, r);
    r ^= m_p[16];
    l ^= m_p[17];
    left = l;
    right = r;
}

void CCBlowfish::decipher(uint32_t& left, uint32_t& right) const {
    uint32_t l = left, r = right;
    // Subkeys 17 down to 2 here, then 1 and 0 below: the reverse of encipher's order.
    for (size_t i = 17; i > 1; --i) {
        l ^= m_p[i];
        r ^= f(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= m_p[1];
    l ^= m_p[0];
    left = l;
    right = r;
}

void CCBlowfish::encipherBlocks(unsigned char* data, size_t blocks) const {
    for (size_t i = 0; i < blocks; ++i, data += kBlockBytes) {
        uint32_t left = readLittleEndian(data), right = readLittleEndian(data + 4);
        encipher(left, right);
        writeLittleEndian(left, data);
        writeLittleEndian(right, data + 4);
    }
}

void CCBlowfish::decipherBlocks(unsigned char* data, size_t blocks) const {
    for (size_t i = 0; i < blocks; ++i, data += kBlockBytes) {
        uint32_t left = readLittleEndian(data), right = readLittleEndian(data + 4);
        decipher(left, right);
        writeLittleEndian(left, data);
        writeLittleEndian(right, data + 4);
    }
}
