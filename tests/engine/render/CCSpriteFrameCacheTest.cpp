/*
 * Packs small atlases with FrameListWriter, registers their lists in the shared sprite frame cache
 * and checks the frames found by name, down to the texels they show. A typical test calls write()
 * to put a list and its image in the sandbox bundle, addSpriteFramesWithFile to read it, and
 * frameNamed to look frames up. The cache is shared state, so loops that reuse names purge it
 * after each pass; otherwise earlier frames would answer for later ones. Naming a list alone loads
 * its texture at once, while passing false with a scale leaves that to getTexture.
 */
#include "engine/render/CCSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/CCDictionary.h"
#include "engine/render/CCContentScale.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "tests/engine/render/FrameCacheTest.h"
#include "tools/pack/PropertyListText.h"

namespace {

using SpriteFrameCache = FrameCacheTest;
using Frame = FrameListWriter::Frame;

constexpr Rgba kRed = {255, 0, 0, 255};
constexpr Rgba kGreen = {0, 255, 0, 255};
constexpr Rgba kBlue = {0, 0, 255, 255};

// Asks for the shared instance on each call instead of keeping a pointer, because several tests
// purge the cache and then go on using it.
CCSpriteFrameCache* cache() {
    return CCSpriteFrameCache::sharedSpriteFrameCache();
}

// Passes false so that an unregistered name answers null. With the default argument the cache
// would try to load an image file of that name, and a check for a missing frame would test
// something else.
CCSpriteFrame* frameNamed(const std::string& name) {
    return cache()->spriteFrameByName(name.c_str(), false);
}

void expectRect(const CCRect& rect, float x, float y, float width, float height) {
    EXPECT_FLOAT_EQ(rect.origin.x, x);
    EXPECT_FLOAT_EQ(rect.origin.y, y);
    EXPECT_FLOAT_EQ(rect.size.width, width);
    EXPECT_FLOAT_EQ(rect.size.height, height);
}

// One trimmed frame (a 10 x 6 image cut from 14 x 8, 1 texel right and 1 down of centre) at
// (4, 2), in each format; the formats that know rotation store it rotated.
TEST_F(SpriteFrameCache, EveryFormatGivesTheFrameItsRectRotationOffsetAndUntrimmedSize) {
    // The same frame goes through formats 0 to 3, so the expectations below hold for each of them
    // except where they depend on the rotates flag.
    for (int format = 0; format <= 3; ++format) {
        SCOPED_TRACE(format);
        const bool rotates = format >= 2;
        const std::string plist = "format" + std::to_string(format) + ".plist";
        FrameListWriter list(format, 64, 64);
        // The values are name, x, y, width, height, rotated, offset x, offset y, untrimmed width
        // and height, aliases and colour. The offset's y axis points up, so 1 texel down of centre
        // is written as -1.
        list.add({"hero.png", 4, 2, 10, 6, rotates, 1, -1, 14, 8, {}, kRed});
        write(list, plist);

        cache()->addSpriteFramesWithFile(plist.c_str());
        CCSpriteFrame* frame = frameNamed("hero.png");
        ASSERT_NE(frame, nullptr);
        // The rectangle keeps the unrotated size even for a rotated frame: 10 x 6 is expected in
        // all four formats, although the atlas then holds it 6 wide and 10 high.
        expectRect(frame->getRectInPixels(), 4, 2, 10, 6);
        EXPECT_EQ(frame->isRotated(), rotates);
        EXPECT_FLOAT_EQ(frame->getOffsetInPixels().x, 1);
        EXPECT_FLOAT_EQ(frame->getOffsetInPixels().y, -1);
        EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().width, 14);
        EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().height, 8);
        EXPECT_EQ(frame->getTextureFilename(),
                  bundlePath("format" + std::to_string(format) + ".png"));

        CCTexture2D* texture = frame->getTexture();
        ASSERT_NE(texture, nullptr);
        // Texel (5, 3) lies inside the frame whichever way it is stored: upright it covers x 4 to
        // 13 and y 2 to 7, rotated x 4 to 9 and y 2 to 11. Texel (20, 20) is outside both and
        // stays transparent.
        EXPECT_EQ(texelOf(texture, 5, 3), kRed);
        EXPECT_EQ(texelOf(texture, 20, 20), (Rgba{0, 0, 0, 0}));
        // The next pass registers hero.png again, and a name that is already registered keeps its
        // first frame, so the cache must be emptied here.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    }
}

