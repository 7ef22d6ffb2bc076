#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Writers of the packed texture files the engine reads, for tests and the sample data: PVR
// files of version 2, the CCZ container and gzip files. Every function returns the file's
// bytes; write them with TempDir::write or encipher them first.

// PVR pixel types of the version 2 header.
enum PvrPixelType : uint32_t {
    kPvrRGBA4444 = 0x10,
    kPvrRGB5A1 = 0x11,
    kPvrRGBA8888 = 0x12,
    kPvrRGB565 = 0x13,
    kPvrRGB888 = 0x15,
    kPvrI8 = 0x16,
    kPvrAI88 = 0x17,
    kPvrPVRTC2 = 0x18,
    kPvrPVRTC4 = 0x19,
    kPvrBGRA8888 = 0x1A,
    kPvrA8 = 0x1B,
};

struct PvrHeader {
    PvrHeader(uint32_t pixelType, uint32_t width, uint32_t height, uint32_t mipmapCount = 1,
              uint32_t alphaMask = 0xFF, std::optional<uint32_t> dataLength = std::nullopt)
        : pixelType(pixelType),
          width(width),
          height(height),
          mipmapCount(mipmapCount),
          alphaMask(alphaMask),
          dataLength(dataLength) {}

    uint32_t pixelType;
    uint32_t width;
    uint32_t height;
    uint32_t mipmapCount;  // informative only; readers split levels by the data length
    uint32_t alphaMask;
    // The header's data length; the length of the data given when absent.
    std::optional<uint32_t> dataLength;
};

// The 52-byte header (tag "PVR!") followed by the level data, largest level first.
std::string pvrFile(const PvrHeader& header, const std::string& levels);

// Bytes per texel of an uncompressed PVR pixel type (0 for the compressed ones).
unsigned pvrBytesPerTexel(uint32_t pixelType);

// Level data of an uncompressed type: one level per entry of `texels`, from width x height
// down (each side halved, at least 1), every texel of level n the bytes texels[n]
// (pvrBytesPerTexel long).
std::string pvrSolidLevels(uint32_t pixelType, uint32_t width, uint32_t height,
                           const std::vector<std::string>& texels);

// The CCZ container: "CCZ!", the compression type, the version, 4 reserved bytes and the
// announced length (big-endian), then the zlib stream of the bytes. The announced length is
// the bytes' own unless given.
std::string cczFile(const std::string& plain, uint16_t compressionType = 0, uint16_t version = 2,
                    std::optional<uint32_t> announcedLength = std::nullopt);

// The bytes as a gzip file (one member, default compression).
std::string gzipFile(const std::string& plain);
