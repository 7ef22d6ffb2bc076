#include "tools/pack/BitmapFontWriter.h"

#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Cell {
    int x, y, width, height;
};

// The glyph rectangles of a descriptor by character code.
std::map<uint32_t, Cell> cellsOf(const std::string& descriptor) {
    static const std::regex kChar("char id=(\\d+) x=(\\d+) y=(\\d+) width=(\\d+) height=(\\d+)");
    std::map<uint32_t, Cell> cells;
    for (std::sregex_iterator it(descriptor.begin(), descriptor.end(), kChar), end; it != end; ++it)
        cells[static_cast<uint32_t>(std::stoul((*it)[1]))] = {
            std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])};
    return cells;
}

// The pixels of a cell, row by row.
std::vector<Rgba> pixelsOf(const RgbaImage& atlas, const Cell& cell) {
    std::vector<Rgba> pixels;
    for (int y = cell.y; y < cell.y + cell.height; ++y)
        for (int x = cell.x; x < cell.x + cell.width; ++x) pixels.push_back(atlas.at(x, y));
    return pixels;
}

bool hasInk(const std::vector<Rgba>& pixels) {
    for (const Rgba& pixel : pixels)
        if (pixel.a > 0) return true;
    return false;
}

art::Font font(int size) {
    art::Font f;
    f.path = "fonts/f.fnt";
    f.size = size;
    return f;
}

// The printable ASCII and the given characters a label can look up, each in a cell of the
// atlas with its own picture: two ideographs are neither blank nor one box for "missing".
TEST(BitmapFontWriter, HoldsTheAsciiAndTheGivenCharactersEachDrawnApart) {
    const char32_t gold = 0x91D1, mine = 0x77FF, grin = 0x1F600;
    const art::BitmapFont drawn = art::drawBitmapFont(font(20), "f.png", {gold, mine, U'\n', grin});
    EXPECT_NE(drawn.descriptor.find("page id=0 file=\"f.png\""), std::string::npos);
    const std::map<uint32_t, Cell> cells = cellsOf(drawn.descriptor);
    for (uint32_t c = 0x20; c <= 0x7E; ++c) EXPECT_EQ(cells.count(c), 1u) << c;
    EXPECT_EQ(cells.size(), 95u + 2u) << "a line feed and a character beyond 16 bits have none";
    ASSERT_EQ(cells.count(gold), 1u);
    ASSERT_EQ(cells.count(mine), 1u);
    for (const auto& [code, cell] : cells) {
        EXPECT_LE(cell.x + cell.width, drawn.atlas.width()) << code;
        EXPECT_LE(cell.y + cell.height, drawn.atlas.height()) << code;
    }
    const std::vector<Rgba> goldInk = pixelsOf(drawn.atlas, cells.at(gold));
    const std::vector<Rgba> mineInk = pixelsOf(drawn.atlas, cells.at(mine));
    EXPECT_TRUE(hasInk(goldInk));
    EXPECT_TRUE(hasInk(mineInk));
    EXPECT_NE(goldInk, mineInk);
    EXPECT_FALSE(hasInk(pixelsOf(drawn.atlas, cells.at(' '))));
}

// Glyphs beyond the tallest texture stop the generator instead of making a texture no device
// loads.
TEST(BitmapFontWriter, RefusesGlyphsBeyondTheTallestTexture) {
    std::set<char32_t> ideographs;
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) ideographs.insert(c);
    EXPECT_THROW(art::drawBitmapFont(font(100), "f.png", ideographs), std::runtime_error);
}

}  // namespace
