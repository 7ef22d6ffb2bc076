#pragma once
#include "engine/platform/CCImageDecoder.h"

// Inflaters of packed texture files. Both hand back a buffer that the caller frees with free().
class ZipUtils {
public:
    // Largest inflated file accepted, by every container: the largest picture with all its
    // mipmaps takes 4/3 of CCImageDecoder::kMaxDecodedBytes; half as much again leaves room for
    // headers. A file that claims or inflates to more is broken or hostile.
    static constexpr long kMaxInflatedBytes =
        static_cast<long>(CCImageDecoder::kMaxDecodedBytes * 3 / 2);

    // Inflates the gzip file at the path, read as it lies on disk (never deciphered); a file
    // that is not gzip comes back as it is. The length, or -1 (out null) when the file cannot be
    // opened or read, or inflates to more than kMaxInflatedBytes.
    static long ccInflateGZipFile(const char* path, unsigned char** out);

    // Inflates the CCZ container at the path, read (and deciphered when enciphered) by the file
    // utilities: a 16-byte big-endian header ("CCZ!", compression type 0 = zlib, version 0 to
    // 2, 4 reserved bytes, the inflated length) and a zlib stream. The length, or -1 (out null)
    // for a short file, a header that does not match, an announced length above
    // kMaxInflatedBytes, or a stream that does not inflate to exactly the announced length.
    static long ccInflateCCZFile(const char* path, unsigned char** out);
};
