/*
 * Assembles texture files as byte strings in memory. A PVR file is thirteen 32-bit header fields
 * followed by level data, which pvrSolidLevels can supply for uncompressed types; cczFile and
 * gzipFile compress whatever bytes they get through one shared deflate routine. The PVR header is
 * little-endian and the CCZ header big-endian, hence the two integer writers. Announced lengths
 * can be overridden, so a header may disagree with its data.
 */
#include "tools/pack/TextureContainerFile.h"

#include <algorithm>
#include <stdexcept>

#include <zlib.h>

namespace {
constexpr uint32_t kPvrHeaderBytes = 52;
// Reads backwards because it is written low byte first: 0x50, 0x56, 0x52, 0x21.
constexpr uint32_t kPvrTag = 0x21525650;  // "PVR!"

void putLittleEndian32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Writes the lowest bytes of the value, highest of them first: the value 2 in 2 bytes gives 00 02.
void putBigEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// deflate through a z_stream with the given window bits (15 zlib, 31 gzip).
std::string deflated(const std::string& plain, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound covers the worst case, so a single deflate call with Z_FINISH has room to end
    // the stream. That is why any result but Z_STREAM_END counts as an error below.
    std::string out(deflateBound(&stream, plain.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Ended before the result is checked, so that the throw does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}
}  // namespace

std::string pvrFile(const PvrHeader& header, const std::string& levels) {
    // The PVRTC types use less than a byte per texel, so their bits are given directly. The others
    // come from the byte table: RGB888 gives 3 * 8 = 24, and an unknown type gives 0.
    const unsigned bitsPerPixel = header.pixelType == kPvrPVRTC2 ? 2
                                  : header.pixelType == kPvrPVRTC4
                                      ? 4
                                      : pvrBytesPerTexel(header.pixelType) * 8;
    std::string out;
    putLittleEndian32(out, kPvrHeaderBytes);
    // Height goes before width in this header, the reverse of the order in PvrHeader.
    putLittleEndian32(out, header.height);
    putLittleEndian32(out, header.width);
    putLittleEndian32(out, header.mipmapCount);
    putLittleEndian32(out, header.pixelType);
    putLittleEndian32(out, header.dataLength.value_or(static_cast<uint32_t>(levels.size())));
    putLittleEndian32(out, bitsPerPixel);
    for (int mask = 0; mask < 3; ++mask) putLittleEndian32(out, 0);  // red, green, blue
    putLittleEndian32(out, header.alphaMask);
    putLittleEndian32(out, kPvrTag);
    putLittleEndian32(out, 1);  // surfaces
    return out + levels;
}

unsigned pvrBytesPerTexel(uint32_t pixelType) {
    switch (pixelType) {
        case kPvrRGBA8888:
        case kPvrBGRA8888: return 4;
        case kPvrRGB888: return 3;
        case kPvrRGBA4444:
        case kPvrRGB5A1:
        case kPvrRGB565:
        case kPvrAI88: return 2;
        case kPvrI8:
        case kPvrA8: return 1;
        default: return 0;
    }
}

std::string pvrSolidLevels(uint32_t pixelType, uint32_t width, uint32_t height,
                           const std::vector<std::string>& texels) {
    std::string out;
    for (const std::string& texel : texels) {
        // Compressed and unknown types have size 0 here, so a non-empty texel of such a type
        // throws.
        if (texel.size() != pvrBytesPerTexel(pixelType))
            throw std::invalid_argument("texel size does not match the pixel type");
        // With three RGBA8888 texels, a 4x2 image gives levels of 4x2, 2x1 and 1x1, so 32 + 8 + 4
        // = 44 bytes.
        for (uint32_t i = 0; i < width * height; ++i) out += texel;
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    return out;
}

std::string cczFile(const std::string& plain, uint16_t compressionType, uint16_t version,
                    std::optional<uint32_t> announcedLength) {
    std::string out = "CCZ!";
    putBigEndian(out, compressionType, 2);
    putBigEndian(out, version, 2);
    putBigEndian(out, 0, 4);
    putBigEndian(out, announcedLength.value_or(static_cast<uint32_t>(plain.size())), 4);
    // Only the payload is compressed; the 16 header bytes before it stay plain.
    return out + deflated(plain, MAX_WBITS);
}

std::string gzipFile(const std::string& plain) {
    return deflated(plain, MAX_WBITS + 16);
}
