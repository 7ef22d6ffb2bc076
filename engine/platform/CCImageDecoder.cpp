#include "engine/platform/CCImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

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
}  // namespace

bool CCImageDecoder::decode(const uint8_t* data, size_t length, CCDecodedImage& out) {
    if (!data) return false;
    if (startsWith(data, length, kPngSignature, sizeof kPngSignature))
        return decodePng(data, length, out);
    if (startsWith(data, length, kJpegSignature, sizeof kJpegSignature))
        return decodeJpeg(data, length, out);
    if (CCTiffDecoder::isTiff(data, length)) return CCTiffDecoder::decode(data, length, kMaxSide, out);
    return false;
}

bool CCImageDecoder::decodePng(const uint8_t* data, size_t length, CCDecodedImage& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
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
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.hasAlpha = hasAlpha;
    out.pixels = std::move(pixels);
    return true;
}

bool CCImageDecoder::decodeJpeg(const uint8_t* data, size_t length, CCDecodedImage& out) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    error.manager.output_message = ignoreMessage;
    // Only plain data lives across the jump: the pixels are a raw buffer freed on both paths,
    // volatile because it is set after the jump point.
    uint8_t* volatile pixels = nullptr;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        delete[] pixels;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxSide ||
        info.image_height > kMaxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t width = info.output_width;
    const size_t height = info.output_height;
    pixels = new uint8_t[width * height * 4];
    uint8_t* const buffer = pixels;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = buffer + static_cast<size_t>(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // CMYK is stored inverted (as Adobe writes it): each colour is the complement of its ink,
    // darkened by the black.
    const bool inverted = cmyk && info.saw_Adobe_marker;
    jpeg_destroy_decompress(&info);
    if (cmyk) {
        for (size_t i = 0; i < width * height * 4; i += 4) {
            unsigned c = buffer[i], m = buffer[i + 1], y = buffer[i + 2], k = buffer[i + 3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            buffer[i] = static_cast<uint8_t>(c * k / 255);
            buffer[i + 1] = static_cast<uint8_t>(m * k / 255);
            buffer[i + 2] = static_cast<uint8_t>(y * k / 255);
            buffer[i + 3] = 255;
        }
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = false;
    out.pixels.assign(buffer, buffer + width * height * 4);
    delete[] buffer;
    return true;
}
