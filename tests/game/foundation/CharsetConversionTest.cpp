#include "game/foundation/CharsetConversion.h"

#include <gtest/gtest.h>

namespace {

TEST(CharsetConversion, CountsCharactersAndConvertsBack) {
    const char* text = "h\xC3\xA9llo \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80";  // héllo 中文 😀
    const std::u32string ucs4 = utf8ToUcs4(text);
    EXPECT_EQ(ucs4, U"h\u00E9llo \u4E2D\u6587 \U0001F600");
    EXPECT_EQ(ucs4.size(), 10u);
    EXPECT_EQ(ucs4ToUtf8(ucs4.c_str()), text);
    EXPECT_EQ(utf8ToUcs4(""), U"");
    EXPECT_EQ(ucs4ToUtf8(U""), "");
}

TEST(CharsetConversion, OutputGrowsWithTheInput) {
    // Longer than the fixed buffers such conversions once had, in both directions.
    const std::string utf8(300000, 'a');
    const std::u32string ucs4 = utf8ToUcs4(utf8.c_str());
    EXPECT_EQ(ucs4.size(), utf8.size());
    std::string wide;
    for (int i = 0; i < 40000; ++i) wide += "\xE4\xB8\xAD";
    EXPECT_EQ(ucs4ToUtf8(utf8ToUcs4(wide.c_str()).c_str()), wide);
    // The converter writes the largest 31-bit values in six bytes each.
    const std::u32string large(1000, 0x7FFFFFFF);
    EXPECT_EQ(ucs4ToUtf8(large.c_str()).size(), 6000u);
}

TEST(CharsetConversion, MalformedInputKeepsWhatCameBefore) {
    EXPECT_EQ(utf8ToUcs4("ab\xFF"
                         "cd"),
              U"ab");
    EXPECT_EQ(utf8ToUcs4("ab\xE4\xB8"), U"ab");  // cut inside a character
    const char32_t surrogate[] = {U'o', U'k', 0xD800, U'x', 0};
    EXPECT_EQ(ucs4ToUtf8(surrogate), "ok");
}

}  // namespace
