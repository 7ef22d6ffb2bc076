#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/pack/ArtText.h"
#include "tools/pack/RgbaImage.h"

class CCFont;

// Paints the pictures of an art description: the shape filled with its colour, lighter at the
// top and darker at the bottom, inside a border of a darker shade, its edges smoothed; the
// label centred on it in the system's bold sans-serif font with a dark shadow, laid out by
// layOutLabel. Images hold straight (not premultiplied) alpha.
namespace art {

// A picture of the item's size, the shape drawn over a transparent ground.
RgbaImage paint(const Picture& picture);

// Lays `image` over `target` with its top-left corner at (x, y) (straight alpha both).
void blit(const RgbaImage& image, RgbaImage& target, int x, int y);

// The colours multiplied by alpha, as the game's PVR textures hold them.
RgbaImage premultiplied(const RgbaImage& image);

// The smallest size, in pixels, a picture's words are shrunk to: below it they are no longer
// read at a glance, and the words must be shortened or the picture made larger.
constexpr int kMinLabelSize = 9;

// How a picture's words are drawn on it: the largest size, at most the label's own and at least
// kMinLabelSize, at which they lie wholly on the shape, inside its border (on the picture, for a
// clear one), broken into centred lines only at spaces and between ideographs. A word is never
// broken: a word longer than the line shrinks the size instead.
struct LabelLayout {
    int size = 0;                    // pixels
    std::vector<std::string> lines;  // from the top, each centred
    float top = 0;                   // the first line's top, pixels from the picture's top
    bool fits = false;               // false: drawn at kMinLabelSize, and still not on the shape
};
LabelLayout layOutLabel(const Picture& picture);

// The coverage (0 to 255, a byte a pixel, rows from the top) of the letters of the picture's
// words as laid out, before the picture is mirrored.
std::vector<uint8_t> labelInk(const Picture& picture, const LabelLayout& layout);

// Draws text, centred in the rectangle (pixels from the top left), over the image.
void drawLabel(RgbaImage& image, const Label& label, int x, int y, int width, int height);

}  // namespace art
