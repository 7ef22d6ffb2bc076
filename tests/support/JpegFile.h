#pragma once
#include <cstdint>
#include <string>

// A JPEG of the given size in one colour, as a camera would write it (quality 100), or a
// progressive one of a gradient over that colour.
std::string solidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b,
                      bool progressive = false);
