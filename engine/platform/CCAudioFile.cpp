/*
 * Turns sound files into PCM in memory, by two independent routes. The first loads the whole file
 * and walks its RIFF chunks by hand, taking the samples as they stand; the second lets libsndfile
 * decode block by block into 16-bit samples. Both fill the caller's CCAudioData only after their
 * last check has passed, and both close their file through a unique_ptr deleter on every return.
 */
#include "engine/platform/CCAudioFile.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// The RIFF header: "RIFF", the 32-bit size of what follows, "WAVE".
constexpr size_t kRiffHeaderBytes = 12;
// A chunk header: four-character id and 32-bit little-endian size.
constexpr size_t kChunkHeaderBytes = 8;
// The fixed part of a "fmt " chunk: tag, channels, rate, byte rate, block align, bits.
constexpr size_t kFormatBytes = 16;
// WAVE_FORMAT_EXTENSIBLE carries the real encoding in the first two bytes of its sub-format,
// 24 bytes into the chunk.
constexpr size_t kExtensibleSubFormatOffset = 24;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Frames converted per read call.
constexpr sf_count_t kConvertFrames = 4096;

// Assembles the value byte by byte, so p needs no alignment: 0x44 0xAC gives 0xAC44, which is
// 44100.
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t le32(const uint8_t* p) {
    // The bytes are widened to unsigned before shifting; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    struct stat info;
    // Asks the open file rather than the path, so the size belongs to the file being read.
    // Directories and pipes are refused, as their size does not tell how much can be read.
    if (::fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > CCAudioFile::kMaxFileBytes)
        return false;
    // The size limit is checked before this allocation. A file that yields fewer bytes than its
    // stated size fails in the next step.
    bytes.resize(static_cast<size_t>(info.st_size));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

struct WavFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// The caller must have checked that size bytes are really present at chunk; here size is only
// compared with what the fields need.
bool parseFormat(const uint8_t* chunk, size_t size, WavFormat& format) {
    if (size < kFormatBytes) return false;
    format.tag = le16(chunk);
    format.channels = le16(chunk + 2);
    format.sampleRate = le32(chunk + 4);
    format.blockAlign = le16(chunk + 12);
    format.bitsPerSample = le16(chunk + 14);
    if (format.tag == kFormatExtensible) {
        if (size < kExtensibleSubFormatOffset + 2) return false;
        format.tag = le16(chunk + kExtensibleSubFormatOffset);
    }
    return true;
}

bool playable(const WavFormat& format) {
    if (format.tag != kFormatPcm) return false;
    if (format.channels < 1 || format.channels > CCAudioFile::kMaxChannels) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    // The rate ends up in an int, so larger values are refused here.
    if (format.sampleRate == 0 || format.sampleRate > INT32_MAX) return false;
    // A frame must be packed without gaps: 16-bit stereo needs 2 * 16 / 8 = 4 bytes. This also
    // keeps blockAlign above zero, which the modulo in readLinearPcm relies on.
    return format.blockAlign == format.channels * format.bitsPerSample / 8;
}

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
}  // namespace

bool CCAudioFile::readLinearPcm(const std::string& path, CCAudioData& data) {
    std::vector<uint8_t> file;
    if (!readWholeFile(path, file) || file.size() < kRiffHeaderBytes) return false;
    // "RIFX" marks a big-endian file, which the engine does not play.
    if (std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return false;

    WavFormat format;
    bool haveFormat = false;
    size_t at = kRiffHeaderBytes;
    // at never exceeds file.size(), so the unsigned subtraction cannot wrap: the header check
    // ensures it at the start and the test at the loop's end after each step.
    while (file.size() - at >= kChunkHeaderBytes) {
        const uint8_t* header = file.data() + at;
        const size_t size = le32(header + 4);
        const size_t bodyAt = at + kChunkHeaderBytes;
        const size_t present = file.size() - bodyAt;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size > present || !parseFormat(file.data() + bodyAt, size, format)) return false;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The format chunk has to come before the samples. The first data chunk decides the
            // result; later ones are not looked at.
            if (!haveFormat || !playable(format)) return false;
            // A chunk that claims more than the file holds (a cut-off download) gives the whole
            // frames that are there.
            size_t bytes = size < present ? size : present;
            // With 4-byte frames, 1003 bytes become 1000.
            bytes -= bytes % format.blockAlign;
            if (bytes == 0) return false;
            data.bytes.assign(file.data() + bodyAt, file.data() + bodyAt + bytes);
            data.channels = format.channels;
            data.bitsPerSample = format.bitsPerSample;
            data.sampleRate = static_cast<int>(format.sampleRate);
            return true;
        }
        // Chunks are padded to an even length; a size past the end ends the walk.
        if (size > present) return false;
        // A body of 5 bytes takes up 6, one of 6 takes up 6.
        at = bodyAt + size + (size & 1);
        if (at > file.size()) return false;
    }
    return false;
}

bool CCAudioFile::convertToPcm16(const std::string& path, CCAudioData& data) {
    SF_INFO info;
    // libsndfile expects a zeroed format field when opening for reading.
    std::memset(&info, 0, sizeof info);
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) return false;
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1) return false;

    std::vector<int16_t> pcm;
    // Reads are counted in frames but stored as samples: 4096 stereo frames need 8192 entries.
    std::vector<int16_t> block(static_cast<size_t>(kConvertFrames) * info.channels);
    for (;;) {
        const sf_count_t read = sf_readf_short(file.get(), block.data(), kConvertFrames);
        if (read < 0) return false;
        if (read == 0) break;
        const size_t samples = static_cast<size_t>(read) * info.channels;
        // Tested before the block is appended, so the collected PCM never grows past the limit,
        // however long the file decodes.
        if ((pcm.size() + samples) * sizeof(int16_t) > kMaxPcmBytes) return false;
        pcm.insert(pcm.end(), block.begin(), block.begin() + samples);
    }
    // A read of 0 frames can mean the end or a decoding error; only the error state tells them
    // apart.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR || pcm.empty()) return false;

    data.bytes.resize(pcm.size() * sizeof(int16_t));
    std::memcpy(data.bytes.data(), pcm.data(), data.bytes.size());
    data.channels = info.channels;
    data.bitsPerSample = 16;
    data.sampleRate = info.samplerate;
    return true;
}