// The list's numbers are pixels. With a factor of 2 the rectangle (8, 4, 20, 10) reads as (4, 2,
// 10, 5) in points, the offset 6 as 3 and the untrimmed width 24 as 12.
TEST_F(SpriteFrameCache, PointsArePixelsOverTheContentScaleFactor) {
    ccSetContentScaleFactor(2.0f);
    FrameListWriter list(1, 64, 64);
    list.add({"hd.png", 8, 4, 20, 10, false, 2, 6, 24, 16, {}, kRed});
    write(list, "hd.plist");
    cache()->addSpriteFramesWithFile("hd.plist");

    CCSpriteFrame* frame = frameNamed("hd.png");
    ASSERT_NE(frame, nullptr);
    expectRect(frame->getRect(), 4, 2, 10, 5);
    EXPECT_FLOAT_EQ(frame->getOffset().y, 3);
    EXPECT_FLOAT_EQ(frame->getOriginalSize().width, 12);

    // A frame made in points keeps the rectangle times the factor in pixels.
    CCSpriteFrame* made = CCSpriteFrame::create(frame->getTexture(), CCRect(1, 2, 3, 4));
    expectRect(made->getRectInPixels(), 2, 4, 6, 8);
    // The frame was built from a texture object, so it has no file name to load the texture from
    // again.
    EXPECT_TRUE(made->getTextureFilename().empty());
}

// The atlas and the texture it was written as: a PNG beside the list, or a PVR in the CCZ
// container named by the list's metadata, in a folder of its own.
TEST_F(SpriteFrameCache, FramesOfEitherAtlasKindShowTheirTexels) {
    for (const std::string texture : {"", "pack.pvr.ccz"}) {
        SCOPED_TRACE(texture);
        FrameListWriter list(2, 64, 64);
        list.add(FrameListWriter::frame("a.png", 0, 0, 16, 8, kRed))
            .add({"b.png", 32, 40, 20, 4, true, 0, 0, 0, 0, {}, kGreen})
            .textureFileName(texture);
        write(list, "sheets/pack.plist");

        cache()->addSpriteFramesWithFile("sheets/pack.plist");
        CCSpriteFrame* a = frameNamed("a.png");
        CCSpriteFrame* b = frameNamed("b.png");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // Both frames must share one texture object; a texture for each frame would show the same
        // texels but hold the atlas twice.
        EXPECT_EQ(a->getTexture(), b->getTexture());
        // The texture's name is resolved against the folder of the list, so both kinds are
        // expected under sheets/ and not at the bundle's root.
        EXPECT_EQ(a->getTextureFilename(),
                  bundlePath("sheets/" + (texture.empty() ? "pack.png" : texture)));
        // Both probes hit the last texel of their frame, where a wrong size or a missed rotation
        // would show. The first is (15, 7) of a 16 x 8 frame at the origin; the second is 32 + 4 -
        // 1 = 35 across and 40 + 20 - 1 = 59 down.
        EXPECT_EQ(texelOf(a->getTexture(), 15, 7), kRed);
        EXPECT_EQ(texelOf(b->getTexture(), 35, 59), kGreen);  // rotated: 4 wide, 20 high
        // Both caches are emptied, so the second pass reads its list and texture afresh under the
        // same list and frame names.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
    }
}

// A pack at half the design's resolution, listed with scale 2.
TEST_F(SpriteFrameCache, AScaledListScalesItsFramesAndTheTextureReportsTheScaledSize) {
    FrameListWriter list(1, 1024, 1024);
    list.add(FrameListWriter::frame("tree.png", 10, 20, 30, 40, kGreen));
    write(list, "half.plist");

    // The scale multiplies everything measured in pixels: (10, 20, 30, 40) becomes (20, 40, 60,
    // 80), and the 1024 texel texture reports 2048. This scale belongs to the list and is separate
    // from the content scale factor.
    cache()->addSpriteFramesWithFile("half.plist", false, 2.0f);
    CCSpriteFrame* frame = frameNamed("tree.png");
    ASSERT_NE(frame, nullptr);
    expectRect(frame->getRectInPixels(), 20, 40, 60, 80);
    // The content scale factor is 1 here, so points and pixels agree.
    expectRect(frame->getRect(), 20, 40, 60, 80);
    EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().width, 60);

    CCTexture2D* texture = frame->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2048u);
    EXPECT_EQ(texture->getPixelsHigh(), 2048u);
    EXPECT_FLOAT_EQ(texture->getContentSize().width, 2048);
    // Texture coordinates (pixels over the reported size) address the image area unscaled.
    EXPECT_FLOAT_EQ(frame->getRectInPixels().origin.x / texture->getPixelsWide(), 10.0f / 1024);
    EXPECT_FLOAT_EQ(frame->getRectInPixels().size.height / texture->getPixelsHigh(), 40.0f / 1024);
}

