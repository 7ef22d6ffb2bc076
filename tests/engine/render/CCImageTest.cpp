/*
 * Feeds raw pixels, PNG and JPEG bytes and text to CCImage, then checks the sizes, flags and
 * pixels that come out, or that bad input is refused. Damaged files are made by cutting or
 * overwriting valid ones. Text tests fill a TextCase, pass it through render() and measure the
 * bitmap with pixel() and inkOf(). Most of their expectations come from a plainer rendering, so
 * they do not hang on exact font metrics. Two tests also bound a decode's peak memory.
 */
#include "engine/render/CCImage.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "engine/platform/CCFont.h"
#include "engine/platform/CCImageDecoder.h"
#include "tests/support/JpegFile.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/TempDir.h"

namespace {

// Binary mode keeps line-end bytes untouched. A file that cannot be opened reads as an empty
// string, so callers assert the write first.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Four bytes a pixel, rows without padding: in a 2 x 2 image (1, 1) starts at byte (1 * 2 + 1) * 4
// = 12. The image must hold pixels and x and y must lie inside it.
Rgba pixel(const CCImage& image, int x, int y) {
    const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(ImageDecoding, RawPixelsAreCopiedAsTheyAreAndAZeroSideFails) {
    const uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    CCImage image;
    ASSERT_TRUE(image.initWithImageData(pixels, sizeof pixels, CCImage::kFmtRawData, 2, 2, 8));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getBitsPerComponent(), 8);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_FALSE(image.isPremultipliedAlpha());
    EXPECT_EQ(pixel(image, 1, 1), (Rgba{13, 14, 15, 16}));

    // Failures leave the image as it was.
    EXPECT_FALSE(image.initWithImageData(pixels, sizeof pixels, CCImage::kFmtRawData, 0, 2, 8));
    // 2 x 3 pixels need 24 bytes and the buffer has 16.
    EXPECT_FALSE(image.initWithImageData(pixels, sizeof pixels, CCImage::kFmtRawData, 2, 3, 8));
    EXPECT_FALSE(image.initWithImageData(pixels, 0, CCImage::kFmtRawData, 2, 2, 8));
    EXPECT_FALSE(image.initWithImageData(nullptr, 16, CCImage::kFmtRawData, 2, 2, 8));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(pixel(image, 0, 0), (Rgba{1, 2, 3, 4}));
}

TEST(ImageDecoding, APngWithAlphaComesPremultiplied) {
    TempDir dir;
    const RgbaImage source(2, 1, {200, 100, 50, 128, 10, 20, 30, 255});
    ASSERT_TRUE(source.writePng(dir.file("a.png")));
    const std::string bytes = readFile(dir.file("a.png"));
    CCImage image;
    ASSERT_TRUE(
        image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()), CCImage::kFmtPng));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 1);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.isPremultipliedAlpha());
    // Colours are scaled by alpha: 200 * 128 / 255 = 100.4, 100 gives 50.2 and 50 gives 25.1. The
    // opaque second pixel keeps its values.
    EXPECT_EQ(pixel(image, 0, 0), (Rgba{100, 50, 25, 128}));
    EXPECT_EQ(pixel(image, 1, 0), (Rgba{10, 20, 30, 255}));
}

TEST(ImageDecoding, AJpegHasAlphaButIsNotPremultiplied) {
    const std::string bytes = solidJpeg(8, 4, 200, 40, 90);
    CCImage image;
    ASSERT_TRUE(
        image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()), CCImage::kFmtJpg));
    EXPECT_EQ(image.getWidth(), 8);
    EXPECT_EQ(image.getHeight(), 4);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_FALSE(image.isPremultipliedAlpha());
    EXPECT_TRUE(RgbaNear(pixel(image, 3, 2), {200, 40, 90, 255}, 3));
}

