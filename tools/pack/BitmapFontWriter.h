#pragma once
#include <set>
#include <string>

#include "tools/pack/ArtText.h"
#include "tools/pack/RgbaImage.h"

// Draws the bitmap fonts of an art description in the system's bold sans-serif font (whose
// fallbacks draw the scripts it lacks): each character in a cell as wide as its advance and a
// line high, the cells in rows of a texture, the descriptor in the text form of a ".fnt".
namespace art {

struct BitmapFont {
    std::string descriptor;  // the ".fnt" text
    RgbaImage atlas;         // straight alpha
};

// The font's glyphs of the printable ASCII characters and of those of `characters` that a font
// can hold (glyphCharacter), in code order; the descriptor names the atlas `atlasFile`. Throws
// std::runtime_error when the system has no sans-serif font or the glyphs do not fit the
// tallest texture.
BitmapFont drawBitmapFont(const Font& font, const std::string& atlasFile,
                          const std::set<char32_t>& characters);

}  // namespace art
