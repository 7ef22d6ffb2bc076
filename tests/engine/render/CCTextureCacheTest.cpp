/*
 * Loads small image files from a sandbox bundle through the shared texture cache and checks the
 * textures it returns by pointer, by reported properties or by pixels read back after drawing.
 * Tests that must tell a cached texture from a fresh decode overwrite the file after loading it: a
 * hit still returns the old pointer, while a miss reads the spoiled bytes and returns null. Scales
 * and format lists are set before the first load of a path, because a texture already in the cache
 * keeps what it was loaded with.
 */
#include "engine/render/CCTextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/render/CCTexture2D.h"
#include "tests/engine/render/TextureTest.h"
#include "tests/support/EncipheredFile.h"
#include "tests/support/JpegFile.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/TiffFile.h"
#include "tools/pack/TextureContainerFile.h"

namespace {

constexpr Rgba kTextureCacheRed{255, 0, 0, 255};
constexpr Rgba kTextureCacheBlue{0, 0, 255, 255};

class TextureCache : public TextureTest {
protected:
    CCTextureCache* cache() { return CCTextureCache::sharedTextureCache(); }
    // Gives the absolute form of a bundle name. The tests pass this form to setTextureScale, while
    // the 16-bit and downscale lists take the relative names.
    std::string fullPath(const std::string& name) {
        return CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(name);
    }

    // An 8 x 4 PNG, the left half red and the right half blue.
    static std::string halvesPng() {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // All four rows are alike, so a vertical flip on the way to the surface cannot
                // change the colour a test reads.
                const Rgba p = x < 4 ? kTextureCacheRed : kTextureCacheBlue;
                pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
            }
        return RgbaImage(8, 4, std::move(pixels)).pngBytes();
    }
    // Overwrites the file with bytes that decode as nothing (the path stays the same).
    void spoil(const std::string& name) { bundleFile(name, "spoiled"); }
};

TEST_F(TextureCache, DecodesPngJpegAndTiffAlsoEncipheredAndChoosesTheLoaderByName) {
    const std::string png = halvesPng();
    // The texel is built with an explicit length of 4 because it contains zero bytes; from the
    // literal alone the string would end after the first byte.
    const std::string pvr = pvrFile(
        {kPvrRGBA8888, 4, 4}, pvrSolidLevels(kPvrRGBA8888, 4, 4, {std::string("\xFF\0\0\xFF", 4)}));
    std::vector<uint8_t> redTiff;
    for (int i = 0; i < 16; ++i) redTiff.insert(redTiff.end(), {255, 0, 0, 255});
    struct Case {
        const char* name;
        std::string bytes;
        Rgba left;
    };
    // The names vary on purpose: upper-case extensions, no extension at all, and PNG bytes behind
    // a name ending in .jpg, which must still decode. Enciphered and packed copies must give the
    // same colour as the plain ones.
    const Case cases[] = {
        {"a.png", png, kTextureCacheRed},
        {"enciphered.png", encipherResource(png, kTestResourceKey), kTextureCacheRed},
        {"b.jpg", solidJpeg(8, 8, 0, 0, 255), kTextureCacheBlue},
        {"c.JPEG", solidJpeg(8, 8, 0, 0, 255), kTextureCacheBlue},
        {"d.tiff", tiffFile(4, 4, redTiff, true), kTextureCacheRed},
        {"e.tif", encipherResource(tiffFile(4, 4, redTiff, false), kTestResourceKey),
         kTextureCacheRed},
        {"png-inside.png.jpg", png, kTextureCacheRed},
        {"no-extension", png, kTextureCacheRed},
        {"f.PVR.CCZ", cczFile(pvr), kTextureCacheRed},
        {"g.pvr.gz", gzipFile(pvr), kTextureCacheRed},
        {"h.pvr", encipherResource(pvr, kTestResourceKey), kTextureCacheRed},
    };
    // Every case has its own name, so no case can be answered with a texture cached for an earlier
    // one.
    for (const Case& c : cases) {
        bundleFile(c.name, c.bytes);
        CCTexture2D* texture = cache()->addImage(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        // x = 1 falls in the left half, which is red for the two-coloured PNG. The tolerance of 2
        // per channel allows for JPEG being lossy.
        EXPECT_TRUE(RgbaNear(drawnAt(texture, 1, 32), c.left, 2)) << c.name;
    }
    // The first name has no file behind it and the second one has; both must give null.
    EXPECT_EQ(cache()->addImage("x.pkm"), nullptr);
    bundleFile("y.pkm", std::string(64, '\0'));
    EXPECT_EQ(cache()->addImage("y.pkm"), nullptr);
}

TEST_F(TextureCache, LoadsEachPathOnceAndRemembersNoFailure) {
    bundleFile("once.png", halvesPng());
    CCTexture2D* first = cache()->addImage("once.png");
    ASSERT_NE(first, nullptr);
    // The one reference is the cache's own. addImage hands none to the caller, so code that needs
    // the texture to outlive a removal must retain it.
    EXPECT_EQ(first->retainCount(), 1u);
    spoil("once.png");  // a second decode would fail now
    EXPECT_EQ(cache()->addImage("once.png"), first);
    // Relative name and full path must lead to the same entry, or one file would be decoded and
    // uploaded twice.
    EXPECT_EQ(cache()->addImage(fullPath("once.png").c_str()), first);

    // A failed load must leave no entry behind: once the file exists, the same name has to load.
    EXPECT_EQ(cache()->addImage("later.png"), nullptr);
    bundleFile("later.png", halvesPng());
    EXPECT_NE(cache()->addImage("later.png"), nullptr);
    ASSERT_FALSE(m_sandbox.alerts().empty());  // the failed read was reported
}

TEST_F(TextureCache, AlphaAtlasFlagComesFromTheNameInAnyCase) {
    const std::string png = halvesPng();
    for (const auto& [name, atlas] : {std::pair<const char*, bool>{"u@a.png", true},
                                      {"v@A.PNG", true},
                                      {"w@a.pvr", true},
                                      {"x@apng.png", false},
                                      {"y.png", false}}) {
        // The PVR name needs real PVR bytes: 2 x 2 texels of one byte each, hence four bytes. This
        // shows that the flag is also set for textures not decoded from a PNG.
        const bool pvr = std::string(name).find(".pvr") != std::string::npos;
        bundleFile(name, pvr ? pvrFile({kPvrA8, 2, 2}, std::string(4, '\x11')) : png);
        CCTexture2D* texture = cache()->addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->m_bAlphaAtlas, atlas) << name;
    }
}

