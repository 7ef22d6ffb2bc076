#include "tools/pack/ArtPainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/CCFont.h"

namespace art {
namespace {

// Samples per pixel side when the shape's edges are smoothed.
constexpr int kSamples = 4;
// The border's width in pixels, and how dark it is against the fill.
constexpr float kBorder = 2.0f;
constexpr float kBorderShade = 0.55f;
// The fill's shading from the top to the bottom.
constexpr float kTopShade = 1.15f;
constexpr float kBottomShade = 0.85f;
// How far the arrow's vanes spread at its tail, against half the picture's height.
constexpr float kVaneSpread = 0.8f;
// A ring's rim, against the picture's shorter side.
constexpr float kRimShare = 0.1f;
// White letters stand out from a fill by at least this (WCAG's contrast ratio, at the fill's
// lightest shade), else they are drawn in the dark colour; a fill this opaque at least counts.
constexpr double kLeastLetterContrast = 3.5;
constexpr Rgba kDarkLetters = {27, 27, 27, 255};
constexpr uint8_t kOpaqueFill = 0xc0;
// The label's shadow: its offset, right and down, per 16 pixels of text, at least one pixel.
constexpr int kShadowPerSize = 16;
// The coverage from which a pixel counts as part of a letter: the faint edge of a letter may lie
// on the border, as its shadow may.
constexpr uint8_t kInkCoverage = 64;
// Wider than any picture: the width of a text measured on one line.
constexpr float kUnbounded = 1e6f;

uint8_t shade(uint8_t channel, float factor) {
    return static_cast<uint8_t>(std::clamp(std::lround(channel * factor), 0L, 255L));
}

// WCAG's relative luminance of a colour.
double luminance(const Rgba& colour) {
    const auto linear = [](uint8_t value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// The colour the label's letters are drawn in: theirs, but white letters on a fill too light
// for them (a yellow, a light orange) dark, so that the words read.
Rgba letterColour(const Picture& picture) {
    const Rgba& given = picture.label.colour;
    const Rgba& fill = picture.colour;
    if (given.r != 255 || given.g != 255 || given.b != 255 || fill.a < kOpaqueFill) return given;
    const Rgba lightest = {shade(fill.r, kTopShade), shade(fill.g, kTopShade),
                           shade(fill.b, kTopShade), fill.a};
    if ((1.0 + 0.05) / (luminance(lightest) + 0.05) >= kLeastLetterContrast) return given;
    return {kDarkLetters.r, kDarkLetters.g, kDarkLetters.b, given.a};
}

// Whether the point lies on an arrow that fills the picture, its head at the left: the head as
// long as the picture is high (at most a third of its length), the shaft an eighth of the height
// to each side of the middle (at least a pixel thick), and over the last head's length the
// fletching's two vanes, swept back from the shaft as bands half that length wide.
bool onArrow(float width, float height, float x, float y) {
    if (x < 0 || y < 0 || x > width || y > height) return false;
    const float half = height / 2, dy = std::fabs(y - half);
    const float head = std::min(height, width / 3);
    if (x <= head) return dy <= half * x / head;
    if (dy <= std::max(height / 8, 0.5f)) return true;
    const float vane = kVaneSpread * half;
    if (dy > vane) return false;
    const float back = (x - (width - head)) - dy / vane * head / 2;
    return back >= 0 && back <= head / 2;
}

// Whether the point (pixel units, from the picture's top left) lies in the shape drawn `inset`
// pixels inside the picture's edge.
bool inside(Shape shape, float width, float height, float x, float y, float inset) {
    const float halfW = width / 2 - inset, halfH = height / 2 - inset;
    if (halfW <= 0 || halfH <= 0) return false;
    const float dx = std::fabs(x - width / 2), dy = std::fabs(y - height / 2);
    switch (shape) {
        case Shape::Box: return dx <= halfW && dy <= halfH;
        case Shape::Round:
        case Shape::Tab: {
            const float radius = std::min(halfW, halfH) / 2;
            const float cx = std::max(dx - (halfW - radius), 0.0f);
            // A tab's lower corners are square.
            const bool rounded = shape == Shape::Round || y < height / 2;
            const float cy = rounded ? std::max(dy - (halfH - radius), 0.0f) : 0.0f;
            return dx <= halfW && dy <= halfH && cx * cx + cy * cy <= radius * radius;
        }
        case Shape::Disc: return (dx / halfW) * (dx / halfW) + (dy / halfH) * (dy / halfH) <= 1;
        case Shape::Diamond: return dx / halfW + dy / halfH <= 1;
        case Shape::Arrow:
            // Its thin parts have no inside: the point and its neighbours `inset` away all on it.
            return onArrow(width, height, x, y) && onArrow(width, height, x - inset, y) &&
                   onArrow(width, height, x + inset, y) && onArrow(width, height, x, y - inset) &&
                   onArrow(width, height, x, y + inset);
        case Shape::Ring: {
            const float rim = std::min(width, height) * kRimShare;
            return inside(Shape::Round, width, height, x, y, inset) &&
                   !inside(Shape::Round, width, height, x, y, rim);
        }
        case Shape::Clear: return false;
    }
    return false;
}

// Lays a colour over one pixel of a straight-alpha image, at the given coverage (0 to 1).
void over(uint8_t* pixel, Rgba colour, float coverage) {
    const float a = colour.a / 255.0f * coverage;
    if (a <= 0) return;
    const float below = pixel[3] / 255.0f;
    const float out = a + below * (1 - a);
    const uint8_t channels[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c)
        pixel[c] =
            static_cast<uint8_t>(std::lround((channels[c] * a + pixel[c] * below * (1 - a)) / out));
    pixel[3] = static_cast<uint8_t>(std::lround(out * 255));
}

void layMask(RgbaImage& image, const CCGlyphMask& mask, int dx, int dy, Rgba colour) {
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= image.width() || ty >= image.height()) continue;
            const uint8_t coverage = mask.coverage[static_cast<size_t>(y) * mask.width + x];
            if (coverage == 0) continue;
            over(&image.pixels()[(static_cast<size_t>(ty) * image.width() + tx) * 4], colour,
                 coverage / 255.0f);
        }
}

// A piece of a label that is never broken: a word, or an ideograph, which may stand at a line's
// end or start as a word does. `spaced`: a space separates it from the piece before.
struct Piece {
    std::string text;
    bool spaced = false;
};

bool isIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// The label's pieces, in order.
std::vector<Piece> piecesOf(const std::string& text) {
    std::vector<Piece> pieces;
    Piece current;
    bool spaced = false;
    auto finish = [&] {
        if (current.text.empty()) return;
        pieces.push_back(current);
        current = Piece();
    };
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string character = text.substr(i, length);
        const char32_t code = CCDecodeUtf8(character).front();
        i += length;
        if (code == U' ' || code == U'\n') {
            finish();
            spaced = true;
            continue;
        }
        if (isIdeograph(code)) finish();
        if (current.text.empty()) {
            current.spaced = spaced && !pieces.empty();
            spaced = false;
        }
        current.text += character;
        if (isIdeograph(code)) finish();
    }
    finish();
    return pieces;
}

float widthOf(const CCFont& font, const std::string& text) {
    return font.sizeWithFont(text, CCSize(kUnbounded, kUnbounded)).width;
}

// The pieces in lines of at most `width` pixels, each line as long as it can be; empty when a
// piece alone is wider.
std::vector<std::string> wrapPieces(const CCFont& font, const std::vector<Piece>& pieces,
                                    float width) {
    std::vector<std::string> lines;
    for (const Piece& piece : pieces) {
        if (widthOf(font, piece.text) > width) return {};
        if (!lines.empty()) {
            const std::string longer = lines.back() + (piece.spaced ? " " : "") + piece.text;
            if (widthOf(font, longer) <= width) {
                lines.back() = longer;
                continue;
            }
        }
        lines.push_back(piece.text);
    }
    return lines;
}

// The letters of the lines, centred across the picture from `top` down, a line's height apart,
// in a mask that reaches `margin` pixels beyond the picture on each side, so that letters that
// spill over its edges are seen.
CCGlyphMask inkOf(const CCFont& font, const std::vector<std::string>& lines, float top, int width,
                  int height, int margin) {
    CCGlyphMask mask(width + 2 * margin, height + 2 * margin);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float lineTop = static_cast<float>(margin + static_cast<int>(i) * font.lineHeight());
        font.drawInRect(lines[i],
                        CCRect(static_cast<float>(margin), top + lineTop, static_cast<float>(width),
                               static_cast<float>(font.lineHeight())),
                        CCFont::kAlignCenter, 0, mask);
    }
    return mask;
}