TEST(ImageDecoding, BrokenOrUnknownFilesFail) {
    const std::string jpeg = solidJpeg(8, 8, 1, 2, 3);
    TempDir dir;
    ASSERT_TRUE(RgbaImage(1, 1, {1, 2, 3, 4}).writePng(dir.file("a.png")));
    const std::string png = readFile(dir.file("a.png"));
    // All four go in under the PNG format, the JPEG signature included. The first 20 bytes of a
    // PNG end after the width, so the height is gone. In the last sample the chunk length reads as
    // 0xffffffff.
    const std::vector<std::string> broken = {
        "GIF89a not decoded here",
        png.substr(0, 20),  // cut inside the header
        jpeg.substr(0, 3),  // the signature alone
        std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\xff'),
    };
    for (const std::string& bytes : broken) {
        CCImage image;
        EXPECT_FALSE(image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()),
                                             CCImage::kFmtPng));
        EXPECT_EQ(image.getData(), nullptr);
    }
}

TEST(ImageDecoding, ACorruptOrCutShortJpegFails) {
    const std::string baseline = solidJpeg(64, 64, 10, 200, 30);
    const std::string progressive = solidJpeg(64, 64, 10, 200, 30, true);
    // The undamaged files must decode first; otherwise the failures below could come from the
    // encoder's output and not from the damage.
    for (const std::string& whole : {baseline, progressive}) {
        CCImage image;
        ASSERT_TRUE(image.initWithImageData(whole.data(), static_cast<long>(whole.size()),
                                            CCImage::kFmtJpg));
    }
    // Bytes in the middle of the entropy-coded data overwritten.
    std::string corrupt = baseline;
    // FF DA opens a scan. Coded data cannot contain the pair, since a 0xff byte there is followed
    // by a stuffed zero or a restart marker.
    const size_t scan = corrupt.rfind("\xff\xda");
    ASSERT_NE(scan, std::string::npos);
    // The header's length comes high byte first and counts its own two bytes: 12 puts the data at
    // scan + 14. The casts keep bytes above 0x7f from turning negative where char is signed.
    const size_t data = scan + 2 + (uint8_t(corrupt[scan + 2]) << 8 | uint8_t(corrupt[scan + 3]));
    const size_t middle = data + (corrupt.size() - 2 - data) / 2;
    for (size_t i = middle; i < middle + 8; ++i) corrupt[i] = '\xff';
    // Progressive scans refine the whole picture step by step, so half the file could still give a
    // coarse image of full size. That has to count as a failure too.
    const std::vector<std::string> broken = {
        baseline.substr(0, baseline.size() * 3 / 4),
        progressive.substr(0, progressive.size() / 2),
        corrupt,
    };
    for (const std::string& bytes : broken) {
        CCImage image;
        EXPECT_FALSE(image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()),
                                             CCImage::kFmtJpg))
            << bytes.size();
        EXPECT_EQ(image.getData(), nullptr);
    }
}

