/*
 * Parses bitmap font descriptors from a sandbox and checks glyphs, metrics, kerning and atlas
 * path, as well as the cache that sits in front of the parser. Tests write a descriptor and pass
 * its path either to create, which parses the file, or to loadCached, which may answer with an
 * earlier configuration. Configurations are reference counted and autoreleased, so the fixture
 * supplies a pool and empties both the font cache and the pools after each test.
 */
#include "engine/render/CCBMFontConfiguration.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "tests/support/FileSandbox.h"

namespace {

// A descriptor of three glyphs, with the count lines and a kerning pair; lines end in "\n".
const char* const kDescriptor =
    "info face=\"Test\" size=12 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
    "aa=1 padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=14 base=11 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"x.png\"\n"
    "chars count=3\n"
    "char id=65   x=1     y=2     width=5     height=9     xoffset=-1    yoffset=3     "
    "xadvance=6     page=0  chnl=15\n"
    "char id=86   x=7.5   y=0     width=6     height=10    xoffset=0     yoffset=2     "
    "xadvance=7     page=0  chnl=15\n"
    "char id=63   x=14    y=0     width=4     height=10    xoffset=1     yoffset=2     "
    "xadvance=5     page=0  chnl=15\n"
    "kernings count=1\n"
    "kerning first=65  second=86  amount=-2\n";

// Puts a carriage return before each line feed, so "a\nb" becomes "a\r\nb". The input must not
// have carriage returns already, or they would be doubled.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class BMFontConfiguration : public ::testing::Test {
protected:
    // The pool has to exist before a test creates a configuration, since create hands out
    // autoreleased objects.
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override {
        // The cache drops its references first and the pools then drop theirs, so no configuration
        // is carried over to the next test.
        CCBMFontConfiguration::purgeCache();
        CCPoolManager::purgePoolManager();
    }
    void write(const std::string& name, const std::string& text) const {
        sandbox.bundle().write(name, text);
    }

    FileSandbox sandbox;
};

// Compares exactly, which suits values such as 7.5 that a float holds without rounding. A missing
// glyph ends only this helper, not the calling test, so the remaining glyphs are still checked.
void expectGlyph(const CCBMFontConfiguration* font, uint32_t id, const ccBMFontDef& expected) {
    const ccBMFontDef* glyph = font->glyph(id);
    ASSERT_NE(glyph, nullptr) << id;
    EXPECT_EQ(glyph->charID, expected.charID);
    EXPECT_EQ(glyph->x, expected.x);
    EXPECT_EQ(glyph->y, expected.y);
    EXPECT_EQ(glyph->width, expected.width);
    EXPECT_EQ(glyph->height, expected.height);
    EXPECT_EQ(glyph->xOffset, expected.xOffset);
    EXPECT_EQ(glyph->yOffset, expected.yOffset);
    EXPECT_EQ(glyph->xAdvance, expected.xAdvance);
}

TEST_F(BMFontConfiguration, ReadsGlyphsMetricsAndAtlasBesideTheDescriptorWithEitherLineEnd) {
    write("fonts/lf.fnt", kDescriptor);
    write("fonts/crlf.fnt", withCrLf(kDescriptor));
    for (const char* path : {"fonts/lf.fnt", "fonts/crlf.fnt"}) {
        SCOPED_TRACE(path);
        CCBMFontConfiguration* font = CCBMFontConfiguration::create(path);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->getCommonHeight(), 14);
        // "padding=" lists top, right, bottom, left.
        EXPECT_EQ(font->getPadding().top, 1);
        EXPECT_EQ(font->getPadding().right, 2);
        EXPECT_EQ(font->getPadding().bottom, 3);
        EXPECT_EQ(font->getPadding().left, 4);
        EXPECT_EQ(font->getAtlasName(),
                  CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile("x.png", path));
        // The descriptor names just "x.png", and the directory of the descriptor is put in front
        // of it.
        EXPECT_EQ(font->getAtlasName(), sandbox.bundle().file("fonts/x.png"));
        expectGlyph(font, 65, {65, 1, 2, 5, 9, -1, 3, 6});
        // The fractional x of 7.5 has to survive parsing; reading it as an integer would give 7.
        expectGlyph(font, 86, {86, 7.5f, 0, 6, 10, 0, 2, 7});
        expectGlyph(font, 63, {63, 14, 0, 4, 10, 1, 2, 5});
        // The count lines are neither glyphs nor pairs.
        EXPECT_EQ(font->glyph(3), nullptr);
        EXPECT_EQ(font->glyph(1), nullptr);
        EXPECT_EQ(font->kerningAmount(65, 86), -2);
    }
}