// Whether every pixel of the letters (a mask reaching `margin` beyond the picture) lies on the
// picture and on its shape, inside the border; a clear picture has no shape to leave.
bool onShape(const Picture& picture, const CCGlyphMask& ink, int margin) {
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            if (ink.coverage[static_cast<size_t>(y) * ink.width + x] < kInkCoverage) continue;
            const float px = x - margin + 0.5f, py = y - margin + 0.5f;
            if (px < 0 || py < 0 || px > w || py > h) return false;
            if (picture.shape != Shape::Clear && !inside(picture.shape, w, h, px, py, kBorder))
                return false;
        }
    return true;
}

std::unique_ptr<CCFont> labelFont(int size) {
    std::unique_ptr<CCFont> font = CCFont::boldSystemFontOfSize(size);
    if (!font) throw std::runtime_error("the system has no sans-serif font");
    return font;
}

}  // namespace

LabelLayout layOutLabel(const Picture& picture) {
    const std::vector<Piece> pieces = piecesOf(picture.label.text);
    const int w = picture.width, h = picture.height;
    for (int size = picture.label.size; size >= std::min(kMinLabelSize, picture.label.size);
         --size) {
        const std::unique_ptr<CCFont> font = labelFont(size);
        // From the longest lines to shorter ones, so that a shape narrower at its top and
        // bottom (a disc, a diamond) takes its words in more, shorter lines.
        for (float width = static_cast<float>(w);;) {
            std::vector<std::string> lines = wrapPieces(*font, pieces, width);
            if (lines.empty() && !pieces.empty()) break;
            const int height = static_cast<int>(lines.size()) * font->lineHeight();
            if (height > h && lines.size() > 1) break;
            const float top = std::max(0.0f, (h - height) / 2.0f);
            const int margin = font->lineHeight();
            if (onShape(picture, inkOf(*font, lines, top, w, h, margin), margin))
                return {size, std::move(lines), top, true};
            float widest = 0;
            for (const std::string& line : lines) widest = std::max(widest, widthOf(*font, line));
            width = widest - 1;
        }
    }
    // Nothing fits: the smallest size, on the longest lines.
    const int size = std::min(kMinLabelSize, picture.label.size);
    const std::unique_ptr<CCFont> font = labelFont(size);
    std::vector<std::string> lines = wrapPieces(*font, pieces, kUnbounded);
    const int height = static_cast<int>(lines.size()) * font->lineHeight();
    return {size, std::move(lines), std::max(0.0f, (h - height) / 2.0f), false};
}

