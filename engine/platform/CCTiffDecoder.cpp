#include "engine/platform/CCTiffDecoder.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <tiffio.h>

#include "engine/platform/CCImageDecoder.h"

namespace {
constexpr uint8_t kLittleEndianSignature[] = {'I', 'I', 42, 0};
constexpr uint8_t kBigEndianSignature[] = {'M', 'M', 0, 42};

// The file's bytes as libtiff's client reads them: read-only, with a cursor.
struct MemoryFile {
    const uint8_t* data;
    toff_t length;
    toff_t position;
};

tmsize_t readMemory(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (size < 0) return -1;
    const toff_t left = file->length - file->position;
    const toff_t count = static_cast<toff_t>(size) < left ? static_cast<toff_t>(size) : left;
    std::memcpy(buffer, file->data + file->position, count);
    file->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t writeNothing(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = file->position;
    else if (whence == SEEK_END)
        base = file->length;
    // Offsets are unsigned: a step back arrives as a wrapped value, so the sum wraps back.
    const toff_t target = base + offset;
    if (target > file->length) return static_cast<toff_t>(-1);
    file->position = target;
    return target;
}

int closeNothing(thandle_t) {
    return 0;
}

toff_t sizeOfMemory(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->length;
}

int mapNothing(thandle_t, void**, toff_t*) {
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

// libtiff's complaints about a damaged file are the decoder's false result; nothing is printed.
int silence(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// The most decoded bytes one byte of strip or tile data can give, by compression: PackBits
// repeats a byte at most 128 times for two bytes, an LZW code of 9 bits or more stands for at
// most 4096 bytes, and deflate has its own ratio. 0 for a compression whose data bounds no size.
uint64_t maxExpansion(uint16_t compression) {
    switch (compression) {
        case COMPRESSION_NONE: return 1;
        case COMPRESSION_PACKBITS: return 64;
        case COMPRESSION_LZW: return 4096 * 8 / 9 + 1;
        case COMPRESSION_DEFLATE:
        case COMPRESSION_ADOBE_DEFLATE: return CCImageDecoder::kDeflateMaxExpansion;
        default: return 0;
    }
}

// The decoded bytes the strips or tiles declare (0 when libtiff cannot size them) and the bytes
// they take in the file; false when a strip or tile lies outside the file.
bool declaredData(TIFF* tiff, toff_t fileLength, uint64_t& decoded, uint64_t& stored) {
    const bool tiled = TIFFIsTiled(tiff) != 0;
    const uint32_t pieces = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t samples = 1;
    uint32_t height = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    const uint64_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    const uint64_t pieceBytes = tiled ? TIFFTileSize64(tiff) : TIFFScanlineSize64(tiff);
    const uint64_t count = tiled ? pieces : uint64_t{height} * planes;
    if (__builtin_mul_overflow(pieceBytes, count, &decoded)) decoded = 0;
    stored = 0;
    for (uint32_t i = 0; i < pieces; ++i) {
        const uint64_t offset = TIFFGetStrileOffset(tiff, i);
        const uint64_t bytes = TIFFGetStrileByteCount(tiff, i);
        if (offset > fileLength || bytes > fileLength - offset) return false;
        stored += bytes;
    }
    return true;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct OptionsFreer {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
}  // namespace

bool CCTiffDecoder::isTiff(const uint8_t* data, size_t length) {
    return length >= 4 && (std::memcmp(data, kLittleEndianSignature, 4) == 0 ||
                           std::memcmp(data, kBigEndianSignature, 4) == 0);
}

bool CCTiffDecoder::decode(const uint8_t* data, size_t length, CCDecodedImage& out) {
    if (!data || !isTiff(data, length)) return false;
    MemoryFile file{data, static_cast<toff_t>(length), 0};
    const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options) return false;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), silence, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), silence, nullptr);
    // No single buffer of libtiff's own needs more than the largest picture.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(),
                                        static_cast<tmsize_t>(CCImageDecoder::kMaxDecodedBytes));
    const std::unique_ptr<TIFF, TiffCloser> tiff(
        TIFFClientOpenExt("memory", "rm", &file, readMemory, writeNothing, seekMemory, closeNothing,
                          sizeOfMemory, mapNothing, unmapNothing, options.get()));
    if (!tiff) return false;

    uint32_t width = 0;
    uint32_t height = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) ||
        !CCImageDecoder::sizeFits(width, height))
        return false;
    // The strips or tiles must lie in the file and hold enough data for the declared picture
    // before its pixels are allocated.
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    uint64_t decoded = 0;
    uint64_t stored = 0;
    if (!declaredData(tiff.get(), file.length, decoded, stored) || decoded == 0 ||
        !CCImageDecoder::declaredSizeFits(width, height, decoded, stored,
                                          maxExpansion(compression)))
        return false;
    uint16_t extraSamples = 0;
    uint16_t* extraTypes = nullptr;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_EXTRASAMPLES, &extraSamples, &extraTypes);

    // libtiff packs each pixel into a word as R, G, B, A from the low byte up (the bytes in that
    // order on this little-endian machine) and turns unassociated alpha into premultiplied
    // colours.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height,
                                   reinterpret_cast<uint32_t*>(pixels.data()), ORIENTATION_TOPLEFT,
                                   0))
        return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = extraSamples > 0;
    out.pixels = std::move(pixels);
    return true;
}
