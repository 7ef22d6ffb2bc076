/*
 * Checks the MD5 and Base64 helpers against known results and at their edges. Both forms of MD5
 * are compared, the raw digest turned into hex and the one that returns text. Base64 decoding
 * returns an optional, so a valid empty result stays distinct from refused text.
 */
#include "game/foundation/CryptUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5, Rfc1321Suite) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        uint8_t digest[kMd5Bytes];
        md5(c.text, digest);
        EXPECT_EQ(toHex(digest), c.digest) << '"' << c.text << '"';
        EXPECT_EQ(CryptUtil::md5(c.text), c.digest) << '"' << c.text << '"';
    }
}

std::vector<uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesWithPadding) {
    struct Case {
        const char* data;
        const char* text;
    };
    // One byte fills two characters and needs two "="; two bytes fill three and need one; three
    // bytes fill four and need none.
    const Case cases[] = {
        {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CryptUtil::encodeBase64(bytes(c.data)), std::optional<std::string>(c.text));
        EXPECT_EQ(CryptUtil::decodeBase64(c.text), std::optional(bytes(c.data))) << c.text;
    }
    // Empty input gives no value, although decoding empty text gives an empty vector.
    EXPECT_EQ(CryptUtil::encodeBase64({}), std::nullopt);
    // 0xFB 0xFF 0x00 splits into the six-bit values 62, 63, 60 and 0, so both "+" and "/" appear.
    const std::vector<uint8_t> high = {0xFB, 0xFF, 0x00, 0x80};
    EXPECT_EQ(CryptUtil::encodeBase64(high), std::optional<std::string>("+/8AgA=="));
    EXPECT_EQ(CryptUtil::decodeBase64("+/8AgA=="), std::optional(high));
}

TEST(Base64, DecodingSkipsBlanksAndRefusesMalformedText) {
    struct Case {
        const char* text;
        std::optional<std::vector<uint8_t>> data;
    };
    // "Q" stands for 010000, so "QQ" holds twelve bits: the first eight are 0x41, "A", and the
    // last four are dropped. A lone "Q" decodes to nothing, but padding after it is refused.
    const Case cases[] = {
        {"QQ==", bytes("A")},
        {"QQ\n==", bytes("A")},
        {"QQ", bytes("A")},  // padding may be missing
        {"Zm9v YmFy\r\n\t\f", bytes("foobar")},
        {"Q", bytes("")},  // six bits make no whole byte
        {"", bytes("")},
        {"Q===", std::nullopt},  // '=' second in its group, last of the text
        {"Q=", std::nullopt},
        {"Q= =", std::nullopt},
        {"Zm9v*", std::nullopt},
        {"Zm\x80v", std::nullopt},
        {"Zm", bytes("f")},
    };
    for (const auto& c : cases) EXPECT_EQ(CryptUtil::decodeBase64(c.text), c.data) << c.text;
    // The explicit length keeps the zero byte in the string; read as a C string the text would end
    // at "Zm" and decode to "f".
    EXPECT_EQ(CryptUtil::decodeBase64(std::string("Zm\0v", 4)), std::nullopt);  // a zero byte
}

}  // namespace
