/*
 * Fills textures from raw data, images and text, then draws them onto a small surface and compares
 * the colours read back, so that upload, format conversion and reported size are checked together.
 * Ownership differs by the way a texture is filled: a failed initWithImage destroys the texture,
 * so those textures are created with new and must not be touched after a failure, while
 * initWithData and initWithString leave the object to its owner. The default pixel format and the
 * content scale factor are global and have to be set before the step that reads them.
 */
#include "engine/render/CCTexture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/CCImageDecoder.h"
#include "engine/render/CCConfiguration.h"
#include "engine/render/CCContentScale.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCImage.h"
#include "engine/render/CCShaderCache.h"
#include "tests/engine/render/TextureTest.h"
#include "tests/support/RgbaImage.h"

namespace {

using Texture2D = TextureTest;

constexpr Rgba kTexture2DRed{255, 0, 0, 255};
constexpr Rgba kTexture2DGreen{0, 255, 0, 255};
constexpr Rgba kTexture2DBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Appends all bytes of one texel count times, which gives the tightly packed rows of a
// single-coloured image; 36 copies of a 3 byte texel make the 108 bytes of a 6 x 6 RGB888 picture.
std::vector<uint8_t> repeated(const std::vector<uint8_t>& texel, size_t count) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < count; ++i) out.insert(out.end(), texel.begin(), texel.end());
    return out;
}

// Reads back GL state that the latest upload left behind, so it has to be called right after the
// upload in question.
GLint unpackAlignment() {
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    return alignment;
}

// An image that claims a size it does not hold, for the size checks that come before any
// pixel is read.
class ClaimedSizeImage : public CCImage {
public:
    // Sizes are limited to 16 bits, so a caller has to make sure its value fits before casting it.
    ClaimedSizeImage(uint16_t width, uint16_t height) : m_width(width), m_height(height) {}
    uint16_t getWidth() const override { return m_width; }
    uint16_t getHeight() const override { return m_height; }

private:
    uint16_t m_width;
    uint16_t m_height;
};