// One PNG chunk: length, type, data, CRC.
std::string pngChunk(const char* type, const std::string& data) {
    std::string chunk;
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(data.size() >> shift);
    chunk += type;
    chunk += data;
    // The CRC covers the type and the data but not the length, hence the 4 bytes skipped. The
    // inner call with a null buffer gives zlib's starting value.
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(chunk.data() + 4),
                            static_cast<uInt>(chunk.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(crc >> shift);
    return chunk;
}

// The JPEG with the size its frame header declares rewritten.
std::string jpegDeclaring(std::string jpeg, uint16_t width, uint16_t height) {
    // FF C0 marks a baseline frame. A progressive file has FF C2 instead and gives an empty string
    // here, which the caller has to check.
    const size_t frame = jpeg.find("\xff\xc0");
    if (frame == std::string::npos) return {};
    // Marker, segment length, sample precision, then height and width, big-endian.
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

TEST(ImageDecoding, ASmallFileDeclaringAHugePictureFailsBeforeAllocating) {
    // 8192 x 8192 RGBA declared; a few bytes of compressed rows follow.
    std::string header = {0, 0, 0x20, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, 0};
    // The chunks carry correct CRCs, so the file cannot be turned away for a checksum.
    const std::string pngBomb = std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                                pngChunk("IDAT", std::string("\x78\x9c\x63\x00\x00", 5)) +
                                pngChunk("IEND", "");
    // Each side within what a texture may have, a gigabyte of pixels in all.
    const std::string jpegBomb = jpegDeclaring(solidJpeg(8, 8, 1, 2, 3), 16384, 16384);
    ASSERT_FALSE(jpegBomb.empty());
    for (const std::string& bomb : {pngBomb, jpegBomb}) {
        // Starts as true, so the test fails if the decode did not run.
        bool decoded = true;
        const int64_t rise = PeakMemory::riseDuring([&] {
            CCImage image;
            decoded = image.initWithImageData(bomb.data(), static_cast<long>(bomb.size()),
                                              CCImage::kFmtUnKnown);
        });
        EXPECT_FALSE(decoded);
        // Full pixel buffers would take 8192 * 8192 * 4 bytes = 256 MB and 16384 * 16384 * 4 = 1
        // GB; a limit of 16 MB leaves no room for either.
        EXPECT_LT(rise, 16 << 20) << bomb.size() << " bytes";
    }
}

TEST(ImageDecoding, ALongThinPictureDecodesWholeAtAnySideTheImageHolds) {
    // As wide as a GL maximum, or wider: whether a texture takes it is the texture's question.
    const int sides[][2] = {{16384, 1}, {1, 16384}, {32768, 2}};
    for (const auto& side : sides) {
        const std::string jpeg = solidJpeg(side[0], side[1], 10, 200, 30);
        CCImage image;
        ASSERT_TRUE(
            image.initWithImageData(jpeg.data(), static_cast<long>(jpeg.size()), CCImage::kFmtJpg))
            << side[0] << " x " << side[1];
        EXPECT_EQ(image.getWidth(), side[0]);
        EXPECT_EQ(image.getHeight(), side[1]);
        EXPECT_TRUE(RgbaNear(pixel(image, side[0] - 1, side[1] - 1), {10, 200, 30, 255}, 3));
    }
    // One pixel past the limit. The buffer has exactly the bytes such a row needs, so the side is
    // what gets refused.
    const int over = CCImageDecoder::kMaxSide + 1;
    const std::vector<uint8_t> raw(static_cast<size_t>(over) * 4);
    CCImage image;
    EXPECT_FALSE(image.initWithImageData(raw.data(), static_cast<long>(raw.size()),
                                         CCImage::kFmtRawData, over, 1))
        << "beyond the image's 16-bit sizes";
}

TEST(ImageDecoding, ALargePictureIsDecodedOnceIntoTheImage) {
    // 4096 x 4096 grey, a few kilobytes of PNG: 64 MB of RGBA.
    constexpr int kSide = 4096;
    png_image source;
    std::memset(&source, 0, sizeof source);
    source.version = PNG_IMAGE_VERSION;
    source.width = kSide;
    source.height = kSide;
    source.format = PNG_FORMAT_GRAY;
    std::string bytes;
    {
        // These 16 MB of grey samples live in the inner block and are freed before the measurement
        // starts.
        const std::vector<uint8_t> grey(static_cast<size_t>(kSide) * kSide, 0x40);
        png_alloc_size_t size = 0;
        // With a null buffer libpng just works out the size; the second call writes into the
        // resized string. A row stride of 0 means packed rows.
        ASSERT_TRUE(png_image_write_to_memory(&source, nullptr, &size, 0, grey.data(), 0, nullptr));
        bytes.resize(size);
        ASSERT_TRUE(
            png_image_write_to_memory(&source, bytes.data(), &size, 0, grey.data(), 0, nullptr));
    }
    CCImage image;
    bool decoded = false;
    const int64_t rise = PeakMemory::riseDuring([&] {
        decoded = image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()),
                                          CCImage::kFmtPng);
    });
    ASSERT_TRUE(decoded);
    EXPECT_EQ(pixel(image, kSide - 1, kSide - 1), (Rgba{0x40, 0x40, 0x40, 255}));
    const int64_t rgbaBytes = int64_t{kSide} * kSide * 4;
    // The limit is 96 MB: the image's own 64 MB fit with room for working buffers, while a second
    // full copy would make 128 MB.
    EXPECT_LT(rise, rgbaBytes * 3 / 2) << bytes.size() << " bytes of PNG";
}

// Renders a text in white with the system font at 20 pixels.
struct Rendered {
    CCImage image;
    bool ok = false;
};

