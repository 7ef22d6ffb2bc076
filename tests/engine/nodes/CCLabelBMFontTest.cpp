#include "engine/nodes/CCLabelBMFont.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCBMFontConfiguration.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

// An atlas of 32 x 8 texels: columns 0-3 red ("a"), 4-7 green ("b"), 8-11 blue ("?"), 12-15
// transparent (" "), 16-23 white ("W"), the rest transparent.
RgbaImage fontAtlas() {
    std::vector<uint8_t> pixels(32 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>(y * 32 + x) * 4];
            if (x >= 12 && x < 16) continue;
            const bool white = x >= 16;
            p[0] = x < 4 || white ? 255 : 0;
            p[1] = (x >= 4 && x < 8) || white ? 255 : 0;
            p[2] = (x >= 8 && x < 12) || white ? 255 : 0;
            p[3] = 255;
        }
    return RgbaImage(32, 8, pixels);
}

// Glyphs 4 pixels wide that advance 4, but "W": 8 wide, advancing 7; line height 8.
const char* const kFont =
    "info face=\"Test\" size=8 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=8 base=8 scaleW=32 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"atlas.png\"\n"
    "chars count=5\n"
    "char id=97 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "char id=98 x=4 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "char id=63 x=8 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "char id=32 x=12 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "char id=87 x=16 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=7 page=0 chnl=15\n";

class BMFontLabels : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        sandbox.bundle().write("fonts/test.fnt", kFont);  // makes the directory too
        ASSERT_TRUE(fontAtlas().writePng(sandbox.bundle().file("fonts/atlas.png")));
        savedReplacement = CCLabelBMFont::replacementCharacter;
    }
    void TearDown() override {
        CCLabelBMFont::replacementCharacter = savedReplacement;
        SpriteTest::TearDown();
        CCLabelBMFont::purgeCachedData();
    }
    CCLabelBMFont* label(const char* text, float width = -1,
                         int alignment = CCLabelBMFont::kAlignmentLeft) {
        CCLabelBMFont* made =
            CCLabelBMFont::create(text, "fonts/test.fnt", width, alignment, CCPoint());
        EXPECT_NE(made, nullptr);
        if (made) scene->addChild(made);
        return made;
    }
    static CCSprite* glyph(CCLabelBMFont* label, int index) {
        return static_cast<CCSprite*>(label->getChildByTag(index));
    }
    static int visibleGlyphs(CCLabelBMFont* label) {
        int visible = 0;
        for (CCObject* child : *label->getChildren())
            if (static_cast<CCNode*>(child)->isVisible()) ++visible;
        return visible;
    }
    static std::u16string codes(const char* text) {
        std::u16string out;
        for (const char* c = text; *c; ++c) out.push_back(static_cast<char16_t>(*c));
        return out;
    }

    uint16_t savedReplacement = 0;
};

TEST_F(BMFontLabels, LinesGiveTheContentSize) {
    struct Case {
        const char* text;
        float width, height;
        int glyphs;
    };
    const Case cases[] = {
        {"ab", 8, 8, 2},        {"ab\n", 8, 8, 2},  // a final line feed starts no line
        {"a\nb", 4, 16, 2},     {"a\n\nb", 4, 24, 2},
        {"aW", 11, 8, 2},  // the pen moves by the advance, not the width
        {"W\nab a", 16, 16, 5},
    };
    for (const auto& c : cases) {
        CCLabelBMFont* made = label(c.text);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getContentSize().width, c.width) << c.text;
        EXPECT_EQ(made->getContentSize().height, c.height) << c.text;
        EXPECT_EQ(visibleGlyphs(made), c.glyphs) << c.text;
        EXPECT_STREQ(made->getString(), c.text);
    }
}

TEST_F(BMFontLabels, GlyphsSitOnTheirLinesFromTheMetrics) {
    CCLabelBMFont* made = label("ab\nW");
    // Centres: the pen plus the x offset plus half the glyph; the first line on top.
    EXPECT_EQ(glyph(made, 0)->getPosition().x, 2);
    EXPECT_EQ(glyph(made, 0)->getPosition().y, 12);
    EXPECT_EQ(glyph(made, 1)->getPosition().x, 6);
    EXPECT_EQ(glyph(made, 2), nullptr);  // the line feed
    EXPECT_EQ(glyph(made, 3)->getPosition().x, 4);
    EXPECT_EQ(glyph(made, 3)->getPosition().y, 4);
    EXPECT_EQ(glyph(made, 3)->getTextureRect().size.width, 8);
}