// A texture that says when it is destroyed.
class WatchedTexture : public CCTexture2D {
public:
    // Holds a reference to the caller's flag and writes to it from the destructor, so the flag has
    // to outlive the texture.
    explicit WatchedTexture(bool& destroyed) : m_destroyed(destroyed) {}
    ~WatchedTexture() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

TEST_F(Texture2D, InitWithDataUploadsEveryFormatAndDrawsItsColour) {
    struct Case {
        CCTexture2DPixelFormat format;
        std::vector<uint8_t> texel;
        Rgba drawn;
    };
    // The 16 bit texels are given low byte first. {0x00, 0xF8} is 0xF800, the five red bits of
    // RGB565; {0xFF, 0x00} is 0x00FF, full blue and alpha in RGBA4444; {0xC1, 0x07} is 0x07C1,
    // full green and the alpha bit in RGB5A1. Formats without alpha draw opaque, and A8 draws
    // black with its value as alpha.
    const Case cases[] = {
        {kCCTexture2DPixelFormat_RGBA8888, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {kCCTexture2DPixelFormat_RGB888, {10, 20, 30}, {10, 20, 30, 255}},
        {kCCTexture2DPixelFormat_RGB565, {0x00, 0xF8}, {255, 0, 0, 255}},
        {kCCTexture2DPixelFormat_A8, {77}, {0, 0, 0, 77}},
        {kCCTexture2DPixelFormat_I8, {90}, {90, 90, 90, 255}},
        {kCCTexture2DPixelFormat_AI88, {90, 60}, {90, 90, 90, 60}},
        {kCCTexture2DPixelFormat_RGBA4444, {0xFF, 0x00}, {0, 0, 255, 255}},
        {kCCTexture2DPixelFormat_RGB5A1, {0xC1, 0x07}, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        CCTexture2D texture;
        const std::vector<uint8_t> data = repeated(c.texel, 6 * 6);
        // The content of 5 x 3 is smaller than the 6 x 6 texels stored, so the maximum texture
        // coordinates come out as 5/6 and 3/6 instead of 1.
        ASSERT_TRUE(texture.initWithData(data.data(), c.format, 6, 6, CCSize(5, 3))) << c.format;
        EXPECT_NE(texture.getName(), 0u);
        EXPECT_EQ(texture.getPixelFormat(), c.format);
        EXPECT_TRUE(RgbaNear(drawnAt(&texture, 32, 32), c.drawn, 1)) << c.format;
        EXPECT_FLOAT_EQ(texture.getMaxS(), 5.0f / 6);
        EXPECT_FLOAT_EQ(texture.getMaxT(), 3.0f / 6);
        EXPECT_EQ(texture.getShaderProgram(),
                  CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
        EXPECT_FALSE(texture.hasPremultipliedAlpha());
    }
}

// A wider unpack alignment makes GL assume padded rows. At 6 x 6 a RGB565 row has 12 bytes, a
// multiple of 4, but neither the format nor the size qualifies, so the alignment stays 1; at 8 x 8
// the sides are powers of two and it becomes 4. A 3 x 5 RGBA8888 picture qualifies by its format.
TEST_F(Texture2D, UnpackAlignmentIsFourOnlyForWordRowsOfRgba8888OrPowerOfTwoSizes) {
    CCTexture2D texture;
    // The 256 bytes cover the largest upload here, 8 x 8 texels of 4 bytes, and the smaller ones
    // read just the start of them.
    const std::vector<uint8_t> data(8 * 8 * 4, 0);
    ASSERT_TRUE(
        texture.initWithData(data.data(), kCCTexture2DPixelFormat_RGB565, 6, 6, CCSize(6, 6)));
    EXPECT_EQ(unpackAlignment(), 1);
    ASSERT_TRUE(
        texture.initWithData(data.data(), kCCTexture2DPixelFormat_RGB565, 8, 8, CCSize(8, 8)));
    EXPECT_EQ(unpackAlignment(), 4);
    ASSERT_TRUE(
        texture.initWithData(data.data(), kCCTexture2DPixelFormat_RGBA8888, 3, 5, CCSize(3, 5)));
    EXPECT_EQ(unpackAlignment(), 4);
    // Rows of 2 bytes padded to 4 would be read past the data's end.
    ASSERT_TRUE(texture.initWithData(data.data(), kCCTexture2DPixelFormat_A8, 2, 2, CCSize(2, 2)));
    EXPECT_EQ(unpackAlignment(), 1);

    // Compressed data is refused by this call: no GL texture is made, and the object can still be
    // questioned afterwards.
    CCTexture2D pvrtc;
    EXPECT_FALSE(
        pvrtc.initWithData(data.data(), kCCTexture2DPixelFormat_PVRTC4, 8, 8, CCSize(8, 8)));
    EXPECT_EQ(pvrtc.getName(), 0u);
}

TEST_F(Texture2D, ImagesConvertToTheDefaultAlphaFormatAndKeepTheirPremultipliedFlag) {
    struct Case {
        CCTexture2DPixelFormat format;
        Rgba source;
        Rgba drawn;
    };
    // Each channel keeps its top bits and is widened again when drawn. In RGBA4444, 0x80 becomes 8
    // and then 0x88. In RGB5A1, 0x80 becomes 16 of 31, about 132, and an alpha of 0x80 still sets
    // the single alpha bit. In RGB565, a green of 0x04 is 1 of 63, about 4, and the alpha is lost.
    const Case cases[] = {
        {kCCTexture2DPixelFormat_RGBA8888, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {kCCTexture2DPixelFormat_RGBA4444, {0xF0, 0x80, 0x10, 0x70}, {0xFF, 0x88, 0x11, 0x77}},
        {kCCTexture2DPixelFormat_RGB5A1, {0xF8, 0x08, 0x80, 0x80}, {255, 8, 132, 255}},
        {kCCTexture2DPixelFormat_RGB565, {0xF8, 0x04, 0x08, 0x10}, {255, 4, 8, 255}},
        {kCCTexture2DPixelFormat_A8, {1, 2, 3, 99}, {0, 0, 0, 99}},
        {kCCTexture2DPixelFormat_RGB888, {7, 8, 9, 10}, {7, 8, 9, 255}},
    };
    for (const Case& c : cases) {
        // The default is read during initWithImage, so it has to be set before the texture is
        // filled.
        CCTexture2D::setDefaultAlphaPixelFormat(c.format);
        CCImage* image = rawImage(2, 2, std::vector<Rgba>(4, c.source));
        auto* texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithImage(image, false));
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        EXPECT_TRUE(RgbaNear(drawnAt(texture, 32, 32), c.drawn, 2)) << c.format;
        EXPECT_FALSE(texture->hasPremultipliedAlpha());  // raw pixels are not premultiplied
        texture->release();
        // The texture takes no ownership of the image, so the test gives up its own reference
        // separately.
        image->release();
    }
}

TEST_F(Texture2D, DownscaleKeepsEveryOtherTexelAndReportsTheFullSize) {
    // Columns red, green, blue, yellow, white; three rows.
    std::vector<Rgba> pixels;
    for (int y = 0; y < 3; ++y)
        pixels.insert(pixels.end(),
                      {kTexture2DRed, kTexture2DGreen, kTexture2DBlue, kYellow, kWhite});
    CCImage* image = rawImage(5, 3, pixels);
    auto* texture = new CCTexture2D();
    // Halving drops the remainder: 5 x 3 becomes 2 x 1, so the white column and the lower rows are
    // not stored. The reported size stays 5 x 3, which keeps layouts the same whether or not a
    // picture was downscaled.
    ASSERT_TRUE(texture->initWithImage(image, true));
    EXPECT_EQ(texture->getPixelsWide(), 5u);
    EXPECT_EQ(texture->getPixelsHigh(), 3u);
    EXPECT_EQ(texture->getContentSize().width, 5.0f);
    EXPECT_EQ(texture->getContentSize().height, 3.0f);
    EXPECT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_EQ(texture->getMaxT(), 1.0f);
    // The GL texture is 2 x 1: texels (0, 0) and (2, 0) of the image.
    EXPECT_EQ(drawnAt(texture, 1, 32), kTexture2DRed);
    // The probes at 1 and 62 sit near the edges of the surface, away from the middle, where
    // filtering mixes the two texels.
    EXPECT_EQ(drawnAt(texture, 62, 32), kTexture2DBlue);
    texture->release();
    image->release();

    // Fewer than 8 bits per component: the whole image is uploaded.
    CCImage* fourBits = rawImage(5, 3, pixels, 4);
    auto* full = new CCTexture2D();
    ASSERT_TRUE(full->initWithImage(fourBits, true));
    EXPECT_EQ(full->getPixelsWide(), 5u);
    EXPECT_EQ(full->getMaxS(), 1.0f);
    // Each column is 12.8 pixels wide on the surface and the blue one is centred at 32, while
    // pixel 32 is sampled at 32.5. Filtering therefore mixes in about 4 percent of the yellow
    // neighbour, roughly 10 of 255, which the tolerance of 12 allows.
    EXPECT_TRUE(RgbaNear(drawnAt(full, 32, 32), kTexture2DBlue, 12));  // the middle column
    EXPECT_EQ(drawnAt(full, 1, 32), kTexture2DRed);
    EXPECT_EQ(drawnAt(full, 62, 32), kWhite);
    full->release();
    fourBits->release();
}

TEST_F(Texture2D, ScaleFactorAndContentScaleFactorScaleTheReportedSizes) {
    CCImage* image = rawImage(256, 128, std::vector<Rgba>(256 * 128, kTexture2DGreen));
    auto* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithImage(image, false));
    // The texture's own factor multiplies its size in pixels, while the content scale factor
    // divides the size in points: 256 x 2 = 512 pixels, and 512 / 2 = 256 points.
    texture->m_fScaleFactor = 2.0f;
    EXPECT_EQ(texture->getPixelsWide(), 512u);
    EXPECT_EQ(texture->getPixelsHigh(), 256u);
    EXPECT_EQ(texture->getContentSize().width, 512.0f);
    EXPECT_EQ(texture->getContentSize().height, 256.0f);
    ccSetContentScaleFactor(2.0f);
    EXPECT_EQ(texture->getContentSize().width, 256.0f);
    EXPECT_EQ(texture->getContentSize().height, 128.0f);
    // The factor is global, so it is put back before the test ends.
    ccSetContentScaleFactor(1.0f);
    texture->release();
    image->release();
}

// A PNG of the size, its left half red and its right half blue.
std::string halvesPng(int width, int height) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division gives the extra column of an odd width to the blue side; a width of
            // 2 has one column of each colour.
            const Rgba p = x < width / 2 ? kTexture2DRed : kTexture2DBlue;
            pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
        }
    return RgbaImage(width, height, std::move(pixels)).pngBytes();
}

TEST_F(Texture2D, PicturesLoadUpToTheMaximumTextureSizeOnEitherSide) {
    const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    // The decoder has to accept sides beyond the texture limit; otherwise the oversized pictures
    // would fail to decode, and the texture's own check would not be reached.
    ASSERT_LT(maxSize, CCImageDecoder::kMaxSide);
    struct Case {
        int width, height;
        bool loads;
    };
    const Case cases[] = {
        {maxSize, 1, true},       // the maximum side
        {maxSize, 32, true},      // long and thin
        {2, maxSize, true},       // the maximum side, upright
        {maxSize + 1, 1, false},  // one over
        {2, maxSize + 1, false},  // one over, upright
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::string png = halvesPng(c.width, c.height);
        ASSERT_FALSE(png.empty());
        CCImage* image = new CCImage();
        ASSERT_TRUE(
            image->initWithImageData(png.data(), static_cast<long>(png.size()), CCImage::kFmtPng))
            << "the picture itself always decodes";
        bool destroyed = false;
        // Created with new because a failed initWithImage destroys it. The flag lives outside the
        // object, so it can still be read when the texture is gone.
        auto* texture = new WatchedTexture(destroyed);
        EXPECT_EQ(texture->initWithImage(image, false), c.loads);
        EXPECT_EQ(destroyed, !c.loads);
        // After a failure the pointer dangles, so the checks and the release belong to the
        // successful case alone.
        if (c.loads) {
            // Asked before drawing, so that an error reported here comes from loading and not from
            // drawnAt.
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            EXPECT_EQ(texture->getPixelsWide(), static_cast<unsigned>(c.width));
            EXPECT_EQ(texture->getPixelsHigh(), static_cast<unsigned>(c.height));
            EXPECT_EQ(drawnAt(texture, 1, 32), kTexture2DRed);
            EXPECT_EQ(drawnAt(texture, 62, 32), kTexture2DBlue);
            texture->release();
        }
        image->release();
    }
}

TEST_F(Texture2D, AnImageOverTheMaximumSizeFailsAndTheTextureIsGone) {
    const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    // Keeps maxSize + 1 within 16 bits; at 65535 the cast below would wrap the claimed side to 0,
    // which is not over the limit.
    ASSERT_LT(maxSize, 65535);
    ClaimedSizeImage wide(static_cast<uint16_t>(maxSize + 1), 1);
    ClaimedSizeImage high(1, static_cast<uint16_t>(maxSize + 1));
    // The casts give the list a single element type. The null image has to fail in the same way as
    // the oversized ones, with the texture destroyed.
    for (CCImage* image : {static_cast<CCImage*>(&wide), static_cast<CCImage*>(&high),
                           static_cast<CCImage*>(nullptr)}) {
        bool destroyed = false;
        auto* texture = new WatchedTexture(destroyed);
        EXPECT_FALSE(texture->initWithImage(image, false));
        EXPECT_TRUE(destroyed);
    }
}

TEST_F(Texture2D, SetTexParametersAppliesFiltersAndWraps) {
    // Both sides are powers of two, which OpenGL ES 2.0 requires for a texture with repeating
    // wraps.
    CCImage* image = rawImage(2, 1, {kTexture2DRed, kTexture2DBlue});
    auto* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithImage(image, false));
    texture->setTexParameters({GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_MIRRORED_REPEAT});
    GLint value = 0;
    // This queries whichever texture is bound, so it depends on setTexParameters leaving its own
    // texture bound.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_MIRRORED_REPEAT);
    // Nearest filtering: the left texel reaches the middle of the surface unblended.
    EXPECT_EQ(drawnAt(texture, 31, 32), kTexture2DRed);
    EXPECT_EQ(drawnAt(texture, 32, 32), kTexture2DBlue);
    texture->release();
    image->release();
}

