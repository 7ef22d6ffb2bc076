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
    // Widest and highest picture: the engine's image keeps its sizes in 16 bits. Whether a
    // texture can hold it is the GL's own maximum, checked where the texture is made.
    static constexpr int kMaxSide = 0xFFFF;
    // Largest decoded picture in bytes: 8192 x 8192 RGBA, the largest square texture of the
    // devices the game was made for; a file declaring more is a picture bomb.
    static constexpr uint64_t kMaxDecodedBytes = uint64_t{8192} * 8192 * 4;
    // The densest deflate stream expands each byte into at most this many bytes: a size that
    // deflated data announces beyond its length times this is a lie.
    static constexpr uint64_t kDeflateMaxExpansion = 1032;

    // False, with `out` untouched, when the bytes are not a PNG, JPEG or TIFF this decoder reads
    // whole (a JPEG whose data is corrupt or cut short included), or the picture does not fit
    // (sizeFits). The pixels are decoded once, into the buffer `out` receives.
    static bool decode(const uint8_t* data, size_t length, CCDecodedImage& out);

    // Whether a picture of this size may be made: both sides within 1..kMaxSide and its RGBA
    // pixels within kMaxDecodedBytes.
    static bool sizeFits(uint64_t width, uint64_t height);

    // The check every format makes on the size its header declares, before anything is
    // allocated for the pixels: the size fits, and no more raw bytes (the samples as the
    // format stores them before compression) than `length` bytes of data can expand to at the
    // format's densest compression, `maxExpansion` raw bytes per byte (0 for a format whose data
    // bounds no size).
    static bool declaredSizeFits(uint64_t width, uint64_t height, uint64_t rawBytes, size_t length,
                                 uint64_t maxExpansion);

private:
    static bool decodePng(const uint8_t* data, size_t length, CCDecodedImage& out);
    static bool decodeJpeg(const uint8_t* data, size_t length, CCDecodedImage& out);
};