// The key is the first code times 65536 plus the low 16 bits of the second. For 65 and 86 that is
// 4259840 + 86 = 4259926. A second code of 65622, which is 65536 + 86, gives the same key.
TEST_F(BMFontConfiguration, KerningKeyHoldsTheSecondCodesLow16Bits) {
    EXPECT_EQ(CCBMFontConfiguration::kerningKey(65, 86), 65u * 65536u + 86u);
    EXPECT_EQ(CCBMFontConfiguration::kerningKey(65, 65536 + 86), 65u * 65536u + 86u);
    write("k.fnt",
          "kerning first=65  second=65622  amount=3\nkerning first=66 second=1 "
          "amount=-7\r\n");
    CCBMFontConfiguration* font = CCBMFontConfiguration::create("k.fnt");
    ASSERT_NE(font, nullptr);
    // The file says 65622, yet the pair is found under 86, because both reduce to the same key.
    EXPECT_EQ(font->kerningAmount(65, 86), 3);
    EXPECT_EQ(font->kerningAmount(66, 1), -7);
    // The order of the codes matters, and a pair that is not listed answers 0.
    EXPECT_EQ(font->kerningAmount(86, 65), 0);
}

TEST_F(BMFontConfiguration, CachesByThePathAsSpelledUntilPurged) {
    write("fonts/big.fnt", kDescriptor);
    CCBMFontConfiguration* first = CCBMFontConfiguration::loadCached("fonts/big.fnt");
    ASSERT_NE(first, nullptr);
    // The same file under another spelling is a separate cache entry with its own configuration.
    CCBMFontConfiguration* otherSpelling = CCBMFontConfiguration::loadCached("./fonts/big.fnt");
    ASSERT_NE(otherSpelling, nullptr);
    EXPECT_NE(otherSpelling, first);

    // A hit does not read the file again.
    std::remove(sandbox.bundle().file("fonts/big.fnt").c_str());
    EXPECT_EQ(CCBMFontConfiguration::loadCached("fonts/big.fnt"), first);

    // A purge lets go of the cache's reference; a holder keeps its configuration, and the next
    // load parses the file anew.
    first->retain();
    // Draining the pool drops the autoreleased references. After the purge the test's own retain
    // is the one left, hence the count of 1.
    CCPoolManager::sharedPoolManager()->pop();
    CCBMFontConfiguration::purgeCache();
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(first->getCommonHeight(), 14);
    // The file is still gone, so null proves that the purge emptied the cache. The failure is not
    // remembered either, as the next load succeeds.
    EXPECT_EQ(CCBMFontConfiguration::loadCached("fonts/big.fnt"), nullptr);
    write("fonts/big.fnt", kDescriptor);
    CCBMFontConfiguration* again = CCBMFontConfiguration::loadCached("fonts/big.fnt");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    first->release();
}

TEST_F(BMFontConfiguration, UnreadableDescriptorGivesNullAndIsNotCached) {
    EXPECT_EQ(CCBMFontConfiguration::create("missing.fnt"), nullptr);
    EXPECT_EQ(CCBMFontConfiguration::loadCached("missing.fnt"), nullptr);
    // The file appears under the path that has just failed; a cached failure would still give
    // null.
    write("missing.fnt", kDescriptor);
    EXPECT_NE(CCBMFontConfiguration::loadCached("missing.fnt"), nullptr);
}

TEST_F(BMFontConfiguration, MalformedLinesLeaveWhatTheyCannotGive) {
    write("bad.fnt",
          // A page line with no quoted name, then one with a single quote: both ignored.
          "page id=0 file=x.png\n"
          "page id=1 file=\"y.png\n"
          // A common line without its other keys still gives the line height.
          "common lineHeight=9\n"
          // A repeated id: the later glyph replaces the earlier one.
          "char id=65 x=1 y=1 width=2 height=2 xoffset=0 yoffset=0 xadvance=3\n"
          "char id=65 x=8 y=8 width=4 height=4 xoffset=1 yoffset=1 xadvance=5\n"
          // Keys that are missing or do not scan leave zero.
          "char id=66 x=abc width=3\n"
          "char\n"
          "kerning first=\n"
          "info face padding=7\n");
    CCBMFontConfiguration* font = CCBMFontConfiguration::create("bad.fnt");
    ASSERT_NE(font, nullptr);
    // Neither page line supplied a usable name, so the atlas name keeps its initial value.
    EXPECT_EQ(font->getAtlasName(), "");
    EXPECT_EQ(font->getCommonHeight(), 9);
    expectGlyph(font, 65, {65, 8, 8, 4, 4, 1, 1, 5});
    // "x=abc" does not scan and leaves 0, but the width that follows on the same line is still
    // read.
    expectGlyph(font, 66, {66, 0, 0, 3, 0, 0, 0, 0});
    expectGlyph(font, 0, {0, 0, 0, 0, 0, 0, 0, 0});  // the bare "char" line
    EXPECT_EQ(font->kerningAmount(0, 0), 0);
    // One number where four are expected fills the first, top, and leaves the left at 0.
    EXPECT_EQ(font->getPadding().top, 7);
    EXPECT_EQ(font->getPadding().left, 0);
}

}  // namespace
