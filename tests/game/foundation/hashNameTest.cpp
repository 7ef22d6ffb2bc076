/*
 * Checks the mapping from a name to a 32-bit id against fixed values: names of up to four bytes
 * are packed, longer ones hashed, and messageId gives the same id as hashName.
 */
#include "game/foundation/hashName.h"

#include <gtest/gtest.h>

namespace {

TEST(HashName, WorkedValues) {
    struct Case {
        const char* name;
        uint32_t id;
    };
    // The first byte goes to the top: "AB" gives 0x41 << 24 | 0x42 << 16, the unused low bytes
    // staying zero.
    const Case cases[] = {
        {"", 0xFFFFFFFFu},
        {"A", 0x41000000u},
        {"AB", 0x41420000u},
        {"ABC", 0x41424300u},
        {"ABCD", 0x41424344u},  // four bytes are packed, never hashed
        {"ABCDE", 0xC3F369CEu},
        {"a", 0x61000000u},
        {"abcd", 0x61626364u},
        {"abcde", 0x7BF0FF0Eu},
        {"abcdef", 0x8AF798ABu},
        {"NET_SIC_join_game", 0x11280F47u},
        {"NET_SIS_join_game", 0xF75AF88Bu},
    };
    for (const auto& c : cases) EXPECT_EQ(hashName(c.name), c.id) << '"' << c.name << '"';
}

TEST(HashName, TakesHighBytesUnsigned) {
    struct Case {
        const char* name;
        uint32_t id;
    };
    // With sign-extended chars, packing FF FE FD FC by OR would give 0xFFFFFFFC instead.
    const Case cases[] = {
        {"\x80", 0x80000000u},
        {"\xFF\xFE\xFD\xFC", 0xFFFEFDFCu},
        {"ABCD\x80", 0xC3F3690Bu},
        {"ABCD\xFF", 0xC3F36974u},
        {"\xE4\xB8\xAD\xE6\x96\x87", 0x6FD5CE98u},  // a UTF-8 name
    };
    for (const auto& c : cases) EXPECT_EQ(hashName(c.name), c.id);
}

TEST(HashName, MessageIdIsTheSameRule) {
    EXPECT_EQ(messageId("NET_SIC_join_game"), hashName("NET_SIC_join_game"));
}

}  // namespace
