#include "tools/pack/BitmapFontWriter.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/platform/CCFont.h"
#include "tools/pack/ArtPainter.h"
#include "tools/pack/textCharacters.h"

namespace art {
namespace {

// Space left between the glyphs, so that filtering never mixes two of them.
constexpr int kPadding = 2;
// The printable ASCII characters, which every font holds.
constexpr char32_t kFirstAscii = 0x20;
constexpr char32_t kLastAscii = 0x7E;
// The texture's width, and its tallest height: some two thousand glyphs of a 28-pixel font.
// More is a description's mistake to be told about, not a texture for a device to load.
constexpr int kTextureWidth = 512;
constexpr int kMaxTextureHeight = 4096;

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The pen's advance over the character. One that measures nothing alone (a space) advances by
// what it adds between two letters.
int advance(const CCFont& face, char32_t c) {
    const CCSize unbounded(1e4f, 1e4f);
    const int alone = static_cast<int>(face.sizeWithFont(utf8(c), unbounded).width);
    if (alone > 0) return alone;
    return static_cast<int>(face.sizeWithFont("x" + utf8(c) + "x", unbounded).width -
                            face.sizeWithFont("xx", unbounded).width);
}

}  // namespace

BitmapFont drawBitmapFont(const Font& font, const std::string& atlasFile,
                          const std::set<char32_t>& characters) {
    const std::unique_ptr<CCFont> face = CCFont::boldSystemFontOfSize(font.size);
    if (!face) throw std::runtime_error("the system has no sans-serif font");
    std::set<char32_t> codes;
    for (char32_t c = kFirstAscii; c <= kLastAscii; ++c) codes.insert(c);
    for (char32_t c : characters)
        if (glyphCharacter(c)) codes.insert(c);

    const int line = face->lineHeight();
    struct Glyph {
        char32_t code;
        int x, y, width;
    };
    std::vector<Glyph> glyphs;
    int x = 0, y = 0;
    for (char32_t code : codes) {
        const int width = std::max(advance(*face, code), 1);
        if (x + width > kTextureWidth) {
            x = 0;
            y += line + kPadding;
        }
        glyphs.push_back({code, x, y, width});
        x += width + kPadding;
    }
    // As tall as its rows: the game keeps the whole texture resident, and a texture of any
    // height loads (clamped at its edges, no mipmaps), so rounding up to a power of two would
    // only add rows that no glyph uses.
    const int height = y + line;
    if (height > kMaxTextureHeight)
        throw std::runtime_error(font.path + ": " + std::to_string(glyphs.size()) +
                                 " glyphs do not fit a texture " + std::to_string(kTextureWidth) +
                                 " x " + std::to_string(kMaxTextureHeight));

    BitmapFont out;
    out.atlas = RgbaImage(kTextureWidth, height,
                          std::vector<uint8_t>(static_cast<size_t>(kTextureWidth) * height * 4));
    for (const Glyph& glyph : glyphs) {
        // Each glyph is drawn in a picture of its cell alone: nothing spills into a neighbour.
        RgbaImage cell(glyph.width, line,
                       std::vector<uint8_t>(static_cast<size_t>(glyph.width) * line * 4));
        drawLabel(cell, {utf8(glyph.code), font.size, font.colour}, 0, 0, glyph.width, line);
        blit(cell, out.atlas, glyph.x, glyph.y);
    }

    std::ostringstream text;
    text << "info face=\"sans\" size=" << font.size
         << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
            "padding=0,0,0,0 spacing="
         << kPadding << "," << kPadding << "\n"
         << "common lineHeight=" << line << " base=" << face->ascender()
         << " scaleW=" << kTextureWidth << " scaleH=" << height << " pages=1 packed=0\n"
         << "page id=0 file=\"" << atlasFile << "\"\n"
         << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        text << "char id=" << static_cast<uint32_t>(g.code) << " x=" << g.x << " y=" << g.y
             << " width=" << g.width << " height=" << line
             << " xoffset=0 yoffset=0 xadvance=" << g.width << " page=0 chnl=15\n";
    out.descriptor = text.str();
    return out;
}

}  // namespace art
