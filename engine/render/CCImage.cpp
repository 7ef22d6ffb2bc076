/*
 * Fills an image either from bytes or from a text, and both ways end in adopt, which takes over
 * the pixel buffer and sets size and flags together. File bytes go through CCImageDecoder, and raw
 * pixels are copied after a length check. Text is measured line by line with CCFont, given margins
 * for stroke and shadow, and drawn on a CCTextCanvas. The checks that return false all come before
 * adopt, which is how a failed init keeps the previous picture.
 */
#include "engine/render/CCImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/platform/CCFont.h"
#include "engine/platform/CCImageDecoder.h"
#include "engine/platform/CCTextCanvas.h"

namespace {
// The measuring constraint of a box side that is not given.
constexpr float kUnconstrained = 2147483648.0f;

// Cut toward zero; values beyond an int's range are clamped first.
int truncated(float value) {
    // Converting a NaN or an out-of-range float to int is undefined, hence both guards. The bound
    // is the largest float below 2^31; -3.7 gives -3, and infinity gives 0.
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, -2147483520.0f, 2147483520.0f));
}
}  // namespace

CCImage::~CCImage() = default;

void CCImage::adopt(std::vector<uint8_t>&& pixels, int width, int height, bool hasAlpha,
                    bool premultiplied) {
    m_pixels = std::move(pixels);
    // Sides are kept in 16 bits, so 65536 would be stored as 0; callers must bound them
    // beforehand.
    m_nWidth = static_cast<uint16_t>(width);
    m_nHeight = static_cast<uint16_t>(height);
    m_nBitsPerComponent = 8;
    m_bHasAlpha = hasAlpha;
    m_bPreMulti = premultiplied;
}

bool CCImage::initWithImageData(const void* data, long length, EImageFormat format, int width,
                                int height, int bitsPerComponent) {
    if (!data || length <= 0) return false;
    if (format == kFmtRawData) {
        if (width <= 0 || height <= 0 || !CCImageDecoder::sizeFits(width, height)) return false;
        // The cast comes first so that the whole product is computed in size_t instead of int. A
        // 100 x 50 picture needs 20000 bytes; anything beyond that in the input is ignored.
        const size_t bytes = static_cast<size_t>(width) * height * 4;
        if (static_cast<unsigned long>(length) < bytes) return false;
        const auto* bytesIn = static_cast<const uint8_t*>(data);
        const bool premultiplied = m_bPreMulti;  // raw pixels leave the flag as it was
        adopt(std::vector<uint8_t>(bytesIn, bytesIn + bytes), width, height, true, premultiplied);
        // Has to follow adopt, which resets the value to 8.
        m_nBitsPerComponent = bitsPerComponent;
        return true;
    }
    CCDecodedImage decoded;
    if (!CCImageDecoder::decode(static_cast<const uint8_t*>(data), static_cast<size_t>(length),
                                decoded))
        return false;
    // The decoded pixels become the image's own: no second copy of a large picture.
    adopt(std::move(decoded.pixels), decoded.width, decoded.height, true, decoded.hasAlpha);
    return true;
}

