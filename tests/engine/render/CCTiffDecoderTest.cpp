/*
 * Writes small TIFF files in memory, then decodes them whole, patched or cut short. Intact files
 * go through the general image decoder and CCImage, which shows that TIFF data is routed
 * correctly; damaged ones go straight to CCTiffDecoder and must fail without leaving pixels. Huge
 * pictures are imitated by rewriting size tags in the directory of a tiny file, so a header can
 * claim far more than its strips hold. The last test also measures memory, since refusing only
 * after allocating would not be enough.
 */
#include "engine/platform/CCTiffDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tiffio.h>

#include "engine/platform/CCImageDecoder.h"
#include "engine/render/CCImage.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TiffFile.h"

namespace {

// The pointer belongs to the string and is valid only while that string lives unchanged.
const uint8_t* bytes(const std::string& file) {
    return reinterpret_cast<const uint8_t*>(file.data());
}

// Four pixels, rows from the top: red, half-transparent green / blue, transparent white.
const std::vector<uint8_t> kQuad = {255, 0, 0,   255, 0,   255, 0,   128,
                                    0,   0, 255, 255, 255, 255, 255, 0};

// Goes from the highest byte down, so 60 EA 00 00 gives 0x0000EA60 = 60000. The cast to uint8_t
// keeps bytes from 0x80 up from being sign-extended into the rest of the value.
uint32_t little32(const std::string& file, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(file[at + i]);
    return value;
}

// Rewrites the first directory's entry of the tag (of a little-endian file) as one LONG value.
void setTagToLong(std::string& file, uint16_t tag, uint32_t value) {
    // In a TIFF file bytes 4 to 7 hold the offset of the first directory. It starts with a
    // two-byte entry count, followed by entries of 12 bytes: tag (2), type (2), count (4), value
    // (4).
    const size_t directory = little32(file, 4);
    const size_t count =
        static_cast<uint8_t>(file[directory]) | (static_cast<uint8_t>(file[directory + 1]) << 8);
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = directory + 2 + i * 12;
        // The four bytes read here are tag and type together; in little-endian order the tag is
        // the lower half.
        if ((little32(file, entry) & 0xFFFF) != tag) continue;
        const std::string longValue = {4,
                                       0,
                                       1,
                                       0,
                                       0,
                                       0,
                                       static_cast<char>(value & 0xFF),
                                       static_cast<char>((value >> 8) & 0xFF),
                                       static_cast<char>((value >> 16) & 0xFF),
                                       static_cast<char>(value >> 24)};
        // Replaces type, count and value but keeps the tag. Ten bytes go out and ten come in, so
        // the file's offsets stay valid.
        file.replace(entry + 2, 10, longValue);
        return;
    }
    // Without this failure a test would go on with an unpatched file and check something else.
    ADD_FAILURE() << "no tag " << tag;
}

TEST(TiffDecoder, DecodesRgbaPremultipliedAndRgbOpaqueThroughTheImageDecoder) {
    CCDecodedImage withAlpha;
    const std::string rgba = tiffFile(2, 2, kQuad, true);
    ASSERT_TRUE(CCImageDecoder::decode(bytes(rgba), rgba.size(), withAlpha));
    EXPECT_EQ(withAlpha.width, 2);
    EXPECT_EQ(withAlpha.height, 2);
    EXPECT_TRUE(withAlpha.hasAlpha);
    // Colour is scaled by alpha: green 255 at alpha 128 becomes 128, and white at alpha 0 becomes
    // all zeros.
    const std::vector<uint8_t> premultiplied = {255, 0, 0,   255, 0, 128, 0, 128,
                                                0,   0, 255, 255, 0, 0,   0, 0};
    EXPECT_EQ(withAlpha.pixels, premultiplied);

    CCDecodedImage opaque;
    const std::string rgb = tiffFile(2, 2, kQuad, false);
    ASSERT_TRUE(CCImageDecoder::decode(bytes(rgb), rgb.size(), opaque));
    EXPECT_FALSE(opaque.hasAlpha);
    // The file was written without alpha, so every pixel gets 255 and the white keeps its colour.
    const std::vector<uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,
                                           0,   0, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(opaque.pixels, expected);
}

TEST(TiffDecoder, ReachesTheImageWhateverFormatCodeTheCallerGave) {
    const std::string file = tiffFile(2, 2, kQuad, true);
    // One correct code and one that says nothing: the result has to be the same.
    for (CCImage::EImageFormat format : {CCImage::kFmtTiff, CCImage::kFmtUnKnown}) {
        CCImage image;
        ASSERT_TRUE(image.initWithImageData(file.data(), static_cast<long>(file.size()), format));
        EXPECT_EQ(image.getWidth(), 2);
        EXPECT_TRUE(image.isPremultipliedAlpha());
    }
}

TEST(TiffDecoder, RefusesOversizedTruncatedAndCorruptFiles) {
    const int over = CCImageDecoder::kMaxSide + 1;
    // A complete file, one pixel wider than allowed, so its width is the only ground for refusal.
    const std::string wide = tiffFile(over, 1, std::vector<uint8_t>(over * 4, 7), false);
    ASSERT_FALSE(wide.empty());

    // The same four pixels behind a header that claims 60000 x 60000, sides the image holds
    // but far too many pixels: refused before a pixel buffer is made.
    std::string huge = tiffFile(2, 2, kQuad, false);
    // 60000 x 60000 is 3.6 billion pixels, or 14.4 billion bytes at four per pixel, more than 32
    // bits can count.
    setTagToLong(huge, TIFFTAG_IMAGEWIDTH, 60000);
    setTagToLong(huge, TIFFTAG_IMAGELENGTH, 60000);

    const std::string whole = tiffFile(4, 4, std::vector<uint8_t>(64, 200), true);
    const std::string cases[] = {
        wide,
        huge,
        whole.substr(0, 8),                       // header only
        whole.substr(0, whole.size() / 2),        // strips cut off
        std::string("II*\0\xFF\xFF\xFF\x7F", 8),  // first directory far past the end
    };
    for (const std::string& file : cases) {
        CCDecodedImage out;
        EXPECT_FALSE(CCTiffDecoder::decode(bytes(file), file.size(), out)) << file.size();
        // A refusal must not hand the caller a partly decoded picture.
        EXPECT_TRUE(out.pixels.empty());
    }
}

TEST(TiffDecoder, RefusesAPictureItsStripsCannotHoldBeforeAllocatingIt) {
    // A few hundred bytes declaring 8192 x 8192, the largest picture allowed: one strip of six
    // bytes where 192 MiB belong. Refused without the pixel buffer ever being made.
    std::string bomb = tiffFile(1, 2, std::vector<uint8_t>(8, 9), false);
    setTagToLong(bomb, TIFFTAG_IMAGEWIDTH, 8192);
    setTagToLong(bomb, TIFFTAG_IMAGELENGTH, 8192);
    // With as many rows per strip as the picture has rows, the directory describes a single strip,
    // which matches the one the file has.
    setTagToLong(bomb, TIFFTAG_ROWSPERSTRIP, 8192);
    // Starts as true so that the check below can pass only if decode really returned false.
    bool decoded = true;
    const int64_t rise = PeakMemory::riseDuring([&] {
        CCDecodedImage out;
        decoded = CCTiffDecoder::decode(bytes(bomb), bomb.size(), out);
    });
    EXPECT_FALSE(decoded);
    // An RGBA buffer for 8192 x 8192 takes 256 MiB, so a limit of 16 MiB leaves room for small
    // allocations but not for that buffer.
    EXPECT_LT(rise, 16 << 20) << bomb.size() << " bytes";
}

}  // namespace
