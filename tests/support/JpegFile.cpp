/*
 * Encodes a picture in memory with libjpeg, one scanline at a time, and returns the encoded bytes.
 * The standard error handler stays in place, so a fatal libjpeg error, such as a zero width, exits
 * the process.
 */
#include "tests/support/JpegFile.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

std::string solidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            // The shade wraps at 256: at x = 10 on row 2 it is 56, which turns a channel of 255
            // into 199.
            const unsigned shade = progressive ? (x * 5 + info.next_scanline * 3) & 0xFF : 0;
            row[x * 3] = static_cast<uint8_t>(r ^ shade);
            row[x * 3 + 1] = static_cast<uint8_t>(g ^ shade);
            row[x * 3 + 2] = static_cast<uint8_t>(b ^ shade);
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<char*>(bytes), size);
    // The memory destination allocated this buffer with malloc, and destroying the compressor does
    // not release it.
    free(bytes);
    return out;
}
