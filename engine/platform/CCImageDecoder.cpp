#include "engine/platform/CCImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>
// After jpeglib.h: the warning codes it lists depend on the library version defined there.
#include <jerror.h>

#include "engine/platform/CCTiffDecoder.h"

namespace {
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

bool startsWith(const uint8_t* data, size_t length, const uint8_t* signature, size_t size) {
    return length >= size && std::memcmp(data, signature, size) == 0;
}

uint8_t premultiply(uint8_t colour, uint8_t alpha) {
    return static_cast<uint8_t>((colour * alpha + 127) / 255);
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decoder, which then frees what it made.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
}

void ignoreMessage(j_common_ptr) {}

// libjpeg only warns of corrupt entropy data or data cut short, and goes on with grey or
// zeroed blocks; such a file is refused as broken instead. Warnings about odd but readable
// headers (a newer JFIF version, an Adobe transform, a bad ICC profile) are let pass.
void failOnWarning(j_common_ptr info, int level) {
    if (level >= 0) return;
    switch (info->err->msg_code) {
        case JWRN_ARITH_BAD_CODE:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_JPEG_EOF:
        case JWRN_MUST_RESYNC:
        case JWRN_NOT_SEQUENTIAL:
        case JWRN_TOO_MUCH_DATA: std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
        default: break;
    }
}

// Memory libjpeg may use for its own buffers beyond the output: a progressive file keeps every
// coefficient of the picture, up to twice its RGBA size (four components at 16 bits); more is
// refused rather than granted.
constexpr uint64_t kJpegWorkPerOutputByte = 2;
constexpr uint64_t kJpegWorkSlackBytes = 4u << 20;

uint32_t bigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// The PNG's header chunk, which must come first: its size and the bytes of its raw rows (each
// with its filter byte), as a non-interlaced file stores them; false for a missing or
// malformed header.
bool pngDeclaredSize(const uint8_t* data, size_t length, uint32_t& width, uint32_t& height,
                     uint64_t& rawBytes) {
    constexpr size_t kHeaderEnd = 8 + 8 + 13;  // signature, chunk length and type, IHDR
    if (length < kHeaderEnd || bigEndian32(data + 8) != 13 ||
        std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    width = bigEndian32(data + 16);
    height = bigEndian32(data + 20);
    const unsigned bitDepth = data[24];
    unsigned channels = 0;
    switch (data[25]) {               // colour type
        case 0: channels = 1; break;  // grey
        case 2: channels = 3; break;  // RGB
        case 3: channels = 1; break;  // palette
        case 4: channels = 2; break;  // grey and alpha
        case 6: channels = 4; break;  // RGBA
        default: return false;
    }
    if (bitDepth == 0 || bitDepth > 16) return false;
    rawBytes = uint64_t{height} * (1 + (uint64_t{width} * channels * bitDepth + 7) / 8);
    return true;
}

// Decodes the JPEG into pixels (RGBA or, for CMYK files, CMYK), sized only once the header and,
// for a progressive file, all of its scans have been read. Kept apart from the decoder so that
// only plain data lives across libjpeg's jump back: the pixels belong to the caller.
bool readJpeg(const uint8_t* data, size_t length, std::vector<uint8_t>* const pixels, bool& cmyk,
              bool& inverted, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    error.manager.output_message = ignoreMessage;
    error.manager.emit_message = failOnWarning;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    const uint64_t outputBytes = uint64_t{info.image_width} * info.image_height * 4;
    if (!CCImageDecoder::declaredSizeFits(info.image_width, info.image_height, outputBytes, length,
                                          0)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.mem->max_memory_to_use =
        static_cast<long>(outputBytes * kJpegWorkPerOutputByte + kJpegWorkSlackBytes);
    cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * 4;
    pixels->resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels->data() + static_cast<size_t>(info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // CMYK is stored inverted (as Adobe writes it): each colour is the complement of its ink.
    inverted = cmyk && info.saw_Adobe_marker;
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}
}  // namespace

bool CCImageDecoder::decode(const uint8_t* data, size_t length, CCDecodedImage& out) {
    if (!data) return false;
    if (startsWith(data, length, kPngSignature, sizeof kPngSignature))
        return decodePng(data, length, out);
    if (startsWith(data, length, kJpegSignature, sizeof kJpegSignature))
        return decodeJpeg(data, length, out);
    if (CCTiffDecoder::isTiff(data, length)) return CCTiffDecoder::decode(data, length, out);
    return false;
}

bool CCImageDecoder::sizeFits(uint64_t width, uint64_t height) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    return width * height * 4 <= kMaxDecodedBytes;
}

bool CCImageDecoder::declaredSizeFits(uint64_t width, uint64_t height, uint64_t rawBytes,
                                      size_t length, uint64_t maxExpansion) {
    if (!sizeFits(width, height)) return false;
    return maxExpansion == 0 || rawBytes / maxExpansion <= length;
}

bool CCImageDecoder::decodePng(const uint8_t* data, size_t length, CCDecodedImage& out) {
    uint32_t width = 0, height = 0;
    uint64_t rawBytes = 0;
    if (!pngDeclaredSize(data, length, width, height, rawBytes) ||
        !declaredSizeFits(width, height, rawBytes, length, kDeflateMaxExpansion))
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) return false;
    if (image.width != width || image.height != height) {
        png_image_free(&image);
        return false;
    }
    // Transparency given by a tRNS chunk counts as alpha too.
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    if (hasAlpha) {
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const uint8_t alpha = pixels[i + 3];
            for (size_t c = 0; c < 3; ++c) pixels[i + c] = premultiply(pixels[i + c], alpha);
        }
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = hasAlpha;
    out.pixels = std::move(pixels);
    return true;
}

bool CCImageDecoder::decodeJpeg(const uint8_t* data, size_t length, CCDecodedImage& out) {
    std::vector<uint8_t> pixels;
    bool cmyk = false, inverted = false;
    int width = 0, height = 0;
    if (!readJpeg(data, length, &pixels, cmyk, inverted, width, height)) return false;
    if (cmyk) {
        // Each colour is the complement of its ink, darkened by the black.
        for (size_t i = 0; i < pixels.size(); i += 4) {
            unsigned c = pixels[i], m = pixels[i + 1], y = pixels[i + 2], k = pixels[i + 3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            pixels[i] = static_cast<uint8_t>(c * k / 255);
            pixels[i + 1] = static_cast<uint8_t>(m * k / 255);
            pixels[i + 2] = static_cast<uint8_t>(y * k / 255);
            pixels[i + 3] = 255;
        }
    }
    out.width = width;
    out.height = height;
    out.hasAlpha = false;
    out.pixels = std::move(pixels);
    return true;
}
