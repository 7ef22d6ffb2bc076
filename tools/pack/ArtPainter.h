#pragma once
#include <memory>

#include "tools/pack/ArtText.h"
#include "tools/pack/RgbaImage.h"

class CCFont;

// Paints the pictures of an art description: the shape filled with its colour, lighter at the
// top and darker at the bottom, inside a border of a darker shade, its edges smoothed; the
// label centred on it in the system's sans-serif font with a dark shadow. Images hold straight
// (not premultiplied) alpha.
namespace art {

// A picture of the item's size, the shape drawn over a transparent ground.
RgbaImage paint(const Picture& picture);

// Lays `image` over `target` with its top-left corner at (x, y) (straight alpha both).
void blit(const RgbaImage& image, RgbaImage& target, int x, int y);

// The colours multiplied by alpha, as the game's PVR textures hold them.
RgbaImage premultiplied(const RgbaImage& image);

// Draws text, centred in the rectangle (pixels from the top left), over the image.
void drawLabel(RgbaImage& image, const Label& label, int x, int y, int width, int height);

}  // namespace art