TEST_F(SpriteFrameCache, FormatZeroTakesTheMagnitudeOfTheUntrimmedSizeAndTruncatesItScaled) {
    FrameListWriter list(0, 64, 64);
    // The untrimmed width of -41 loses its sign instead of having the frame rejected, as a
    // negative source size does in formats 1 and 3. The scale is applied before the fraction is
    // cut: 12 x 0.5 gives 6 exactly, while the width has half a pixel to lose.
    list.add({"f.png", 0, 0, 30, 10, false, 0, 0, -41, 12, {}, kRed});
    write(list, "zero.plist");

    cache()->addSpriteFramesWithFile("zero.plist", false, 0.5f);
    CCSpriteFrame* frame = frameNamed("f.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().width, 20);  // 41 x 0.5 = 20.5
    EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().height, 6);
    expectRect(frame->getRectInPixels(), 0, 0, 15, 5);
}

// Two rules are checked: reading a list again changes nothing, even with another scale, and a
// later list cannot replace a name but still adds its new ones.
TEST_F(SpriteFrameCache, AListIsReadOnceAndTheFirstFrameOfANameStays) {
    write(FrameListWriter(1, 64, 64).add(FrameListWriter::frame("shared.png", 0, 0, 8, 8, kRed)),
          "first.plist");
    write(FrameListWriter(1, 64, 64)
              .add(FrameListWriter::frame("shared.png", 16, 16, 4, 4, kBlue))
              .add(FrameListWriter::frame("own.png", 32, 32, 4, 4, kBlue)),
          "second.plist");

    cache()->addSpriteFramesWithFile("first.plist", false, 1.0f);
    CCSpriteFrame* first = frameNamed("shared.png");
    // Had the list been read again at scale 3, shared.png would measure 24 x 24 instead of 8 x 8.
    cache()->addSpriteFramesWithFile("first.plist", false, 3.0f);  // read already: no change
    expectRect(frameNamed("shared.png")->getRectInPixels(), 0, 0, 8, 8);

    cache()->addSpriteFramesWithFile("second.plist");
    // Comparing the pointers shows that the frame object itself stayed, so code that holds it
    // keeps showing the same picture.
    EXPECT_EQ(frameNamed("shared.png"), first);
    EXPECT_NE(frameNamed("own.png"), nullptr);
}

// An alias must answer the very same frame object as the name it stands for. The names of 4000 and
// 5000 characters would be cut or overrun by code that copies them into a fixed buffer.
TEST_F(SpriteFrameCache, AliasesAnswerTheirFrameWhateverTheLengthOfTheNames) {
    const std::string longName(4000, 'n');
    const std::string longAlias(5000, 'a');
    FrameListWriter list(3, 64, 64);
    list.add({"knight.png", 0, 0, 8, 8, false, 0, 0, 0, 0, {"knight_a", "knight_b"}, kRed})
        .add({longName, 8, 8, 4, 4, true, 0, 0, 0, 0, {longAlias}, kBlue});
    write(list, "aliases.plist");
    cache()->addSpriteFramesWithFile("aliases.plist");

    CCSpriteFrame* knight = frameNamed("knight.png");
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(frameNamed("knight_b"), knight);
    EXPECT_EQ(frameNamed("knight_a"), knight);
    // Checked first because the comparison that follows would also pass if both lookups answered
    // null.
    ASSERT_NE(frameNamed(longName), nullptr);
    EXPECT_EQ(frameNamed(longAlias), frameNamed(longName));
}

