/*
 * Keeps an image as one packed RGBA buffer and moves it to and from PNG through libpng's
 * simplified API. Both encoders start from the same header, and the row stride of 0 tells libpng
 * that rows follow each other without gaps. The buffer must therefore hold width * height * 4
 * bytes, which is up to whoever constructs the image.
 */
#include "tools/pack/RgbaImage.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include <png.h>

RgbaImage::RgbaImage(int width, int height, std::vector<uint8_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {}

Rgba RgbaImage::at(int x, int y) const {
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The cast makes the
    // whole product size_t, so large images do not overflow int.
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

namespace {
png_image pngHeader(int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return image;
}
}  // namespace

bool RgbaImage::writePng(const std::string& path) const {
    png_image image = pngHeader(m_width, m_height);
    return png_image_write_to_file(&image, path.c_str(), 0, m_pixels.data(), 0, nullptr) != 0;
}

std::string RgbaImage::pngBytes() const {
    png_image image = pngHeader(m_width, m_height);
    png_alloc_size_t size = 0;
    // Without a buffer this call only yields the size; the second call encodes into a string of
    // that length.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, m_pixels.data(), 0, nullptr))
        return {};
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, m_pixels.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

bool RgbaImage::readPng(const std::string& path, RgbaImage& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set after the begin call, which fills in the file's own format. Asking for RGBA makes libpng
    // convert, and PNG_IMAGE_SIZE then counts 4 bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out =
        RgbaImage(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
    return true;
}
