#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/CCFont.h"

// A bitmap that text is drawn on: 8-bit R, G, B, A per pixel with the colours multiplied by
// alpha, rows from the top, clear when made. Each drawing is laid over what is there; once a
// shadow is set, every later drawing first casts it: opaque black, moved by the offset (x to
// the right, y upwards) and blurred.
class CCTextCanvas {
public:
    // Largest blur radius, in pixels; a larger blur is drawn with this one.
    static constexpr int kMaxBlurRadius = 64;

    CCTextCanvas(int width, int height);

    void setShadow(float offsetX, float offsetY, float blur);
    // Draws the text in the rectangle (pixels, top-left origin) in the colour (0 to 1 each,
    // opaque): its glyphs filled, or with a stroke width above 0 their outlines.
    void drawText(const std::string& text, const CCRect& rect, const CCFont& font,
                  CCFont::Alignment alignment, float strokeWidth, float red, float green,
                  float blue);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::vector<uint8_t>& pixels() { return m_pixels; }

private:
    // Lays the colour over the pixels, as much as the mask covers them.
    void composite(const CCGlyphMask& mask, uint8_t red, uint8_t green, uint8_t blue);
    CCGlyphMask shadowOf(const CCGlyphMask& mask) const;

    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
    bool m_shadow = false;
    int m_shadowDx = 0;  // pixels to the right
    int m_shadowDy = 0;  // pixels down
    int m_shadowBlurRadius = 0;
};