TEST_F(BMFontLabels, DecodesUtf8IntoSixteenBitCodes) {
    struct Case {
        const char* text;
        std::u16string expected;
    };
    const Case cases[] = {
        {"ab", u"ab"},
        {"\xC3\xA9", {0xE9}},
        {"\xE4\xB8\xAD", {0x4E2D}},
        {"\xF0\x9F\x98\x80", {0xF600}},  // above 16 bits: the low 16 bits
        {"\xFF", {0xFFFF}},
        {"\x80"
         "a",
         {0xFFFF, 'a'}},               // a lone continuation byte
        {"\xE4xyz", {0xFFFF, 'z'}},    // a broken sequence still spans its length
        {"a\xE4\xB8", {'a', 0xFFFF}},  // cut short by the end of the text
        {"a\xF0", {'a', 0xFFFF}},
        {"\xFC\x80\x80\x80\x80\x81", {0x0001}},
    };
    for (const auto& c : cases) EXPECT_EQ(CCLabelBMFont::decodeUTF8(c.text), c.expected) << c.text;
}

TEST_F(BMFontLabels, UnknownCharactersShowTheReplacementOrNothing) {
    // No replacement set: the character is left out and takes no room.
    CCLabelBMFont* without = label("azb\xE4");
    EXPECT_EQ(without->getContentSize().width, 8);
    EXPECT_EQ(visibleGlyphs(without), 2);
    EXPECT_EQ(glyph(without, 1), nullptr);
    EXPECT_EQ(glyph(without, 2)->getPosition().x, 6);

    CCLabelBMFont::replacementCharacter = '?';
    for (const char* text : {"azb",
                             "a\xFF"
                             "b",
                             "a\xF0\x9F\x98\x80"
                             "b"}) {
        CCLabelBMFont* with = label(text);
        EXPECT_EQ(with->getContentSize().width, 12) << text;
        ASSERT_NE(glyph(with, 1), nullptr) << text;
        EXPECT_EQ(glyph(with, 1)->getTextureRect().origin.x, 8) << text;  // the "?" glyph
    }
    // A truncated sequence at the end of the text is one replaced character.
    EXPECT_EQ(label("ab\xE4\xB8")->getContentSize().width, 12);
}

TEST_F(BMFontLabels, SameTextLaysOutOnceUnlessFromAnUpdate) {
    CCLabelBMFont* made = label("ab");
    glyph(made, 0)->setPosition(CCPoint(50, 50));
    made->setString("ab");
    EXPECT_EQ(glyph(made, 0)->getPosition().x, 50);
    made->setString("ab", true);
    EXPECT_EQ(glyph(made, 0)->getPosition().x, 2);

    // An empty text hides every glyph and keeps the size; sprites come back for reuse.
    made->setString("");
    EXPECT_EQ(visibleGlyphs(made), 0);
    EXPECT_EQ(made->getContentSize().width, 8);
    CCSprite* first = glyph(made, 0);
    made->setCString("ba");
    EXPECT_EQ(glyph(made, 0), first);
    EXPECT_EQ(made->getChildrenCount(), 2u);
    EXPECT_EQ(visibleGlyphs(made), 2);
}

TEST_F(BMFontLabels, WrapsAtTheWidthInScaledUnits) {
    CCLabelBMFont* unwrapped = label("ab ab ab ab ab ab ab ab ab ab");
    EXPECT_EQ(unwrapped->getCodes(), codes("ab ab ab ab ab ab ab ab ab ab"));
    EXPECT_EQ(unwrapped->getContentSize().height, 8);

    CCLabelBMFont* made = label("ab ab ab ab", 20);
    EXPECT_EQ(made->getCodes(), codes("ab ab\nab ab"));
    EXPECT_EQ(made->getContentSize().width, 20);
    EXPECT_EQ(made->getContentSize().height, 16);
    EXPECT_STREQ(made->getString(), "ab ab ab ab");

    made->setScale(2);
    EXPECT_EQ(made->getCodes(), codes("ab\nab\nab\nab"));
    EXPECT_EQ(made->getContentSize().height, 32);
    made->setScale(1);
    EXPECT_EQ(made->getCodes(), codes("ab ab\nab ab"));
    made->setWidth(-1);
    EXPECT_EQ(made->getCodes(), codes("ab ab ab ab"));

    // A word longer than the width stays whole on its own line.
    EXPECT_EQ(label("a bababab a", 10)->getCodes(), codes("a\nbababab\na"));
}