bool CCImage::initWithStringShadowStroke(const char* text, int width, int height, int alignment,
                                         const char* fontName, int size, float textRed,
                                         float textGreen, float textBlue, bool shadow,
                                         float shadowOffsetX, float shadowOffsetY,
                                         float shadowOpacity, float shadowBlur, bool stroke,
                                         float strokeRed, float strokeGreen, float strokeBlue,
                                         float strokeSize) {
    if (!text) return false;
    const std::unique_ptr<CCFont> font = CCFont::forText(fontName ? fontName : "", size, stroke);
    if (!font) return false;

    // Each line on its own, wrapped to the box; the widest gives the width, the sum the height.
    const CCSize constraint(width > 0 ? static_cast<float>(width) : kUnconstrained,
                            height > 0 ? static_cast<float>(height) : kUnconstrained);
    float textWidth = 0;
    float textHeight = 0;
    const std::string all(text);
    // For "ab\ncd" the first pass measures "ab" and moves start to 3. The second finds no newline,
    // and substr cuts the huge count down to the rest, "cd". A trailing newline adds one last,
    // empty line to the measurement.
    for (size_t start = 0;;) {
        const size_t newline = all.find('\n', start);
        const CCSize line = font->sizeWithFont(all.substr(start, newline - start), constraint);
        textWidth = std::max(textWidth, line.width);
        textHeight += line.height;
        if (newline == std::string::npos) break;
        start = newline + 1;
    }

    // 0x33, for example, splits into 0x30 (middle) here and 0x03 (centre) below.
    const int vertical = alignment & 0xF0;
    float start = 0;
    // Only a box taller than the text leaves room to distribute. With height 100 and text 41 high,
    // middle starts at 29 (29.5 cut) and top at 0; every other vertical code counts as bottom and
    // starts at 59. Taller text starts at 0.
    if (height > textHeight) {
        if (vertical == kAlignMiddle)
            start = static_cast<float>(truncated((height - textHeight) * 0.5f));
        else if (vertical != kAlignTop)
            start = static_cast<float>(truncated(height - textHeight));
    }
    // The box is a minimum here: a width of 50 around text measured at 60 gives 60.
    const float contentWidth = width > 0 && width > textWidth ? width : textWidth;
    const float contentHeight = height > 0 && height > textHeight ? height : textHeight;

    // Rounded up so that a fractional stroke still gets a whole pixel: 1.5 gives 2, a negative
    // size gives 0.
    const int strokeMargin = stroke ? static_cast<int>(std::ceil(std::max(strokeSize, 0.0f))) : 0;
    int marginX = strokeMargin;
    int marginY = strokeMargin;
    if (shadow) {
        // Stroke and shadow share the margin, so the larger one counts, not the sum: a stroke
        // margin of 2 with an offset of -5.7 gives 5.
        marginX = std::max(strokeMargin, std::abs(truncated(shadowOffsetX)));
        marginY = std::max(strokeMargin, std::abs(truncated(shadowOffsetY)));
    }
    const int bitmapWidth = truncated(contentWidth + marginX);
    const int bitmapHeight = truncated(contentHeight + marginY);
    if (bitmapWidth <= 0 || bitmapHeight <= 0 ||
        !CCImageDecoder::sizeFits(bitmapWidth, bitmapHeight))
        return false;

    // The text box in the bitmap: the shadow falls into the margin on the side it points to.
    const CCRect box(shadowOffsetX < 0 ? static_cast<float>(marginX) : 0.0f,
                     shadowOffsetY <= 0 ? start : start + marginY, contentWidth, contentHeight);
    // Any code other than right or centre, including none, falls back to left.
    const int horizontal = alignment & 0x0F;
    const CCFont::Alignment lineAlignment = horizontal == kAlignRight    ? CCFont::kAlignRight
                                            : horizontal == kAlignCenter ? CCFont::kAlignCenter
                                                                         : CCFont::kAlignLeft;
    CCTextCanvas canvas(bitmapWidth, bitmapHeight);
    // An outline of no width draws nothing.
    if (stroke && strokeSize > 0)
        canvas.drawText(all, box, *font, lineAlignment, strokeSize, strokeRed, strokeGreen,
                        strokeBlue);
    // Set between the two drawText calls: the outline is already on the canvas by then, and the
    // fill drawn next lands on top of it.
    if (shadow) canvas.setShadow(shadowOffsetX, shadowOffsetY, shadowBlur);
    canvas.drawText(all, box, *font, lineAlignment, 0, textRed, textGreen, textBlue);

    adopt(std::vector<uint8_t>(canvas.pixels().begin(), canvas.pixels().end()), bitmapWidth,
          bitmapHeight, true, true);
    return true;
}
