#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded picture: 8-bit R, G, B, A per pixel, rows from the top; the colours are
// multiplied by alpha when the source has alpha. Without alpha every A byte is 255.
struct CCDecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> pixels;
};

// Decodes PNG, JPEG and TIFF files held in memory, told apart by their first bytes.
class CCImageDecoder {
public:
    // Widest and highest picture accepted, as large as the largest texture a GL ES device
    // offers; a larger one is refused before any pixel is decoded.
    static constexpr int kMaxSide = 8192;

    // False, with `out` untouched, when the bytes are not a PNG, JPEG or TIFF this decoder reads
    // whole, or the picture is larger than kMaxSide on a side.
    static bool decode(const uint8_t* data, size_t length, CCDecodedImage& out);

private:
    static bool decodePng(const uint8_t* data, size_t length, CCDecodedImage& out);
    static bool decodeJpeg(const uint8_t* data, size_t length, CCDecodedImage& out);
};