std::vector<uint8_t> labelInk(const Picture& picture, const LabelLayout& layout) {
    return inkOf(*labelFont(layout.size), layout.lines, layout.top, picture.width, picture.height,
                 0)
        .coverage;
}

RgbaImage paint(const Picture& picture) {
    const int w = picture.width, h = picture.height;
    RgbaImage image(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0));
    const Rgba border = {shade(picture.colour.r, kBorderShade),
                         shade(picture.colour.g, kBorderShade),
                         shade(picture.colour.b, kBorderShade), picture.colour.a};
    for (int y = 0; y < h; ++y) {
        const float rowShade = kTopShade + (kBottomShade - kTopShade) * (y + 0.5f) / h;
        const Rgba fill = {shade(picture.colour.r, rowShade), shade(picture.colour.g, rowShade),
                           shade(picture.colour.b, rowShade), picture.colour.a};
        for (int x = 0; x < w; ++x) {
            int outer = 0, inner = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float px = x + (sx + 0.5f) / kSamples;
                    const float py = y + (sy + 0.5f) / kSamples;
                    if (!inside(picture.shape, w, h, px, py, 0)) continue;
                    ++outer;
                    if (inside(picture.shape, w, h, px, py, kBorder)) ++inner;
                }
            uint8_t* pixel = &image.pixels()[(static_cast<size_t>(y) * w + x) * 4];
            constexpr float kAll = kSamples * kSamples;
            over(pixel, border, outer / kAll);
            over(pixel, fill, inner / kAll);
        }
    }
    if (picture.label.size > 0 && !picture.label.text.empty()) {
        const LabelLayout layout = layOutLabel(picture);
        CCGlyphMask ink(w, h);
        ink.coverage = labelInk(picture, layout);
        const int offset = std::max(1, layout.size / kShadowPerSize);
        layMask(image, ink, offset, offset, {0, 0, 0, 160});
        layMask(image, ink, 0, 0, letterColour(picture));
    }
    if (picture.mirrored) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x) {
                uint8_t* left = &image.pixels()[(static_cast<size_t>(y) * w + x) * 4];
                uint8_t* right = &image.pixels()[(static_cast<size_t>(y) * w + (w - 1 - x)) * 4];
                std::swap_ranges(left, left + 4, right);
            }
    }
    return image;
}

void drawLabel(RgbaImage& image, const Label& label, int x, int y, int width, int height) {
    const std::unique_ptr<CCFont> font = CCFont::boldSystemFontOfSize(label.size);
    if (!font) throw std::runtime_error("the system has no sans-serif font");
    const CCSize size = font->sizeWithFont(label.text, CCSize(width, height));
    const float top = y + std::max(0.0f, (height - size.height) / 2);
    CCGlyphMask mask(image.width(), image.height());
    font->drawInRect(label.text, CCRect(x, top, width, height), CCFont::kAlignCenter, 0, mask);
    const int offset = std::max(1, label.size / kShadowPerSize);
    layMask(image, mask, offset, offset, {0, 0, 0, 160});
    layMask(image, mask, 0, 0, label.colour);
}

void blit(const RgbaImage& image, RgbaImage& target, int x, int y) {
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) {
            const int tx = x + column, ty = y + row;
            if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height()) continue;
            over(&target.pixels()[(static_cast<size_t>(ty) * target.width() + tx) * 4],
                 image.at(column, row), 1.0f);
        }
}

RgbaImage premultiplied(const RgbaImage& image) {
    std::vector<uint8_t> pixels = image.pixels();
    for (size_t i = 0; i < pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * pixels[i + 3] + 127) / 255);
    return RgbaImage(image.width(), image.height(), std::move(pixels));
}

}  // namespace art
