#pragma once
#include <cstddef>
#include <cstdint>

// Blowfish (16 rounds, the standard key schedule) in ECB mode: every 8-byte block on its own,
// no chaining. A block's two 32-bit halves are read and written little-endian (left half from
// bytes 0 to 3, right half from bytes 4 to 7), which is how the enciphered resource files store
// them. The object owns its 1,042-word state; it never changes after construction, so readers
// on any thread may share one.
class CCBlowfish {
public:
    static constexpr size_t kBlockBytes = 8;
    static constexpr size_t kSubkeys = 18;
    static constexpr size_t kSBoxes = 4;
    static constexpr size_t kSBoxWords = 256;

    // Runs the key schedule over the key bytes, reused cyclically; an empty key mixes nothing in.
    CCBlowfish(const unsigned char* key, size_t length);

    void encipher(uint32_t& left, uint32_t& right) const;
    void decipher(uint32_t& left, uint32_t& right) const;

    // The first `blocks` 8-byte blocks of the data, in place.
    void encipherBlocks(unsigned char* data, size_t blocks) const;
    void decipherBlocks(unsigned char* data, size_t blocks) const;

private:
    uint32_t f(uint32_t x) const;

    static const uint32_t kInitialSubkeys[kSubkeys];
    static const uint32_t kInitialSBoxes[kSBoxes][kSBoxWords];

    uint32_t m_p[kSubkeys];
    uint32_t m_s[kSBoxes][kSBoxWords];
};
