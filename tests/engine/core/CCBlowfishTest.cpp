/*
 * Checks the block cipher against known answers, first on a pair of 32-bit halves and then on
 * bytes changed in place in the order the resource files use. Each vector is enciphered and the
 * result deciphered again, so one pass covers both directions. Further tests vary the key length
 * and show that blocks do not affect one another. The helpers turn the tables' big-endian numbers
 * into key bytes and stored blocks.
 */
#include "engine/core/CCBlowfish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The highest byte comes first: 0x0123456789ABCDEF gives 01 23 45 67 89 AB CD EF. Keys need this
// order, while blocks go through storedBlock.
std::string bytesOf(uint64_t bigEndian) {
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bigEndian >> (56 - 8 * i));
    return bytes;
}

// The block as the resource files store it: each 32-bit half little-endian.
std::string storedBlock(uint64_t block) {
    // For example 0x0123456789ABCDEF is stored as 67 45 23 01 EF CD AB 89: the halves keep their
    // places and only the bytes within each are reversed.
    std::string bytes(8, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>(block >> (32 + 8 * i));
        bytes[4 + i] = static_cast<char>(block >> (8 * i));
    }
    return bytes;
}

// The length is passed along because a key may contain zero bytes.
CCBlowfish cipherWithKey(const std::string& key) {
    return CCBlowfish(reinterpret_cast<const unsigned char*>(key.data()), key.size());
}

// Published known-answer vectors of Blowfish (key, plain block, enciphered block; big-endian).
struct Vector {
    uint64_t key, plain, enciphered;
};
const Vector kVectors[] = {
    {0x0000000000000000, 0x0000000000000000, 0x4EF997456198DD78},
    {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0x51866FD5B85ECB8A},
    {0x3000000000000000, 0x1000000000000001, 0x7D856F9A613063F2},
    {0x1111111111111111, 0x1111111111111111, 0x2466DD878B963C9D},
    {0x0123456789ABCDEF, 0x1111111111111111, 0x61F9C3802281B096},
    {0xFEDCBA9876543210, 0x0123456789ABCDEF, 0x0ACEAB0FC6A0A28D},
    {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x59C68245EB05282B},
};

TEST(Blowfish, KnownAnswerVectorsOnHalves) {
    for (const auto& v : kVectors) {
        const CCBlowfish cipher = cipherWithKey(bytesOf(v.key));
        uint32_t left = static_cast<uint32_t>(v.plain >> 32),
                 right = static_cast<uint32_t>(v.plain);
        cipher.encipher(left, right);
        EXPECT_EQ((uint64_t{left} << 32) | right, v.enciphered) << std::hex << v.key;
        // Works on the enciphered halves still in left and right, so the plain block must come
        // back.
        cipher.decipher(left, right);
        EXPECT_EQ((uint64_t{left} << 32) | right, v.plain) << std::hex << v.key;
    }
}

TEST(Blowfish, KnownAnswerVectorsInTheStoredByteOrder) {
    for (const auto& v : kVectors) {
        const CCBlowfish cipher = cipherWithKey(bytesOf(v.key));
        std::string block = storedBlock(v.plain);
        // The last argument counts blocks of eight bytes, not bytes, and the string is
        // overwritten.
        cipher.encipherBlocks(reinterpret_cast<unsigned char*>(block.data()), 1);
        EXPECT_EQ(block, storedBlock(v.enciphered)) << std::hex << v.key;
        cipher.decipherBlocks(reinterpret_cast<unsigned char*>(block.data()), 1);
        EXPECT_EQ(block, storedBlock(v.plain)) << std::hex << v.key;
    }
}

// The published variable-key-length vectors: the first n bytes of one key, one plain block.
TEST(Blowfish, KeyBytesAreReusedCyclicallyWhateverTheLength) {
    // The explicit 24 matters: the 17th byte is zero, and a string built without a length would
    // end before it.
    const std::string key(
        "\xF0\xE1\xD2\xC3\xB4\xA5\x96\x87\x78\x69\x5A\x4B\x3C\x2D\x1E\x0F"
        "\x00\x11\x22\x33\x44\x55\x66\x77",
        24);
    struct Case {
        size_t length;
        uint64_t enciphered;
    };
    // Lengths 1, 2, 3 and 17 are no multiples of four, so the key starts over in the middle of a
    // 32-bit word. 17 is also the first length that takes in the zero byte.
    const Case cases[] = {
        {1, 0xF9AD597C49DB005E},  {2, 0xE91D21C1D961A6D6},  {3, 0xE9C2B70A1BC65CF3},
        {8, 0xE87A244E2CC85E82},  {16, 0x93142887EE3BE15C}, {17, 0x03429E838CE2D14B},
        {24, 0x05044B62FA52D080},
    };
    for (const auto& c : cases) {
        const CCBlowfish cipher = cipherWithKey(key.substr(0, c.length));
        uint32_t left = 0xFEDCBA98, right = 0x76543210;
        cipher.encipher(left, right);
        EXPECT_EQ((uint64_t{left} << 32) | right, c.enciphered) << c.length;
    }
}

TEST(Blowfish, BlocksAreEncipheredEachOnTheirOwn) {
    const CCBlowfish cipher = cipherWithKey("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    std::string data(24, 'x');
    cipher.encipherBlocks(reinterpret_cast<unsigned char*>(data.data()), 3);
    EXPECT_EQ(data.substr(0, 8), data.substr(8, 8));  // no chaining: equal blocks stay equal
    EXPECT_EQ(data.substr(0, 8), data.substr(16, 8));
    // A cipher that left the data alone would pass the two equality checks, so the change itself
    // is checked too.
    EXPECT_NE(data.substr(0, 8), std::string(8, 'x'));
}

}  // namespace
