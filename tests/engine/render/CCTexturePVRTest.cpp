/*
 * Builds PVR files in memory, plain or packed as ccz or gzip, loads them through CCTexture2D and
 * judges the result by drawn pixels, reported size and format, and GL filter state. A refused file
 * shows up as a null texture from the fixture's load helper. The mipmap shift and the
 * premultiplied flag are static settings of CCTexture2D, so a test sets them before the loads they
 * should affect. One test uses the PVR loader directly, to check that it deletes the GL texture it
 * created.
 */
#include "engine/render/CCTexturePVR.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/CCConfiguration.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/ccGLStateCache.h"
#include "tests/engine/render/TextureTest.h"
#include "tests/support/EncipheredFile.h"
#include "tools/pack/TextureContainerFile.h"

namespace {

class TexturePVR : public TextureTest {
protected:
    // A texture from the file written under the name, or null; the caller releases it.
    CCTexture2D* load(const std::string& name, const std::string& bytes) {
        const std::string path = bundleFile(name, bytes);
        auto* texture = new CCTexture2D();
        if (texture->initWithPVRFile(path.c_str())) return texture;
        // A refused texture is freed here, so callers release only what they got back non-null.
        texture->release();
        return nullptr;
    }
    static GLint minFilter(const CCTexture2D* texture) {
        // glGetTexParameteriv answers for the bound texture, so the texture has to be bound first.
        ccGLBindTexture2D(texture->getName());
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        return filter;
    }
};

// A 4 x 4 single-level file of one texel value.
std::string solidPvr(uint32_t type, const std::string& texel) {
    // The texel string must be exactly as long as one texel of the type, for example two bytes for
    // RGB565; it is repeated over all sixteen texels.
    return pvrFile({type, 4, 4}, pvrSolidLevels(type, 4, 4, {texel}));
}

TEST_F(TexturePVR, EveryUncompressedTypeDrawsItsColourPlainAndPacked) {
    struct Case {
        uint32_t type;
        std::string texel;
        CCTexture2DPixelFormat format;
        Rgba drawn;
    };
    // Packed texels are 16-bit values stored low byte first. FF 00 is 0x00FF: red 0, green 0, blue
    // 15, alpha 15, drawn as opaque blue. C1 07 is 0x07C1: five red bits 0, five green bits 31,
    // blue 0, alpha bit 1, drawn as green. 00 F8 is 0xF800: only the five red bits are set. The
    // BGRA bytes 30, 20, 10, 40 must be drawn as 10, 20, 30, 40, and that texture reports
    // RGBA8888. Lengths are explicit because some texels contain zero bytes.
    const Case cases[] = {
        {kPvrRGBA4444,
         std::string("\xFF\x00", 2),
         kCCTexture2DPixelFormat_RGBA4444,
         {0, 0, 255, 255}},
        {kPvrRGB5A1, std::string("\xC1\x07", 2), kCCTexture2DPixelFormat_RGB5A1, {0, 255, 0, 255}},
        {kPvrRGBA8888,
         std::string("\x0A\x14\x1E\x28", 4),
         kCCTexture2DPixelFormat_RGBA8888,
         {10, 20, 30, 40}},
        {kPvrRGB565, std::string("\x00\xF8", 2), kCCTexture2DPixelFormat_RGB565, {255, 0, 0, 255}},
        {kPvrRGB888,
         std::string("\x0A\x14\x1E", 3),
         kCCTexture2DPixelFormat_RGB888,
         {10, 20, 30, 255}},
        {kPvrA8, std::string("\x4D", 1), kCCTexture2DPixelFormat_A8, {0, 0, 0, 77}},
        {kPvrI8, std::string("\x5A", 1), kCCTexture2DPixelFormat_I8, {90, 90, 90, 255}},
        {kPvrAI88, std::string("\x5A\x3C", 2), kCCTexture2DPixelFormat_AI88, {90, 90, 90, 60}},
        {kPvrBGRA8888,
         std::string("\x1E\x14\x0A\x28", 4),
         kCCTexture2DPixelFormat_RGBA8888,
         {10, 20, 30, 40}},
    };
    // The BGRA case depends on this support, so its absence is reported here and not as a puzzling
    // failure in the loop.
    ASSERT_TRUE(CCConfiguration::sharedConfiguration()->supportsBGRA8888());
    // Must come before the loads, since each texture below is expected to report premultiplied
    // alpha.
    CCTexture2D::PVRImagesHavePremultipliedAlpha(true);
    for (const Case& c : cases) {
        const std::string plain = solidPvr(c.type, c.texel);
        // The same bytes under three names: packing must change neither the format nor the drawn
        // colour.
        const std::pair<std::string, std::string> files[] = {
            {"t.pvr", plain}, {"t.pvr.ccz", cczFile(plain)}, {"t.pvr.gz", gzipFile(plain)}};
        for (const auto& [name, bytes] : files) {
            CCTexture2D* texture = load(name, bytes);
            ASSERT_NE(texture, nullptr) << name << " type " << c.type;
            EXPECT_EQ(texture->getPixelFormat(), c.format);
            EXPECT_EQ(drawnAt(texture, 32, 32), c.drawn) << name << " type " << c.type;
            EXPECT_EQ(texture->getPixelsWide(), 4u);
            EXPECT_EQ(texture->getMaxS(), 1.0f);
            EXPECT_TRUE(texture->hasPremultipliedAlpha());
            EXPECT_FALSE(texture->hasMipmaps());
            // A 4 x 4 file with one level has no 2 x 2 or 1 x 1 level. With a mipmap filter GL
            // would treat the texture as incomplete and not sample its image.
            EXPECT_EQ(minFilter(texture), GL_LINEAR);
            texture->release();
        }
    }
}

TEST_F(TexturePVR, EncipheredFilesLoadThroughTheFileUtilsButGzipIsReadAsItLies) {
    // Four different channel values, so that swapped or wrongly deciphered bytes would show in the
    // drawn pixel.
    const std::string plain = solidPvr(kPvrRGBA8888, std::string("\x01\x02\x03\x04", 4));
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::string>{"e.pvr", plain}, {"e.pvr.ccz", cczFile(plain)}}) {
        CCTexture2D* texture = load(name, encipherResource(bytes, kTestResourceKey));
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(drawnAt(texture, 32, 32), (Rgba{1, 2, 3, 4}));
        texture->release();
    }
    // Nothing deciphers the file on this path, so the bytes are not a gzip stream and the load
    // fails.
    EXPECT_EQ(load("e.pvr.gz", encipherResource(gzipFile(plain), kTestResourceKey)), nullptr);
}