// Whether the drawn text has ink in the left third of the surface and in the rest.
struct Texture2DInk {
    bool left = false;
    bool right = false;
};

// Holds one text texture at a time and owns one reference to it. A test calls render() and then
// ink(), which draws whatever render() stored last.
class TextTexture : public Texture2D {
protected:
    // Renders "i" into a 120 x 30 box with the alignments into a new texture, kept for
    // drawing in place of the one before.
    bool render(int horizontal, int vertical) {
        if (m_texture) m_texture->release();
        ccTextDefinition definition;
        definition.m_fontName = "DejaVuSans";
        definition.m_fontSize = 20;
        definition.m_alignment = horizontal;
        definition.m_vertAlignment = vertical;
        definition.m_dimensions = CCSize(120, 30);
        // Stored before it is filled, so that a failed call still leaves the object in m_texture,
        // for the test to inspect and for TearDown to release.
        m_texture = new CCTexture2D();
        return m_texture->initWithString("i", definition);
    }
    // Draws the texture over the surface and looks for pixels with any alpha; the background
    // counts as empty because it has none.
    Texture2DInk ink() const {
        Texture2DInk ink;
        // The colour returned by drawnAt is not needed, just its drawing, and that must come
        // before the frame is read. The lambda keeps the two in order and lets the frame be const.
        const RgbaImage frame = [&] {
            drawnAt(m_texture, 0, 0);
            return m_context.readFrame();
        }();
        // On a surface 64 pixels wide the left third is columns 0 to 20. The conditional picks
        // which of the two flags is set, so both end up true when ink crosses the boundary.
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.at(x, y).a > 0) (x < frame.width() / 3 ? ink.left : ink.right) = true;
        return ink;
    }
    // The texture is released before the base fixture takes down its own state; a test that
    // rendered nothing leaves the pointer null.
    void TearDown() override {
        if (m_texture) m_texture->release();
        Texture2D::TearDown();
    }
    CCTexture2D* m_texture = nullptr;
};

