/*
 * Draws text into a four-channel pixel buffer by way of coverage masks. The font renders into a
 * mask of the canvas's size, a black shadow is derived from it when one is set, and both are
 * blended over the pixels, the shadow first so that the glyphs cover it. A shadow once set applies
 * to each later drawText.
 */
#include "engine/platform/CCTextCanvas.h"

#include <algorithm>
#include <cmath>

namespace {
// Box blurs in a row approximate a Gaussian blur.
constexpr int kBlurPasses = 3;

uint8_t channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// One box blur of the given radius along rows (step 1) or columns (step width).
void boxBlur(std::vector<uint8_t>& values, int width, int height, int radius, bool alongRows) {
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const size_t step = alongRows ? 1 : static_cast<size_t>(width);
    // The results overwrite the row or column in place, so the sums are taken from this copy of
    // the original values.
    std::vector<uint8_t> line(length);
    for (int l = 0; l < lines; ++l) {
        const size_t first = alongRows ? static_cast<size_t>(l) * width : static_cast<size_t>(l);
        for (int i = 0; i < length; ++i) line[i] = values[first + i * step];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length) sum += line[i];
        // Places beyond the ends add nothing but still count in the divisor, so coverage fades at
        // the canvas edge. With radius 1 and a line of 255s, the first value is (510 + 1) / 3 =
        // 170 and the next (765 + 1) / 3 = 255. The sum slides along, so the cost per pixel does
        // not grow with the radius.
        const int window = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            values[first + i * step] = static_cast<uint8_t>((sum + window / 2) / window);
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) sum -= line[leaving];
            if (entering < length) sum += line[entering];
        }
    }
}
}  // namespace

CCTextCanvas::CCTextCanvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height * 4) {}

void CCTextCanvas::setShadow(float offsetX, float offsetY, float blur) {
    m_shadow = true;
    m_shadowDx = static_cast<int>(std::lround(offsetX));
    // A positive offsetY moves the shadow towards row 0: 2 is stored as -2, and shadow row y then
    // takes mask row y + 2.
    m_shadowDy = -static_cast<int>(std::lround(offsetY));
    // A blur of 3 is halved to 1.5 and rounded up to radius 2; a negative, infinite or NaN blur
    // gives radius 0, an unblurred shadow.
    const float radius = std::isfinite(blur) ? std::max(blur, 0.0f) * 0.5f : 0.0f;
    m_shadowBlurRadius = std::min(static_cast<int>(std::ceil(radius)), kMaxBlurRadius);
}

void CCTextCanvas::drawText(const std::string& text, const CCRect& rect, const CCFont& font,
                            CCFont::Alignment alignment, float strokeWidth, float red, float green,
                            float blue) {
    CCGlyphMask mask(m_width, m_height);
    font.drawInRect(text, rect, alignment, strokeWidth, mask);
    if (m_shadow) composite(shadowOf(mask), 0, 0, 0);
    composite(mask, channel(red), channel(green), channel(blue));
}

CCGlyphMask CCTextCanvas::shadowOf(const CCGlyphMask& mask) const {
    CCGlyphMask shadow(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        const int fromY = y - m_shadowDy;
        // Rows and columns whose source lies outside the mask keep the new mask's initial
        // coverage.
        if (fromY < 0 || fromY >= m_height) continue;
        for (int x = 0; x < m_width; ++x) {
            const int fromX = x - m_shadowDx;
            if (fromX < 0 || fromX >= m_width) continue;
            shadow.coverage[static_cast<size_t>(y) * m_width + x] =
                mask.coverage[static_cast<size_t>(fromY) * m_width + fromX];
        }
    }
    if (m_shadowBlurRadius > 0) {
        for (int pass = 0; pass < kBlurPasses; ++pass) {
            boxBlur(shadow.coverage, m_width, m_height, m_shadowBlurRadius, true);
            boxBlur(shadow.coverage, m_width, m_height, m_shadowBlurRadius, false);
        }
    }
    return shadow;
}

void CCTextCanvas::composite(const CCGlyphMask& mask, uint8_t red, uint8_t green, uint8_t blue) {
    const uint8_t colour[4] = {red, green, blue, 255};
    for (size_t i = 0; i < mask.coverage.size(); ++i) {
        const unsigned alpha = mask.coverage[i];
        if (alpha == 0) continue;
        uint8_t* pixel = &m_pixels[i * 4];
        // Blends source over destination with premultiplied colour, alpha being the fourth
        // channel; adding 127 rounds to nearest. On an all-zero pixel, red 200 at coverage 128
        // stores (25600 + 127) / 255 = 100 and alpha 128.
        for (int c = 0; c < 4; ++c)
            pixel[c] =
                static_cast<uint8_t>((colour[c] * alpha + pixel[c] * (255 - alpha) + 127) / 255);
    }
}