TEST_F(TextureCache, SixteenBitAndDownscaleListsApplyToTheirPathsAndRestoreTheDefaultFormat) {
    const std::string png = halvesPng();
    for (const char* name : {"plain.png", "force.png", "both.png", "down.png"})
        bundleFile(name, png);
    // A default that differs from RGBA4444 makes a forced texture distinguishable from an ordinary
    // one.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB5A1);
    // "force.png" is listed twice to show that a duplicate does no harm, and "both.png" is in both
    // lists to show that the two settings combine.
    cache()->setForce16BitTextures({"force.png", "both.png", "force.png"});
    cache()->setDownscaleTextures({"both.png", "down.png"});

    CCTexture2D* plain = cache()->addImage("plain.png");
    CCTexture2D* force = cache()->addImage("force.png");
    CCTexture2D* both = cache()->addImage("both.png");
    // Loaded right after two forced textures: if the forced format leaked into the default, this
    // one would come out as RGBA4444.
    CCTexture2D* down = cache()->addImage("down.png");
    ASSERT_TRUE(plain && force && both && down);
    EXPECT_EQ(plain->getPixelFormat(), kCCTexture2DPixelFormat_RGB5A1);
    EXPECT_EQ(force->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(both->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(down->getPixelFormat(), kCCTexture2DPixelFormat_RGB5A1);
    EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGB5A1);

    // Halved or not, the textures report the full size and draw the same halves (a halved GL
    // image is 4 x 2).
    for (CCTexture2D* texture : {plain, both, down}) {
        EXPECT_EQ(texture->getPixelsWide(), 8u);
        EXPECT_EQ(texture->getPixelsHigh(), 4u);
        // The two sample points lie near the outer edges of the surface, away from the border
        // between the halves, where filtering could mix red and blue.
        EXPECT_EQ(drawnAt(texture, 1, 32), kTextureCacheRed);
        EXPECT_EQ(drawnAt(texture, 62, 32), kTextureCacheBlue);
    }
}

TEST_F(TextureCache, TextureScaleIsTakenOnlyAtTheFirstLoad) {
    const std::string png = halvesPng();
    bundleFile("scaled.png", png);
    bundleFile("reset.png", png);
    cache()->setTextureScale(fullPath("scaled.png"), 2.0f);
    cache()->setTextureScale(fullPath("reset.png"), 3.0f);
    // The later value replaces the 3 set just before, so the texture must load at scale 1.
    cache()->setTextureScale(fullPath("reset.png"), 1.0f);

    CCTexture2D* scaled = cache()->addImage("scaled.png");
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->m_fScaleFactor, 2.0f);
    // 8 pixels in the file times the scale of 2.
    EXPECT_EQ(scaled->getPixelsWide(), 16u);
    EXPECT_EQ(cache()->addImage("reset.png")->m_fScaleFactor, 1.0f);

    // Changing the scale after the load must not reach the cached texture, which stays at 2.
    cache()->setTextureScale(fullPath("scaled.png"), 4.0f);
    EXPECT_EQ(cache()->addImage("scaled.png")->m_fScaleFactor, 2.0f);
}

TEST_F(TextureCache, RemoveUnusedTexturesDropsWhatOnlyTheCacheHolds) {
    const std::string png = halvesPng();
    bundleFile("unused.png", png);
    bundleFile("held.png", png);
    bundleFile("fresh.pvr", pvrFile({kPvrA8, 2, 2}, std::string(4, '\x11')));
    ASSERT_NE(cache()->addImage("unused.png"), nullptr);
    CCTexture2D* held = cache()->addImage("held.png");
    // This second reference is what must keep the texture in the cache through both removals.
    held->retain();
    // A PVR texture loaded this frame is also held by the autorelease pool until it drains.
    ASSERT_NE(cache()->addImage("fresh.pvr"), nullptr);
    for (const char* name : {"unused.png", "held.png", "fresh.pvr"}) spoil(name);

    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->addImage("unused.png"), nullptr);  // gone: the spoiled file is read
    EXPECT_EQ(cache()->addImage("held.png"), held);
    CCTexture2D* fresh = cache()->addImage("fresh.pvr");
    EXPECT_NE(fresh, nullptr);

    // Once the pool drains the PVR texture is the cache's alone, and the next removal drops it.
    CCPoolManager::sharedPoolManager()->pop();
    // Popping released the pool's reference; a new pool is pushed so that later autoreleases have
    // one to go to.
    CCPoolManager::sharedPoolManager()->push();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->addImage("fresh.pvr"), nullptr);
    EXPECT_EQ(cache()->addImage("held.png"), held);
    // Balances the retain above; the cache's own reference remains.
    held->release();
}

}  // namespace