TEST_F(TextTexture, RendersTextWithItsAlignmentsAndOtherHorizontalValuesGoRight) {
    ASSERT_TRUE(render(0, 0));
    EXPECT_TRUE(m_texture->hasPremultipliedAlpha());
    // The texture takes the size of the requested box and not that of the letter, which is what
    // leaves room to align the text.
    EXPECT_EQ(m_texture->getContentSize().width, 120.0f);
    EXPECT_EQ(m_texture->getContentSize().height, 30.0f);
    Texture2DInk left = ink();
    // A single narrow letter fits inside one third of the box, so left alignment leaves the rest
    // of the surface without ink.
    EXPECT_TRUE(left.left);
    EXPECT_FALSE(left.right);

    // 2 is the value for right alignment and 7 is out of range; both must put the letter on the
    // right, with nothing in the left third.
    for (int horizontal : {2, 7}) {
        ASSERT_TRUE(render(horizontal, 1));
        Texture2DInk right = ink();
        EXPECT_FALSE(right.left) << horizontal;
        EXPECT_TRUE(right.right) << horizontal;
    }
}

// Unlike the horizontal value, a vertical one of 3 is refused.
TEST_F(TextTexture, AVerticalAlignmentOutOfRangeFailsAndLeavesTheTextureEmpty) {
    EXPECT_FALSE(render(0, 3));
    EXPECT_EQ(m_texture->getName(), 0u);
    // The failed call did not release the object, so the single reference is still there for
    // TearDown; a texture destroyed here would be released twice.
    EXPECT_EQ(m_texture->retainCount(), 1u);
}

}  // namespace
