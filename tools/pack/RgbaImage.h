#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One pixel, 8 bits per channel.
struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Rgba& other) const { return !(*this == other); }
};

// An 8-bit RGBA picture, rows from the top, as a PNG file holds it: a frame read back from GL,
// an image to compare it with, or a picture of the sample data.
class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height, std::vector<uint8_t> pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    std::vector<uint8_t>& pixels() { return m_pixels; }
    // The pixel in column x of row y, both from the top left.
    Rgba at(int x, int y) const;

    bool operator==(const RgbaImage& other) const {
        return m_width == other.m_width && m_height == other.m_height && m_pixels == other.m_pixels;
    }

    // Writes the image as an RGBA PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;
    // The bytes of the image as an RGBA PNG file; empty when it cannot be encoded.
    std::string pngBytes() const;
    // Reads any PNG, converted to RGBA; false (and out untouched) when it cannot be read.
    static bool readPng(const std::string& path, RgbaImage& out);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;  // 4 bytes per pixel
};