TEST_F(TexturePVR, MipmapShiftLeavesOutTheLargestLevelsAndTheTextureReportsItsFullSize) {
    // 256 x 256 down to 1 x 1: nine levels, each in its own grey.
    std::vector<std::string> texels;
    // Level n is grey n * 20 with full alpha, from 0 for the 256 x 256 level to 160 for the 1 x 1
    // level, so a drawn pixel tells which level was sampled.
    for (int level = 0; level < 9; ++level)
        texels.push_back(std::string(3, static_cast<char>(level * 20)) + "\xFF");
    const std::string file =
        pvrFile({kPvrRGBA8888, 256, 256, 9}, pvrSolidLevels(kPvrRGBA8888, 256, 256, texels));
    CCTexture2D::setPVRMipmapShift(1);
    CCTexture2D* texture = load("levels.pvr", file);
    ASSERT_NE(texture, nullptr);
    // The reported size is that of the file, not of the 128 x 128 image uploaded as GL level 0;
    // otherwise the shift would change the layout of whatever uses the texture.
    EXPECT_EQ(texture->getPixelsWide(), 256u);
    EXPECT_EQ(texture->getPixelsHigh(), 256u);
    EXPECT_EQ(texture->getContentSize().width, 256.0f);
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(minFilter(texture), GL_LINEAR_MIPMAP_NEAREST);
    // The surface is 64 texels wide: with GL level 0 at 128 x 128 (the file's second level)
    // the sampler takes GL level 1, the file's third; the chain is complete down to 1 x 1.
    EXPECT_EQ(drawnAt(texture, 32, 32), (Rgba{40, 40, 40, 255}));
    // Without mipmaps GL level 0 alone is drawn: the file's second level.
    texture->setTexParameters({GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    EXPECT_EQ(drawnAt(texture, 32, 32), (Rgba{20, 20, 20, 255}));
    texture->release();

    // A shift past the last level keeps the smallest one.
    CCTexture2D::setPVRMipmapShift(12);
    texture = load("levels.pvr", file);
    ASSERT_NE(texture, nullptr);
    texture->setTexParameters({GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    // Nine levels have the indices 0 to 8, so a shift of 12 ends at level 8, grey 8 * 20 = 160.
    EXPECT_EQ(drawnAt(texture, 32, 32), (Rgba{160, 160, 160, 255}));
    texture->release();
}

TEST_F(TexturePVR, ALastLevelOfOneTexelTakesOnlyTheBytesLeft) {
    const std::string levels =
        pvrSolidLevels(kPvrRGBA8888, 2, 2,
                       {std::string("\x10\x10\x10\xFF", 4), std::string("\x20\x20\x20\xFF", 4)});
    // 2 x 2 texels take 16 bytes and the single texel 4. A last level counted as 2 x 2 would ask
    // for 16 bytes where 4 are left; the loader must accept the 4.
    ASSERT_EQ(levels.size(), 20u);
    CCTexture2D* texture = load("small.pvr", pvrFile({kPvrRGBA8888, 2, 2, 2}, levels));
    ASSERT_NE(texture, nullptr);
    // Two levels make a complete chain for a 2 x 2 texture, so the short last level must have been
    // kept.
    EXPECT_TRUE(texture->hasMipmaps());
    texture->release();
}

TEST_F(TexturePVR, MalformedFilesAreRefused) {
    const std::string texel("\x01\x02\x03\x04", 4);
    // A loadable file from which some bad ones are made by changing a single byte, so that nothing
    // else can cause the refusal.
    const std::string good = solidPvr(kPvrRGBA8888, texel);
    std::string badTag = good;
    badTag[44] = 'X';
    std::string unknownType = good;
    unknownType[16] = 0x14;
    // 4 x 4 at 64 bytes, then 2 x 2 and fifteen more levels that count 2 x 2: seventeen levels.
    const std::string seventeen = pvrFile({kPvrRGBA8888, 4, 4}, std::string(64 + 16 * 16, '\x7F'));
    // 8 x 8 at four bits per texel is exactly 32 bytes: the size is right, and only the missing
    // PVRTC support stands against the file.
    const std::string pvrtc = pvrFile({kPvrPVRTC4, 8, 8}, std::string(32, '\x55'));
    ASSERT_FALSE(CCConfiguration::sharedConfiguration()->supportsPVRTC());

    // The numbers sit at the limits. A data length of 65 is one more than the 64 bytes present.
    // 0xFFFFFFF0 plus the 52-byte header wraps in 32 bits to 36, which would seem to fit the file.
    // Sides of 0x80000000 multiply to 2^62 texels, or 2^64 bytes at four per texel, which wraps to
    // 0 even in 64 bits. 60 bytes are four short of a 4 x 4 level.
    const std::pair<const char*, std::string> cases[] = {
        {"wrong tag", badTag},
        {"pixel type outside the table", unknownType},
        {"data length past the end of the file",
         pvrFile({kPvrRGBA8888, 4, 4, 1, 0xFF, 65}, std::string(64, '\0'))},
        {"data length beyond 32 bits of file",
         pvrFile({kPvrRGBA8888, 4, 4, 1, 0xFF, 0xFFFFFFF0}, std::string(64, '\0'))},
        {"more than sixteen levels", seventeen},
        {"level shorter than its upload", pvrFile({kPvrRGBA8888, 4, 4}, std::string(60, '\0'))},
        {"no image data", pvrFile({kPvrRGBA8888, 4, 4}, "")},
        {"PVRTC without support", pvrtc},
        {"huge sides", pvrFile({kPvrRGBA8888, 0x80000000, 0x80000000}, std::string(64, '\0'))},
        // No texels to read, while an upload would read at least one of each level.
        {"no width", pvrFile({kPvrRGBA8888, 0, 4}, std::string(16, '\0'))},
        {"no height", pvrFile({kPvrRGBA8888, 4, 0}, std::string(16, '\0'))},
        {"short header", good.substr(0, 51)},
        {"empty file", ""},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_EQ(load("bad.pvr", bytes), nullptr) << what;
        // The gzip copy takes the same defects through unpacking, so the checks must also hold for
        // inflated data.
        EXPECT_EQ(load("bad.pvr.gz", gzipFile(bytes)), nullptr) << what;
    }
    // load writes the file before reading it, so the ccz path meets an empty file here, not an
    // absent one.
    EXPECT_EQ(load("missing.pvr.ccz", ""), nullptr);
}

TEST_F(TexturePVR, TheLoaderDeletesItsTextureUnlessItsNameWasTaken) {
    const std::string path = bundleFile("t.pvr", solidPvr(kPvrA8, "\x01"));
    auto* loader = new CCTexturePVR();
    ASSERT_TRUE(loader->initWithContentsOfFile(path.c_str()));
    // The name is copied now because the loader is gone when it is checked again.
    const GLuint name = loader->getName();
    ASSERT_NE(name, 0u);
    // glIsTexture is true only once a name has been bound, so this shows a real texture object and
    // not just a reserved name.
    EXPECT_TRUE(glIsTexture(name));
    loader->release();
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TexturePVR, EtcFilesAreRefused) {
    const std::string path = bundleFile("t.pkm", std::string("PKM 10", 6) + std::string(64, '\0'));
    CCTexture2D texture;
    EXPECT_FALSE(texture.initWithETCFile(path.c_str()));
    // Name 0 means no texture in GL: the refused load leaves nothing behind to delete.
    EXPECT_EQ(texture.getName(), 0u);
}

}  // namespace
