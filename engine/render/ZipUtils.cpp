/*
 * Inflates packed texture files into malloc buffers, with a cap on the inflated size. The gzip
 * reader does not know the final size, so it reads in growing chunks until the input ends or the
 * cap is passed. The CCZ reader takes the size from the header, checks that it is plausible before
 * allocating, and inflates in one call. In both, a unique_ptr owns the buffer until success is
 * certain, so the out pointer stays null on every failure.
 */
#include "engine/render/ZipUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

#include <zlib.h>

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"

namespace {
// The gzip reader's first buffer and first read; each later read is twice the one before, and
// the buffer grows by it, up to one byte past kMaxInflatedBytes, so that a stream that inflates
// further shows itself.
constexpr unsigned long kGZipFirstChunk = 512 * 1024;

constexpr unsigned long kCCZHeaderBytes = 16;
constexpr uint8_t kCCZSignature[] = {'C', 'C', 'Z', '!'};
constexpr unsigned int kCCZCompressionZlib = 0;
constexpr unsigned int kCCZMaxVersion = 2;

// Each byte is widened to unsigned before the shift; as a plain int, a first byte of 0x80 or more
// would be shifted into the sign bit.
uint32_t zipUtilsBigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

unsigned int bigEndian16(const unsigned char* p) {
    return (unsigned{p[0]} << 8) | p[1];
}

// Needed because the buffers come from malloc and realloc; the default deleter would use delete.
struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};
using MallocBuffer = std::unique_ptr<unsigned char, FreeDeleter>;
}  // namespace

long ZipUtils::ccInflateGZipFile(const char* path, unsigned char** out) {
    *out = nullptr;
    gzFile file = gzopen(path, "rb");
    if (!file) return -1;

    const unsigned long limit = static_cast<unsigned long>(kMaxInflatedBytes);
    unsigned long capacity = kGZipFirstChunk;
    unsigned long chunk = kGZipFirstChunk;
    unsigned long total = 0;
    MallocBuffer buffer(static_cast<unsigned char*>(std::malloc(capacity)));
    bool ok = buffer != nullptr;
    // At the start of each pass capacity equals total + chunk, so the read fits exactly. The
    // chunks run 512 KiB, 1 MiB, 2 MiB and the capacities 512 KiB, 1.5 MiB, 3.5 MiB, until the
    // limit cuts the last chunk.
    while (ok) {
        const int read = gzread(file, buffer.get() + total, static_cast<unsigned>(chunk));
        if (read < 0) {
            ok = false;
            break;
        }
        total += static_cast<unsigned long>(read);
        // gzread returns less than asked when it reaches the end of its input.
        if (static_cast<unsigned long>(read) < chunk) break;
        // The buffer has reached limit + 1 bytes and was filled completely, so the content is over
        // the limit.
        if (capacity > limit) {
            CCLog("gzip file %s inflates to more than %ld bytes", path, kMaxInflatedBytes);
            ok = false;
            break;
        }
        // capacity is at most limit here, so the difference is at least 1 and cannot wrap.
        chunk = std::min(chunk * 2, limit + 1 - capacity);
        auto* grown = static_cast<unsigned char*>(std::realloc(buffer.get(), capacity + chunk));
        // A failed realloc leaves the old block in place, and buffer still owns and frees it.
        if (!grown) {
            ok = false;
            break;
        }
        // realloc has already disposed of the old block, so ownership is dropped first; reset
        // alone would free it a second time.
        buffer.release();
        buffer.reset(grown);
        capacity += chunk;
    }
    gzclose(file);
    if (!ok) return -1;
    *out = buffer.release();
    return static_cast<long>(total);
}

long ZipUtils::ccInflateCCZFile(const char* path, unsigned char** out) {
    *out = nullptr;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> file(
        CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size));
    // The size check covers the fixed header reads below and keeps the subtraction for
    // streamLength from wrapping.
    if (!file || size < kCCZHeaderBytes) return -1;

    const unsigned char* header = file.get();
    if (!std::equal(std::begin(kCCZSignature), std::end(kCCZSignature), header) ||
        bigEndian16(header + 4) != kCCZCompressionZlib || bigEndian16(header + 6) > kCCZMaxVersion)
        return -1;

    const unsigned long expected = zipUtilsBigEndian32(header + 12);
    const unsigned long streamLength = size - kCCZHeaderBytes;
    // Both bounds come before the allocation: the size cap, and the most that a deflate stream of
    // this length can expand to. A tiny file therefore cannot claim a huge buffer.
    if (expected > static_cast<unsigned long>(kMaxInflatedBytes) ||
        expected > streamLength * CCImageDecoder::kDeflateMaxExpansion) {
        CCLog("CCZ file %s announces %lu bytes from a %lu-byte stream", path, expected,
              streamLength);
        return -1;
    }
    // One byte more than announced, so that a stream that inflates further shows itself.
    MallocBuffer buffer(static_cast<unsigned char*>(std::malloc(expected + 1)));
    if (!buffer) return -1;
    // uncompress takes the buffer's capacity here and replaces it with the number of bytes
    // written.
    uLongf inflated = expected + 1;
    const int result = uncompress(buffer.get(), &inflated, header + kCCZHeaderBytes, streamLength);
    // With 100 bytes announced the buffer holds 101: a stream of 99 or 101 bytes ends with Z_OK
    // but the wrong count, and a longer one ends with an error.
    if (result != Z_OK || inflated != expected) {
        CCLog("CCZ file %s does not inflate to its announced %lu bytes", path, expected);
        return -1;
    }
    *out = buffer.release();
    return static_cast<long>(expected);
}
