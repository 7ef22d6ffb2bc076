#pragma once

// Inflaters of packed texture files. Both hand back a buffer that the caller frees with free().
class ZipUtils {
public:
    // Largest inflated file accepted: the largest texture, 8192 x 8192 RGBA8888, with all its
    // mipmaps takes 4/3 of 256 MiB. A file that claims or inflates to more is broken or hostile.
    static constexpr long kMaxInflatedBytes = 384L << 20;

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
