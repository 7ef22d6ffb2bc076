/*
 * Has libtiff write the pixels to a file in a temporary directory, then reads that file back as
 * the returned string.
 */
#include "tests/support/TiffFile.h"

#include <fstream>
#include <iterator>

#include <tiffio.h>

#include "tests/support/TempDir.h"

std::string tiffFile(int width, int height, const std::vector<uint8_t>& rgba, bool alpha) {
    TempDir dir;
    const std::string path = dir.file("image.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff) return {};
    const uint16_t samples = alpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    if (alpha) {
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    // One packed output row, reused for each y: 3 or 4 bytes per pixel, while the source has 4
    // either way.
    std::vector<uint8_t> row(static_cast<size_t>(width) * samples);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < samples; ++c)
                row[x * samples + c] = rgba[(static_cast<size_t>(y) * width + x) * 4 + c];
        ok = TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    // Closing writes out the buffered data and the image's tags, so it must come before the file
    // is read back.
    TIFFClose(tiff);
    if (!ok) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