// A width and height of 0 mean no box: the bitmap takes the size of the text. Vertical and
// horizontal alignment are separate flags joined with |, and a positive shadowY points up.
struct TextCase {
    const char* text = "Ag";
    int width = 0;
    int height = 0;
    int alignment = CCImage::kAlignTop | CCImage::kAlignLeft;
    const char* font = "DejaVu Sans";
    bool shadow = false;
    float shadowX = 0, shadowY = 0, blur = 0;
    bool stroke = false;
    float strokeSize = 0;
};

// The text is white and the stroke red; the pixel checks below rely on those fixed colours.
bool render(CCImage& image, const TextCase& c) {
    return image.initWithStringShadowStroke(c.text, c.width, c.height, c.alignment, c.font, 20, 1,
                                            1, 1, c.shadow, c.shadowX, c.shadowY, 1, c.blur,
                                            c.stroke, 1, 0, 0, c.strokeSize);
}

// The first and last row and column with any ink, or -1 when there is none.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
};

// Any non-zero alpha counts, so soft edges, strokes and shadows are ink too. Rows are scanned in
// order, so the first hit fixes the top and the latest the bottom; columns need a minimum and a
// maximum.
Ink inkOf(const CCImage& image) {
    Ink ink;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            if (pixel(image, x, y).a == 0) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

TEST(TextRendering, EachLineIsMeasuredOnItsOwnAndTheHeightsAdd) {
    CCImage a, bb, both;
    TextCase c;
    c.text = "A";
    ASSERT_TRUE(render(a, c));
    c.text = "BB";
    ASSERT_TRUE(render(bb, c));
    c.text = "A\nBB";
    ASSERT_TRUE(render(both, c));
    EXPECT_EQ(both.getWidth(), bb.getWidth());
    EXPECT_EQ(both.getHeight(), a.getHeight() + bb.getHeight());
    EXPECT_TRUE(both.hasAlpha());
    EXPECT_TRUE(both.isPremultipliedAlpha());
    EXPECT_EQ(both.getBitsPerComponent(), 8);
}

TEST(TextRendering, LinesWrapAtSpacesAndBetweenIdeographsToFitTheBox) {
    CCImage one, wrapped, ideographs;
    TextCase c;
    c.text = "aaa";
    ASSERT_TRUE(render(one, c));
    const int line = one.getHeight();
    c.text = "aaa bbb ccc";
    // Two words do not fit, so three words give three lines. The height stays 0 and follows from
    // the line count.
    c.width = one.getWidth() + 4;  // room for one word a line
    ASSERT_TRUE(render(wrapped, c));
    EXPECT_EQ(wrapped.getWidth(), c.width);
    EXPECT_EQ(wrapped.getHeight(), 3 * line);

    c.text = "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87";  // 中文 x3
    c.font = "STHeiti";  // not on this system: the system font, with a Chinese fallback
    c.width = 45;        // two ideographs of 20 pixels a line
    ASSERT_TRUE(render(ideographs, c));
    // Six ideographs at two a line make three lines, each as high as a Latin one despite the
    // fallback font.
    EXPECT_EQ(ideographs.getHeight(), 3 * line);
    const Ink ink = inkOf(ideographs);
    ASSERT_GE(ink.top, 0) << "the Chinese text drew nothing";
    EXPECT_GT(ink.bottom, 2 * line);  // the third line is drawn
    EXPECT_LE(ink.right, 40);
}

// A closing mark stays on the line of the text it closes: when it does not fit there, the
// character before it goes to the next line with it, as Chinese typesetting breaks a line. Four
// ideographs of 20 pixels fit a line of 85.
TEST(TextRendering, ALineNeverBeginsWithAClosingMark) {
    const std::unique_ptr<CCFont> font = CCFont::forText("STHeiti", 20, false);
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* text;
        std::vector<std::u32string> lines;
    };
    // Four characters take 80 of the 85 pixels; a fifth would need 100. In the first case 。 is the
    // fifth, so 文 goes down with it. The second case meets the rule at two breaks, and in the
    // third both marks follow the 文 they close. The last two have an ideograph fifth and break
    // right before it.
    const Case cases[] = {
        {"中文中文。", {U"中文中", U"文。"}},
        {"中文中文，中文。", {U"中文中", U"文，中", U"文。"}},
        {"中文中文」。", {U"中文中", U"文」。"}},
        {"中文中文中", {U"中文中文", U"中"}},
        {"中文。中文", {U"中文。中", U"文"}},
    };
    for (const Case& c : cases) EXPECT_EQ(font->lines(c.text, 85), c.lines) << c.text;
}

