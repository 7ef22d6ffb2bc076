#pragma once
#include <set>
#include <string>
#include <vector>

// The characters that the pack's texts can put into a bitmap-font label, for the fonts that
// draw them (the "texts" fonts of ArtText.h): those of the attribute values and element texts
// of the XML files among `files` (tables and string tables of every language) and every
// character of the other files (layout descriptions, whose quoted texts escape ASCII only),
// read as UTF-8. Kept are the characters a label can find in a font (glyphCharacter). A file
// that cannot be read or parsed is logged and passed over: the game reports it when it reads
// it.
namespace art {

std::set<char32_t> textCharacters(const std::vector<std::string>& files);

// Whether a bitmap font holds the character as a glyph: U+0020 to U+FFFF without the control
// codes. A label cuts every code to 16 bits and draws a line feed as a line break.
bool glyphCharacter(char32_t c);

}  // namespace art
