#pragma once
#include <cstdint>
#include <string>

// A JPEG of the given size in one colour, as a camera would write it (quality 100).
std::string solidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b);
