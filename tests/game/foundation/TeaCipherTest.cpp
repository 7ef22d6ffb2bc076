/*
 * Checks the block cipher against fixed answers at 32 and 16 rounds, then the framing that encrypt
 * adds around it, and last the key storage in CipherSettings. The framing test builds its expected
 * blocks with encryptBlock itself, so it relies on the fixed answers to prove the cipher. Each
 * TeaCipher gets its key, round count and byte order from init before it encrypts.
 */
#include "game/foundation/TeaCipher.h"

#include <algorithm>
#include <array>
#include <numeric>

#include <gtest/gtest.h>

#include "game/foundation/CipherSettings.h"

namespace {

using Block = std::array<uint8_t, TeaCipher::kBlockBytes>;

Block enciphered(const TeaCipher& tea, const Block& in) {
    Block out{};
    tea.encryptBlock(in.data(), out.data());
    return out;
}

const uint8_t kKey[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                          0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

// With 32 rounds and big-endian words the cipher is standard TEA.
TEST(TeaCipher, ThirtyTwoRoundsIsStandardTea) {
    struct Case {
        const uint8_t* key;
        Block plain, cipher;
    };
    const Case cases[] = {
        // The published answer for the zero key and the zero block.
        {nullptr, {0, 0, 0, 0, 0, 0, 0, 0}, {0x41, 0xEA, 0x3A, 0x0A, 0x94, 0xBA, 0xA9, 0x40}},
        {kKey,
         {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
         {0x12, 0x6C, 0x6B, 0x92, 0xC0, 0x65, 0x3A, 0x3E}},
    };
    for (const auto& c : cases) {
        TeaCipher tea;
        tea.init(c.key, 32, true);
        EXPECT_EQ(enciphered(tea, c.plain), c.cipher);
    }
}

TEST(TeaCipher, TheGameUsesSixteenRounds) {
    TeaCipher tea;
    tea.init(kKey, 16, true);
    EXPECT_EQ(enciphered(tea, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}),
              (Block{0x7C, 0xF6, 0xC0, 0x03, 0x2C, 0x4A, 0xF3, 0x16}));
}

TEST(TeaCipher, LittleEndianTakesEveryWordTheOtherWayRound) {
    // Reversing each four-byte word of kKey, 00 11 22 33 to 33 22 11 00, lets a little-endian read
    // yield the same words. The plaintext is swapped alike, so the output is the sixteen-round
    // answer with each word reversed: 7C F6 C0 03 becomes 03 C0 F6 7C.
    uint8_t swappedKey[16];
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i) swappedKey[4 * w + i] = kKey[4 * w + 3 - i];
    TeaCipher little;
    little.init(swappedKey, 16, false);
    EXPECT_EQ(enciphered(little, {0x67, 0x45, 0x23, 0x01, 0xEF, 0xCD, 0xAB, 0x89}),
              (Block{0x03, 0xC0, 0xF6, 0x7C, 0x16, 0xF3, 0x4A, 0x2C}));
}

TEST(TeaCipher, EncryptFramesTheLengthAndPadsTheLastBlock) {
    TeaCipher tea;
    tea.init(kKey, 16, true);
    std::vector<uint8_t> data(32);
    std::iota(data.begin(), data.end(), uint8_t{1});
    struct Case {
        size_t length, written;
    };
    // Two length bytes precede the data and the sum is rounded up to whole 8-byte blocks: 6 + 2
    // fills one, 7 + 2 = 9 needs two, and 32 + 2 = 34 takes 40 bytes.
    for (const Case c : {Case{0, 8}, Case{6, 8}, Case{7, 16}, Case{14, 16}, Case{32, 40}})
        EXPECT_EQ(tea.encrypt(data.data(), c.length).size(), c.written) << c.length;

    // 32 bytes: the length 32 little-endian, then the data, the last block zero-padded.
    const std::vector<uint8_t> out = tea.encrypt(data.data(), 32);
    const Block first = enciphered(tea, {32, 0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 8),
              std::vector<uint8_t>(first.begin(), first.end()));
    // Six data bytes fit beside the length and the next three blocks hold 7 to 30, which leaves 31
    // and 32 here. The block must equal a lone encryptBlock result, so no chaining from earlier
    // blocks is allowed.
    const Block last = enciphered(tea, {31, 32, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 32, out.end()),
              std::vector<uint8_t>(last.begin(), last.end()));
}

TEST(TeaCipher, RefusesInputBeyondItsWorkBuffer) {
    TeaCipher tea;
    tea.init(nullptr, 16, true);
    std::vector<uint8_t> data(TeaCipher::kWorkBufferBytes);
    // The length bytes count towards the limit, so the largest accepted input is two bytes short
    // of the buffer.
    EXPECT_EQ(tea.encrypt(data.data(), TeaCipher::kWorkBufferBytes - 2).size(),
              TeaCipher::kWorkBufferBytes);
    EXPECT_TRUE(tea.encrypt(data.data(), TeaCipher::kWorkBufferBytes - 1).empty());
}

TEST(CipherSettings, TheKeyIsZeroPaddedAndBounded) {
    CipherSettings settings;
    EXPECT_EQ(CipherSettings::instance(), &settings);
    EXPECT_TRUE(settings.setTeaKey("0123456789"));
    const auto key = settings.teaKey();
    EXPECT_EQ(std::string(key.begin(), key.begin() + 10), "0123456789");
    EXPECT_TRUE(std::all_of(key.begin() + 10, key.end(), [](uint8_t b) { return b == 0; }));
    // A refused key must leave the stored one as it was, which the copy taken above shows.
    EXPECT_FALSE(settings.setTeaKey(std::string(17, 'k')));
    EXPECT_EQ(settings.teaKey(), key);
    // The defaults have the lengths the servers expect.
    const CipherSettings defaults;
    const auto defaultKey = defaults.teaKey();
    EXPECT_EQ(std::count_if(defaultKey.begin(), defaultKey.end(), [](uint8_t b) { return b != 0; }),
              10);
    EXPECT_EQ(defaults.passwordSalt().size(), 15u);
    EXPECT_EQ(defaults.orderSignSuffix().size(), 14u);
}

}  // namespace