TEST(TextRendering, ABoxPlacesTheTextByItsAlignment) {
    CCImage plain;
    TextCase c;
    ASSERT_TRUE(render(plain, c));
    const int textHeight = plain.getHeight();
    const Ink plainInk = inkOf(plain);

    struct Case {
        int alignment;
        int top;   // where the text's line starts
        int left;  // where its ink starts
    };
    // Alignment puts none, half or all of the free space before the text. A text 24 high in the
    // box of 100 starts at row 0, 38 or 76.
    const int freeWidth = 200 - plain.getWidth();
    const Case cases[] = {
        {CCImage::kAlignTop | CCImage::kAlignLeft, 0, plainInk.left},
        {CCImage::kAlignMiddle | CCImage::kAlignCenter, (100 - textHeight) / 2,
         plainInk.left + freeWidth / 2},
        {CCImage::kAlignBottom | CCImage::kAlignRight, 100 - textHeight, plainInk.left + freeWidth},
    };
    for (const Case& alignment : cases) {
        CCImage boxed;
        c.width = 200;
        c.height = 100;
        c.alignment = alignment.alignment;
        ASSERT_TRUE(render(boxed, c));
        EXPECT_EQ(boxed.getWidth(), 200);
        EXPECT_EQ(boxed.getHeight(), 100);
        const Ink ink = inkOf(boxed);
        EXPECT_EQ(ink.top, alignment.top + plainInk.top) << std::hex << alignment.alignment;
        EXPECT_NEAR(ink.left, alignment.left, 1) << std::hex << alignment.alignment;
    }
}

TEST(TextRendering, TheStrokeWidensTheBitmapByItsSizeRoundedUpAndOutlinesInItsColour) {
    // "█" fills its whole cell: its edges are plain to find.
    CCImage thin, outlined;
    TextCase c;
    c.text = "\xE2\x96\x88";
    c.stroke = true;
    ASSERT_TRUE(render(thin, c));  // stroke of size 0: the bold font, no margin
    // 1.5 rounds up to 2, which is the growth of the whole width and height, not of each side.
    c.strokeSize = 1.5f;
    ASSERT_TRUE(render(outlined, c));
    EXPECT_EQ(outlined.getWidth(), thin.getWidth() + 2);
    EXPECT_EQ(outlined.getHeight(), thin.getHeight() + 2);

    c.strokeSize = 4;
    CCImage thick;
    ASSERT_TRUE(render(thick, c));
    ASSERT_EQ(thick.getWidth(), thin.getWidth() + 4);
    const Ink block = inkOf(thin);
    const int middle = (block.top + block.bottom) / 2;
    // The block reaches the right edge of the unstroked bitmap; the outline lies beyond it.
    EXPECT_EQ(pixel(thick, block.right + 2, middle), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(thick, block.right - 4, middle), (Rgba{255, 255, 255, 255}));  // the fill
    // If the thin bitmap is W wide, the block ends at W - 1 and the samples stand at W + 1
    // (outline), W - 5 (fill) and W + 3, the last column, which the outline must not reach.
    EXPECT_EQ(pixel(thick, thick.getWidth() - 1, middle).a, 0);  // beyond the outline
}