TEST_F(SpriteFrameCache, AnImageFileNameBecomesAWholeImageFrameOnlyWhenLoadingIsAsked) {
    FrameListWriter image(1, 24, 12);
    image.add(FrameListWriter::frame("unused", 0, 0, 24, 12, kBlue));
    // Writes the picture alone, without a list, so the cache has nothing registered under solo.png
    // and can find it only as a file in the bundle.
    image.atlas().writePng(bundlePath("solo.png"));

    EXPECT_EQ(cache()->spriteFrameByName("solo.png", false), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("absent.png", false), nullptr);
    EXPECT_TRUE(sandbox.alerts().empty());  // nothing was read

    // The second argument defaults to loading, so the file is read and the frame covers its full
    // 24 x 12 pixels.
    CCSpriteFrame* whole = cache()->spriteFrameByName("solo.png");
    ASSERT_NE(whole, nullptr);
    expectRect(whole->getRectInPixels(), 0, 0, 24, 12);
    EXPECT_TRUE(whole->getTextureFilename().empty());
    // The frame made from the file is now registered under the file's name: both forms of the
    // lookup answer the same object, the one that may not load included.
    EXPECT_EQ(cache()->spriteFrameByName("solo.png"), whole);
    EXPECT_EQ(cache()->spriteFrameByName("solo.png", false), whole);

    // A failed load answers null and leaves nothing registered, as the lookup without loading then
    // confirms.
    EXPECT_EQ(cache()->spriteFrameByName("absent.png"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("absent.png", false), nullptr);
}

// What a purge does depends on the frame. A listed frame has a file name, so it can drop its
// texture and load it later; a whole-image frame has none and is removed; a frame retained
// elsewhere is left alone.
TEST_F(SpriteFrameCache, PurgingUnusedFramesDropsTexturesThatCanReloadAndRemovesTheRest) {
    FrameListWriter list(1, 64, 64);
    list.add(FrameListWriter::frame("listed.png", 0, 0, 8, 8, kRed));
    write(list, "purge.plist");
    write(FrameListWriter(1, 64, 64).add(FrameListWriter::frame("held.png", 8, 0, 8, 8, kGreen)),
          "kept.plist");
    list.atlas().writePng(bundlePath("whole.png"));

    cache()->addSpriteFramesWithFile("purge.plist", false, 1.0f);
    cache()->addSpriteFramesWithFile("kept.plist", false, 1.0f);
    CCSpriteFrame* listed = frameNamed("listed.png");
    CCSpriteFrame* held = frameNamed("held.png");
    // Stands for code outside the cache that is still using the frame; this reference is what
    // makes it count as used.
    held->retain();
    ASSERT_NE(listed->getTexture(), nullptr);
    CCTexture2D* heldTexture = held->getTexture();
    ASSERT_NE(heldTexture, nullptr);
    ASSERT_NE(cache()->spriteFrameByName("whole.png"), nullptr);
    // References waiting in the autorelease pool would make frames and textures look used, so they
    // have to go before the purge.
    drainPool();

    // What the director's purge of cached data does: frames first, then textures.
    cache()->removeUnusedSpriteFrames();
    // A texture referenced by a frame counts as used, so this can free the atlas only after the
    // frames have let go of it.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    // The frame object survives with its address unchanged; only its texture was dropped, and
    // getTexture below brings it back.
    EXPECT_EQ(frameNamed("listed.png"), listed);
    EXPECT_EQ(frameNamed("whole.png"), nullptr);
    EXPECT_EQ(held->getTexture(), heldTexture);  // still held by someone: untouched
    ASSERT_NE(listed->getTexture(), nullptr);    // loaded again from its file
    EXPECT_EQ(texelOf(listed->getTexture(), 4, 4), kRed);

    // The lists count as unread again: a new frame in one is registered, the old ones stay.
    write(FrameListWriter(1, 64, 64)
              .add(FrameListWriter::frame("listed.png", 32, 32, 2, 2, kBlue))
              .add(FrameListWriter::frame("added.png", 40, 40, 2, 2, kBlue)),
          "purge.plist");
    cache()->addSpriteFramesWithFile("purge.plist", false, 1.0f);
    EXPECT_NE(frameNamed("added.png"), nullptr);
    // The rewritten list places listed.png at (32, 32), but the name is still registered, so that
    // entry is passed over.
    EXPECT_EQ(frameNamed("listed.png"), listed);
    held->release();
}

// A broken frame is skipped and the rest of its list registered; the sizes and numbers of a
// frame are checked after the list's scale has multiplied them.
TEST_F(SpriteFrameCache, FramesWithNegativeOrNonNumericValuesAreSkipped) {
    // One value of one frame is replaced by raw text. The registered field tells whether the frame
    // should still be accepted with it.
    struct Case {
        int format;
        const char* key;
        const char* text;
        bool registered;
    };
    // The rows separate what is refused from what is merely odd. Values that are negative,
    // infinite or not a number cost the frame its place, while zero, an overlong untrimmed width
    // and an unclosed brace do not. In the overflow row 3e38 is a valid float, but doubled it is
    // 6e38, above the largest float of about 3.4e38.
    const Case cases[] = {
        {0, "width", "-8", false},
        {0, "height", "-0.5", false},
        {0, "x", "nan", false},
        {0, "offsetY", "inf", false},
        {0, "x", "3e38", false},                       // times the scale of 2: beyond a float
        {0, "width", "0", true},                       // an empty image draws nothing but is sound
        {0, "originalWidth", "99999999999999", true},  // bounded to 32 bits
        {1, "frame", "{{0,0},{-4,4}}", false},
        {1, "sourceSize", "{4,-1}", false},
        {1, "frame", "{{0,0},{4,4}", true},  // malformed: zeros
        {2, "offset", "{nan,0}", false},
        {3, "spriteSize", "{4,-4}", false},
        {3, "spriteSourceSize", "{-1,-1}", false},
        {3, "textureRect", "{{inf,0},{4,4}}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        FrameListWriter list(c.format, 64, 64);
        list.add(FrameListWriter::frame("broken.png", 0, 0, 4, 4, kRed))
            .add(FrameListWriter::frame("fine.png", 8, 8, 4, 4, kRed))
            .rawValue("broken.png", c.key, c.text);
        write(list, "broken.plist");
        cache()->addSpriteFramesWithFile("broken.plist", false, 2.0f);
        EXPECT_EQ(frameNamed("broken.png") != nullptr, c.registered);
        // Proves that reading goes on past the broken entry; without this check, a list rejected
        // as a whole would satisfy the rows that expect no frame.
        EXPECT_NE(frameNamed("fine.png"), nullptr);
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    }
}

// A dictionary or an array where a string belongs counts as zeros and does not reject the frame,
// whereas an entry that is itself a string instead of a dictionary is skipped.
TEST_F(SpriteFrameCache, ValuesOfTheWrongKindReadAsZero) {
    const std::string frame = plist::dict({{"frame", plist::dict({})},
                                           {"sourceSize", plist::array({plist::string("{4,4}")})},
                                           {"offset", plist::string("{1,2}")}});
    // The list is put together by hand because it needs kinds of value that have no place in a
    // proper frame. No image is written, and none is needed while the texture is not asked for.
    sandbox.bundle().write(
        "kinds.plist",
        plist::document(plist::dict(
            {{"frames", plist::dict({{"odd.png", frame}, {"text.png", plist::string("x")}})},
             {"metadata", plist::dict({{"format", plist::integer(1)}})}})));
    cache()->addSpriteFramesWithFile("kinds.plist", false, 1.0f);

    CCSpriteFrame* odd = frameNamed("odd.png");
    ASSERT_NE(odd, nullptr);
    expectRect(odd->getRectInPixels(), 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(odd->getOriginalSizeInPixels().width, 0);
    // A bad value affects just its own field: the offset beside it is still read, giving y = 2.
    EXPECT_FLOAT_EQ(odd->getOffsetInPixels().y, 2);
    EXPECT_EQ(frameNamed("text.png"), nullptr);
}

// Lists that register nothing are not remembered: they are read again once they are sound.
TEST_F(SpriteFrameCache, UnreadableListsRegisterNothingAndCanBeReadLater) {
    const FrameListWriter good =
        FrameListWriter(1, 64, 64).add(FrameListWriter::frame("late.png", 0, 0, 4, 4, kRed));
    struct Case {
        const char* what;
        std::string bytes;
        float scale;
    };
    // The first four rows have faulty contents; the last three pair a sound list with a scale that
    // cannot be used. NaN has its own row because it is neither equal to zero nor below it.
    const Case cases[] = {
        {"unknown format",
         FrameListWriter(4, 64, 64).add(FrameListWriter::frame("late.png", 0, 0, 4, 4)).plist(), 1},
        {"negative format",
         FrameListWriter(-1, 64, 64).add(FrameListWriter::frame("late.png", 0, 0, 4, 4)).plist(),
         1},
        {"no frames", plist::document(plist::dict({{"metadata", plist::dict({})}})), 1},
        {"not a property list", "frames", 1},
        {"zero scale", good.plist(), 0},
        {"negative scale", good.plist(), -2},
        {"scale not a number", good.plist(), std::nanf("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sandbox.bundle().write("late.plist", c.bytes);
        cache()->addSpriteFramesWithFile("late.plist", false, c.scale);
        EXPECT_EQ(frameNamed("late.png"), nullptr);
        write(good, "late.plist");
        // Reads the same file name again. If the failed attempt had been remembered, this call
        // would do nothing and late.png would stay missing.
        cache()->addSpriteFramesWithFile("late.plist", false, 1.0f);
        EXPECT_NE(frameNamed("late.png"), nullptr);
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    }

    cache()->addSpriteFramesWithFile("missing.plist", false, 1.0f);  // an empty dictionary
    EXPECT_EQ(cache()->spriteFrameByName("missing.plist", false), nullptr);
}

// Without the false argument the texture is loaded together with the list, so a missing image
// keeps all of its frames out and leaves the list unread for another try.
TEST_F(SpriteFrameCache, AListWhoseTextureCannotBeLoadedIsSkippedUntilItCan) {
    const FrameListWriter list =
        FrameListWriter(1, 64, 64).add(FrameListWriter::frame("t.png", 0, 0, 4, 4, kRed));
    // Writes the list's text alone; write() further down adds the image as well, and that is what
    // lets the second attempt succeed.
    sandbox.bundle().write("notex.plist", list.plist());
    cache()->addSpriteFramesWithFile("notex.plist");
    EXPECT_EQ(frameNamed("t.png"), nullptr);

    write(list, "notex.plist");
    cache()->addSpriteFramesWithFile("notex.plist");
    ASSERT_NE(frameNamed("t.png"), nullptr);
    EXPECT_EQ(texelOf(frameNamed("t.png")->getTexture(), 1, 1), kRed);
}

// The counterpart of the test above: with false the frame is registered although its image is
// missing, and callers must expect null from getTexture.
TEST_F(SpriteFrameCache, AFrameWhoseTextureFileIsMissingAnswersNoTextureUntilItAppears) {
    const FrameListWriter list =
        FrameListWriter(1, 64, 64).add(FrameListWriter::frame("lazy.png", 0, 0, 4, 4, kGreen));
    sandbox.bundle().write("lazy.plist", list.plist());
    cache()->addSpriteFramesWithFile("lazy.plist", false, 1.0f);
    CCSpriteFrame* frame = frameNamed("lazy.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), nullptr);

    write(list, "lazy.plist");
    // The earlier failure is not kept. The same frame object tries its file again on this call and
    // finds it.
    ASSERT_NE(frame->getTexture(), nullptr);
    EXPECT_EQ(texelOf(frame->getTexture(), 2, 2), kGreen);
}

TEST_F(SpriteFrameCache, ACopySharesTheTextureAndTheFileName) {
    // The frame is rotated, trimmed and off centre, so a field left out of the copy would differ
    // from the original instead of matching by chance.
    write(FrameListWriter(2, 64, 64).add({"c.png", 2, 4, 6, 8, true, 1, 2, 10, 12, {}, kRed}),
          "copy.plist");
    cache()->addSpriteFramesWithFile("copy.plist");
    CCSpriteFrame* frame = frameNamed("c.png");
    ASSERT_NE(frame, nullptr);

    // The copy is a new object that belongs to the caller, hence the release at the end; its
    // texture is shared and not duplicated.
    auto* copy = static_cast<CCSpriteFrame*>(frame->copy());
    EXPECT_NE(copy, frame);
    EXPECT_EQ(copy->getTexture(), frame->getTexture());
    EXPECT_EQ(copy->getTextureFilename(), frame->getTextureFilename());
    EXPECT_TRUE(copy->getRectInPixels().equals(frame->getRectInPixels()));
    EXPECT_TRUE(copy->isRotated());
    EXPECT_TRUE(copy->getOffsetInPixels().equals(frame->getOffsetInPixels()));
    EXPECT_TRUE(copy->getOriginalSizeInPixels().equals(frame->getOriginalSizeInPixels()));
    copy->release();
}

}  // namespace
