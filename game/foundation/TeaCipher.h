#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Wheeler and Needham's TEA block cipher with a chosen number of rounds (32 is standard TEA;
// the login proof uses 16) and a chosen byte order of the data and key words. The key comes
// from the caller (the login proof takes it from CipherSettings); one context per use.
class TeaCipher {
public:
    static constexpr size_t kKeyBytes = 16;
    static constexpr size_t kBlockBytes = 8;
    // Largest framed input (length prefix and data) that encrypt takes.
    static constexpr size_t kWorkBufferBytes = 32768;

    // key: 16 bytes, or null for an all-zero key.
    void init(const uint8_t* key, int rounds, bool bigEndian);

    // Frames the data behind its length as an unsigned 16-bit little-endian value, pads the
    // last block with zeros and enciphers every block: (length + 2) rounded up to a multiple of
    // 8 bytes. Empty when the framed input exceeds kWorkBufferBytes.
    std::vector<uint8_t> encrypt(const uint8_t* data, size_t length) const;
    void encryptBlock(const uint8_t in[kBlockBytes], uint8_t out[kBlockBytes]) const;

private:
    uint32_t word(const uint8_t* bytes) const;
    void putWord(uint32_t value, uint8_t* bytes) const;

    int m_rounds = 0;
    bool m_bigEndian = false;
    uint32_t m_key[4] = {};
};
