#pragma once
#include <cstddef>
#include <cstdint>

struct CCDecodedImage;

// Decodes TIFF files held in memory through libtiff, into the decoder's picture form: 8-bit
// R, G, B, A per pixel, rows from the top, colours multiplied by alpha when the file has
// alpha.
class CCTiffDecoder {
public:
    // Whether the bytes begin as a TIFF file does (either byte order).
    static bool isTiff(const uint8_t* data, size_t length);
    // False, with `out` untouched, for bytes that are not a TIFF libtiff reads whole, or a
    // picture whose declared size does not fit the image decoder's limits (checked before any
    // pixel buffer is made).
    static bool decode(const uint8_t* data, size_t length, CCDecodedImage& out);
};