TEST(TextRendering, TheShadowFallsIntoAMarginOnTheSideItPointsTo) {
    CCImage plain, shadowed, leftDown;
    TextCase c;
    c.text = "\xE2\x96\x88";
    ASSERT_TRUE(render(plain, c));
    const Ink block = inkOf(plain);

    c.shadow = true;
    c.shadowX = 4;
    c.shadowY = 3;  // up and to the right
    ASSERT_TRUE(render(shadowed, c));
    ASSERT_EQ(shadowed.getWidth(), plain.getWidth() + 4);
    ASSERT_EQ(shadowed.getHeight(), plain.getHeight() + 3);
    // The text moved down by the margin; the shadow stands where it was, four to the right.
    const int row = block.top + 3 + 1;
    // The row lies one inside the moved block. The text covers the shadow on the left, and four
    // columns of shadow stick out on the right.
    EXPECT_EQ(pixel(shadowed, block.left + 1, row), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(shadowed, block.right + 2, row), (Rgba{0, 0, 0, 255}));
    // The text has left this row and the shadow starts three columns further right, so nothing is
    // drawn here.
    EXPECT_EQ(pixel(shadowed, block.left + 1, block.top), (Rgba{0, 0, 0, 0}));

    // Offset (-3, -2) with a stroke of 1: margins 3 and 2, the text starts 3 to the right.
    c.shadowX = -3;
    c.shadowY = -2;
    c.stroke = true;
    c.strokeSize = 1;
    TextCase s = c;
    s.shadow = false;
    CCImage outlined, bold;
    ASSERT_TRUE(render(outlined, s));  // margins 1 and 1
    s.strokeSize = 0;
    ASSERT_TRUE(render(bold, s));  // no margins
    ASSERT_TRUE(render(leftDown, c));
    // Stroke and shadow share one margin: the larger of 1 and 3 is added, not their sum, and in
    // height the larger of 1 and 2.
    EXPECT_EQ(leftDown.getWidth(), bold.getWidth() + 3);
    EXPECT_EQ(leftDown.getHeight(), bold.getHeight() + 2);
    const int whiteRow = inkOf(bold).top + 4;
    // The text stands three to the right; its shadow fills the margin, two rows lower.
    EXPECT_EQ(pixel(leftDown, 4, whiteRow), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(outlined, 1, whiteRow), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(leftDown, 0, whiteRow + 2), (Rgba{0, 0, 0, 255}));
}

TEST(TextRendering, StrokedTextInAFontWithoutABoldFaceUsesTheBoldSystemFont) {
    // The comparison below depends on these three: the second family is known but has no bold
    // face, so stroked text needs a substitute.
    EXPECT_NE(CCFont::fontWithName("DejaVu Sans-Bold", 20), nullptr);
    EXPECT_EQ(CCFont::fontWithName("WenQuanYi Micro Hei-Bold", 20), nullptr);
    EXPECT_NE(CCFont::fontWithName("WenQuanYi Micro Hei", 20), nullptr);

    CCImage noBold, missing;
    TextCase c;
    c.stroke = true;
    c.strokeSize = 1;
    c.font = "fonts/WenQuanYi Micro Hei.ttf";
    ASSERT_TRUE(render(noBold, c));
    c.font = "NoSuchFont";
    ASSERT_TRUE(render(missing, c));
    // The sizes must be asserted first: std::equal reads as many bytes of the second image as the
    // first one has.
    ASSERT_EQ(noBold.getWidth(), missing.getWidth());
    ASSERT_EQ(noBold.getHeight(), missing.getHeight());
    EXPECT_TRUE(std::equal(noBold.getData(),
                           noBold.getData() + noBold.getWidth() * noBold.getHeight() * 4,
                           missing.getData()));
}

TEST(TextRendering, NoTextOrNothingToDrawFails) {
    CCImage image;
    TextCase c;
    c.text = nullptr;
    EXPECT_FALSE(render(image, c));
    c.text = "";
    EXPECT_FALSE(render(image, c));  // nothing to measure and no box
    c.width = 30;
    c.height = 10;
    ASSERT_TRUE(render(image, c));  // the box alone
    EXPECT_EQ(image.getWidth(), 30);
    EXPECT_EQ(inkOf(image).top, -1);
    c.width = CCImageDecoder::kMaxSide + 1;  // beyond the image's 16-bit sizes
    EXPECT_FALSE(render(image, c));
    // Both sides are within the limit now; it is their product that is too large.
    c.width = 16384;
    c.height = 16384;  // a gigabyte of bitmap
    EXPECT_FALSE(render(image, c));
    // Still the width of the last rendering that worked, so the failed ones did not resize the
    // image.
    EXPECT_EQ(image.getWidth(), 30);
}

}  // namespace
