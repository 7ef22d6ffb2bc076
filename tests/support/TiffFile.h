#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes a TIFF file of 8-bit RGB (alpha false) or RGBA with unassociated alpha (alpha true)
// pixels, rows from the top, one strip per row, uncompressed; `rgba` holds 4 bytes per pixel
// either way (A ignored without alpha). Returns the file's bytes; empty when libtiff failed.
std::string tiffFile(int width, int height, const std::vector<uint8_t>& rgba, bool alpha);