TEST_F(BMFontLabels, BreaksWithoutSpacesBeforeTheCharacterThatPassesTheWidth) {
    CCLabelBMFont* made = label("abab", 10);
    EXPECT_EQ(made->getCodes(), codes("abab"));  // one word: no place to break
    made->setLineBreakWithoutSpace(true);
    EXPECT_EQ(made->getCodes(), codes("ab\nab"));

    // Glyphs wider than the width each get a line; none is broken from itself.
    made->setWidth(3);
    EXPECT_EQ(made->getCodes(), codes("a\nb\na\nb"));
    made->setString("ab\nab");
    EXPECT_EQ(made->getCodes(), codes("a\nb\na\nb"));
}

TEST_F(BMFontLabels, AlignsLinesAgainstTheWidestOne) {
    // Lines of 8 and 4 points: centred, the short one moves by a quarter of the content width.
    CCLabelBMFont* centred = label("ab\na", -1, CCLabelBMFont::kAlignmentCenter);
    EXPECT_EQ(glyph(centred, 0)->getPosition().x, 2);
    EXPECT_EQ(glyph(centred, 3)->getPosition().x, 4);
    CCLabelBMFont* right = label("ab\na", -1, CCLabelBMFont::kAlignmentRight);
    EXPECT_EQ(glyph(right, 3)->getPosition().x, 6);
    right->setAlignment(CCLabelBMFont::kAlignmentLeft);
    EXPECT_EQ(glyph(right, 3)->getPosition().x, 2);

    // Alignment follows the wrapping, empty lines included.
    CCLabelBMFont* wrapped = label("ab ab a\n\nb", 20, CCLabelBMFont::kAlignmentRight);
    EXPECT_EQ(wrapped->getCodes(), codes("ab ab\na\n\nb"));
    EXPECT_EQ(glyph(wrapped, 6)->getPosition().x, 18);  // "a" of the second line
    EXPECT_EQ(glyph(wrapped, 9)->getPosition().x, 18);  // "b" after the empty line
}

