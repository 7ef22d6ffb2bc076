// The colour rule of the legibility check, read on drawn pixels: a player cannot read a text
// whose letters do not stand out from what lies under them.
//
// The scene is drawn with every label left to be read (LiveLegibility.h) shown, then once for
// each set of those labels whose boxes lie apart, with that set hidden: a few drawings a screen,
// not one a label. Within the shown part of a label's box (grown by kInkMargin), the pixels the
// label changed are its ink (its letters with their outline and shadow, which make it readable
// as much as its colour), and the drawing without it shows what lies under each of them.
// A label is a fault when
// - it changes no pixel: its colour is that of what lies under it, or something hides it;
// - its contrast falls below kLeastContrast. The contrast of an ink pixel is WCAG's ratio of its
//   colour to the colour under it; a label's contrast is the figure that its most contrasting
//   tenth of ink pixels reaches (the 90th percentile). Letters' edges are smoothed into what
//   lies under them, and small letters are mostly edge, so most of their ink reaches less than
//   their colour would; the insides of their strokes show it whole. A few stray pixels (a dot
//   of another colour) cannot lift a text that is otherwise unreadable.
// The words a picture carries cannot be hidden apart from it: their ink is read against the
// colour most of their box shows as drawn, the picture's fill under them (and whatever is drawn
// over both, a glow, say).
// A label whose box is mostly out of sight (cut by its scroll view or the screen, which the
// other rules tell) is not measured. Each fault names the label as the other rules do.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/CCGeometry.h"
#include "tests/app/LiveLegibility.h"
#include "tools/pack/RgbaImage.h"

namespace legibility {

// WCAG's least contrast for large text and for the parts of a control that must be seen.
constexpr double kLeastContrast = 3;
// The share of a label's ink pixels, the most contrasting, whose least contrast is its figure.
constexpr double kInkShare = 0.1;
// How far, in points, a label's outline or shadow may reach past its box.
constexpr float kInkMargin = 2;
// The least part of a label's box that must be in sight for its colours to be measured.
constexpr float kLeastShownShare = 0.5f;

// WCAG's contrast ratio of two colours as the screen shows them (alpha left out), 1 to 21.
double contrastRatio(const Rgba& a, const Rgba& b);

// A box of pixels, from the top left of an image.
struct PixelBox {
    int left = 0, top = 0, width = 0, height = 0;
};

// The contrast of the ink within the box of the image drawn with a text against the image drawn
// without it, by the measure above; 0 when no pixel of the box changed.
double inkContrast(const RgbaImage& with, const RgbaImage& without, const PixelBox& box);
// The contrast of the words a picture carries within their box of the drawn image: the colour
// most of the box shows is the picture's fill under the words, each other pixel is their ink
// against it, by the measure above; 0 when the box shows one colour.
double paintedContrast(const RgbaImage& drawn, const PixelBox& box);

// The two drawings a colour reading compares, kept by the caller across its readings: each
// reading then draws into pixels already in memory instead of two fresh frame-sized images.
struct Drawings {
    RgbaImage with, without;
};

// The colour faults of the labels, one line each. draw(image, part) draws the area into the
// image at one pixel a point, as the labels' visibility stands when it is called, at least
// over the part given (in world points; the pixels outside it may be those of an earlier
// drawing); each label's visibility is as it was on return.
std::vector<std::string> contrastFaults(const std::vector<ShownLabel>& labels, const CCRect& area,
                                        const std::function<void(RgbaImage&, const CCRect&)>& draw,
                                        Drawings& drawings);

}  // namespace legibility
