/*
 * Pins the result codes of the name checks and the chat filter. checkName tests the characters and
 * the length first and looks for listed words only afterwards, while filterText works on the
 * caller's string in place and can change it.
 */
#include "game/foundation/TextCheck.h"

#include <gtest/gtest.h>

namespace {

// The limit counts bytes, not characters: the Chinese name below is four characters but uses 12 of
// the 32.
constexpr size_t kNameBytes = 32;

TEST(TextCheck, NameCharacters) {
    struct Case {
        const char* text;
        int result;
    };
    const Case cases[] = {
        {"Player1", kTextAccepted},
        {"\xE5\xB0\x8F\xE6\x98\x8E\xE5\x90\x8C\xE5\xAD\xA6", kTextAccepted},  // Chinese, 12 bytes
        {"abc_1", kTextBadCharacter},                                         // underscore
        {"a b", kTextBadCharacter},
        {"a\tb", kTextBadCharacter},
        {"a\nb", kTextBadCharacter},
        {"x@y", kTextBadCharacter},
        {"[x]", kTextBadCharacter},
        {"{x}", kTextBadCharacter},
        {"x\x7F", kTextBadCharacter},
        {"a\x01z", kTextAccepted},  // other control bytes pass
        {"", kTextEmpty},
        {nullptr, kTextEmpty},
        {"123456789012345678901234567890123", kTextTooLong},  // 33 bytes
        {"12345678901234567890123456789012", kTextAccepted},  // 32 bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkNameChars(c.text, kNameBytes), c.result) << (c.text ? c.text : "(null)");
        // Without a word list checkName must give the same code as the character check alone.
        EXPECT_EQ(checkName(c.text, kNameBytes, nullptr), c.result);
    }
}

TEST(TextCheck, ListedWordsInNames) {
    // Words match anywhere in the name and in either case, so "BAD" is found inside "myBadName".
    // The first entry is longer than the names tested and must simply not match.
    const std::vector<std::string> words = {"toolongforthename", "BAD", "Ugly"};
    struct Case {
        const char* text;
        int result;
    };
    const Case cases[] = {
        {"myBadName", kTextListedWordInName},
        {"uGLY", kTextListedWordInName},
        {"fine", kTextAccepted},
        {"bad!", kTextBadCharacter},  // the characters are checked first
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkName(c.text, kNameBytes, &words), c.result) << c.text;
    EXPECT_EQ(checkNameWords("myBadName", nullptr), kTextAccepted);
    // An empty string is a substring of every text, so an empty list entry has to be skipped or it
    // would refuse all names.
    const std::vector<std::string> withEmpty = {""};
    EXPECT_EQ(checkNameWords("anything", &withEmpty), kTextAccepted);
}

TEST(TextCheck, ChatFilter) {
    const std::vector<std::string> words = {"xyz", "LL"};
    std::string text = "Hello";
    EXPECT_EQ(filterText(text, words), kTextBadCharacter);
    EXPECT_EQ(text, "hello");  // a refused text comes back lower-cased

    std::string clean = "Good Morning, 世界!";
    EXPECT_EQ(filterText(clean, words), kTextAccepted);
    EXPECT_EQ(clean, "Good Morning, 世界!");

    std::string empty;
    EXPECT_EQ(filterText(empty, words), kTextEmptyChat);
}

}  // namespace