TEST_F(BMFontLabels, AnchorSnapsToWholePoints) {
    CCLabelBMFont* made = label("aW");  // 11 x 8 points
    EXPECT_FLOAT_EQ(made->getAnchorPoint().x, 5.0f / 11);
    EXPECT_FLOAT_EQ(made->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(made->getAnchorPointInPoints().x, 5);
    EXPECT_EQ(made->getAnchorPointInPoints().y, 4);
    made->setAnchorPoint(CCPoint(1, 0));
    EXPECT_EQ(made->getAnchorPointInPoints().x, 11);
    // A new text snaps the requested anchor against the new size.
    made->setString("ab");
    EXPECT_EQ(made->getAnchorPoint().x, 1);
    made->setAnchorPoint(CCPoint(0.5f, 0.5f));
    made->setString("a");
    EXPECT_EQ(made->getAnchorPointInPoints().x, 2);
}

TEST_F(BMFontLabels, DrawsEachLabelInOneCallWithItsColour) {
    CCLabelBMFont* first = label("ab?W");  // 19 x 8 points
    first->setAnchorPoint(CCPoint(0, 0));
    first->setPosition(CCPoint(10, 10));
    CCLabelBMFont* second = label("a b");
    second->setAnchorPoint(CCPoint(0, 0));
    second->setPosition(CCPoint(10, 30));
    second->setColor({0, 255, 0});  // under a green tint red draws black, green stays

    EXPECT_EQ(first->getTexture()->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(drawFrame(), 2u);
    EXPECT_EQ(gl.readPixel(11, 14), kRed);
    EXPECT_EQ(gl.readPixel(15, 14), kGreen);
    EXPECT_EQ(gl.readPixel(19, 14), kBlue);
    EXPECT_EQ(gl.readPixel(25, 14), kWhite);
    EXPECT_EQ(gl.readPixel(11, 20), kClear);
    EXPECT_EQ(gl.readPixel(11, 34), kClear);
    EXPECT_EQ(gl.readPixel(15, 34), kClear);  // the transparent space
    EXPECT_EQ(gl.readPixel(19, 34), kGreen);

    second->setColor({255, 255, 255});
    second->setOpacity(0);
    EXPECT_EQ(drawFrame(), 2u);
    EXPECT_EQ(gl.readPixel(11, 34), kClear);
    EXPECT_EQ(gl.readPixel(19, 34), kClear);
    second->setOpacity(255);
    drawFrame();
    EXPECT_EQ(gl.readPixel(11, 34), kRed);
    EXPECT_EQ(gl.readPixel(19, 34), kGreen);
}

TEST_F(BMFontLabels, FontChangesAndUnreadableFonts) {
    sandbox.bundle().write("fonts/wide.fnt",
                           "common lineHeight=10\npage id=0 file=\"atlas.png\"\n"
                           "char id=97 x=16 y=0 width=8 height=8 xoffset=0 yoffset=0 "
                           "xadvance=8\n");
    CCLabelBMFont* made = label("aa");
    made->setFntFile("fonts/wide.fnt");
    EXPECT_STREQ(made->getFntFile(), "fonts/wide.fnt");
    EXPECT_EQ(made->getContentSize().width, 16);
    EXPECT_EQ(made->getContentSize().height, 10);
    EXPECT_EQ(glyph(made, 1)->getTextureRect().origin.x, 16);

    made->setFntFile("fonts/missing.fnt");  // kept: the label still draws with its font
    EXPECT_STREQ(made->getFntFile(), "fonts/wide.fnt");
    EXPECT_EQ(CCLabelBMFont::create("a", "fonts/missing.fnt"), nullptr);
    sandbox.bundle().write("fonts/noatlas.fnt", "common lineHeight=8\n");
    EXPECT_EQ(CCLabelBMFont::create("a", "fonts/noatlas.fnt"), nullptr);

    // An empty label takes its font and text later, as the layout reader gives them.
    CCLabelBMFont* empty = CCLabelBMFont::create();
    ASSERT_NE(empty, nullptr);
    empty->setString("ab");
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    empty->setFntFile("fonts/test.fnt");
    EXPECT_EQ(empty->getContentSize().width, 8);
    EXPECT_EQ(visibleGlyphs(empty), 2);
}

TEST_F(BMFontLabels, DirectorPurgeKeepsWhatLabelsAndSpritesHold) {
    ASSERT_TRUE(fontAtlas().writePng(sandbox.bundle().file("frame.png")));
    ASSERT_TRUE(fontAtlas().writePng(sandbox.bundle().file("held.png")));
    sandbox.bundle().write("fonts/loose.fnt", kFont);
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();

    CCLabelBMFont* held = label("ab");
    CCBMFontConfiguration* heldFont = held->getConfiguration();
    ASSERT_NE(CCBMFontConfiguration::loadCached("fonts/loose.fnt"), nullptr);
    CCSprite* sprite = CCSprite::create("held.png");
    scene->addChild(sprite);
    ASSERT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("frame.png"),
              nullptr);
    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::sharedPoolManager()->push();

    director->purgeCachedData();
    for (const char* file :
         {"frame.png", "held.png", "fonts/atlas.png", "fonts/loose.fnt", "fonts/test.fnt"})
        std::remove(sandbox.bundle().file(file).c_str());
    // What only the caches held is gone: loading it again finds no file. Textures are asked
    // for by their full path, which no longer resolves from a bare name once the file is gone.
    EXPECT_EQ(textures->addImage(sandbox.bundle().file("frame.png").c_str()), nullptr);
    EXPECT_EQ(CCBMFontConfiguration::loadCached("fonts/loose.fnt"), nullptr);
    EXPECT_EQ(CCBMFontConfiguration::loadCached("fonts/test.fnt"), nullptr);
    // What a sprite or a label holds stays and still draws.
    EXPECT_EQ(textures->addImage(sandbox.bundle().file("held.png").c_str()), sprite->getTexture());
    EXPECT_EQ(textures->addImage(heldFont->getAtlasName().c_str()), held->getTexture());
    EXPECT_EQ(held->getConfiguration(), heldFont);
    EXPECT_EQ(heldFont->retainCount(), 1u);
    held->setAnchorPoint(CCPoint(0, 0));
    held->setPosition(CCPoint(40, 40));
    held->setString("ba");
    drawFrame();
    EXPECT_EQ(gl.readPixel(41, 44), kGreen);
    EXPECT_EQ(gl.readPixel(45, 44), kRed);
}

}  // namespace
