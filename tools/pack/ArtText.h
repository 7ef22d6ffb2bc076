#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/pack/RgbaImage.h"

// The readable description of the sample data's pictures, textures, atlases, bitmap fonts and
// sounds, which the generator turns into files. One item a line; words are separated by
// blanks, a "#" that does not begin a colour starts a comment, texts with blanks go in double
// quotes (\" and \\ inside); paths are relative to the pack's root:
//
//   picture PATH WIDTH HEIGHT SHAPE COLOUR [label TEXT SIZE [COLOUR]] [mirrored]
//       # PATH ending ".png": a PNG; ".pvr": an RGBA8888 PVR; ".pvr.ccz": that PVR in the CCZ
//       # container. SHAPE: box, round, tab (round at the top, square at the foot, for a
//       # panel whose bottom band reaches its edges), disc, diamond, arrow (its head at the
//       # left, as the game turns a bullet's picture), ring (the rim of a round shape, a
//       # tenth of its side wide: a frame laid over an icon, which leaves its middle clear) or
//       # clear; COLOUR: #rrggbb or #rrggbbaa;
//       # mirrored: drawn right to left, for a node the game shows mirrored (its label then
//       # reads right)
//       # TEXT is drawn at SIZE pixels, or smaller where it would not lie on the shape at that
//       # size, broken into lines only between words (ArtPainter.h); white letters (the
//       # default) on a fill too light for them are drawn dark
//   atlas LIST TEXTURE WIDTH HEIGHT {   # a frame list (XML) and its texture (PNG or PVR),
//                                       # TEXTURE named from the list's folder
//     frame NAME WIDTH HEIGHT SHAPE COLOUR [label TEXT SIZE [COLOUR]]
//   }
//   font PATH SIZE COLOUR [texts]       # a bitmap font (PATH ".fnt" and its PNG) of the
//                                       # printable ASCII characters; with "texts", also of
//                                       # every character of the pack's texts (textCharacters.h)
//   sound PATH HERTZ MILLISECONDS       # a WAV tone; HERTZ may join notes with "+"
namespace art {

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Shape { Box, Round, Tab, Disc, Diamond, Arrow, Ring, Clear };

struct Label {
    std::string text;
    int size = 0;  // pixels; 0: no label
    Rgba colour = {255, 255, 255, 255};
};

// A picture on its own or a frame of an atlas.
struct Picture {
    std::string path;  // of the file, or the frame's name
    int width = 0, height = 0;
    Shape shape = Shape::Box;
    Rgba colour = {255, 255, 255, 255};
    Label label;
    bool mirrored = false;  // drawn mirrored left to right
};

struct Atlas {
    std::string list;
    std::string texture;
    int width = 0, height = 0;
    std::vector<Picture> frames;
};

struct Font {
    std::string path;
    int size = 0;
    Rgba colour = {255, 255, 255, 255};
    bool texts = false;  // the characters of the pack's texts too
};

struct Sound {
    std::string path;
    std::vector<double> hertz;
    int milliseconds = 0;
};

struct Description {
    std::vector<Picture> pictures;
    std::vector<Atlas> atlases;
    std::vector<Font> fonts;
    std::vector<Sound> sounds;
};

// Throws ParseError naming the line of the first fault.
Description parse(const std::string& text);

}  // namespace art
