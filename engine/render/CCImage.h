#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/CCObject.h"

// The engine's decoded bitmap: 8-bit R, G, B, A per pixel, rows from the top, with its size
// and alpha flags. It is made from the bytes of an image file (PNG or JPEG) or of raw pixels,
// or by rendering a text with the system's fonts, optionally outlined and with a drop shadow.
// The texture code reads the fields, turns them into a GL texture and releases the image. Owns
// its pixel buffer. A failed init leaves the image as it was.
class CCImage : public CCObject {
public:
    // Codes of the data handed to initWithImageData.
    enum EImageFormat {
        kFmtJpg = 0,
        kFmtPng = 1,
        kFmtTiff = 2,
        kFmtRawData = 3,  // 4 bytes per pixel, copied as they are
        kFmtUnKnown = 4,
    };

    // Text alignment: the high four bits vertical, the low four horizontal.
    enum ETextAlign {
        kAlignTop = 0x10,
        kAlignBottom = 0x20,
        kAlignMiddle = 0x30,
        kAlignLeft = 0x01,
        kAlignRight = 0x02,
        kAlignCenter = 0x03,
    };

    CCImage() = default;
    ~CCImage() override;

    // Raw pixels (format kFmtRawData) of `width` x `height`, at least 4 bytes each, or the
    // bytes of an image file for any other format: the file's own kind decides. Width, height
    // and bits per component are used for raw pixels only. False for no data, a zero side, raw
    // data shorter than its pixels, a file that does not decode, or a size beyond the image
    // decoder's limits (CCImageDecoder::sizeFits).
    bool initWithImageData(const void* data, long length, EImageFormat format, int width = 0,
                           int height = 0, int bitsPerComponent = 8);

    // Renders the text (UTF-8; newlines break lines) into a new bitmap. A box side of 0 fits
    // the text; a larger box places the text by the alignment. The stroke and shadow widen
    // the bitmap by their margins. False for no text, an empty bitmap, a bitmap beyond the
    // image decoder's limits, or no font at all.
    bool initWithStringShadowStroke(const char* text, int width, int height, int alignment,
                                    const char* fontName, int size, float textRed, float textGreen,
                                    float textBlue, bool shadow, float shadowOffsetX,
                                    float shadowOffsetY, float shadowOpacity, float shadowBlur,
                                    bool stroke, float strokeRed, float strokeGreen,
                                    float strokeBlue, float strokeSize);

    virtual uint16_t getWidth() const { return m_nWidth; }
    virtual uint16_t getHeight() const { return m_nHeight; }
    virtual int getBitsPerComponent() const { return m_nBitsPerComponent; }

    // The pixels, or null before a successful init. Writable through a const image, as the
    // texture code expects.
    uint8_t* getData() const {
        return m_pixels.empty() ? nullptr : const_cast<uint8_t*>(m_pixels.data());
    }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }

private:
    void adopt(std::vector<uint8_t>&& pixels, int width, int height, bool hasAlpha,
               bool premultiplied);

    uint16_t m_nWidth = 0;
    uint16_t m_nHeight = 0;
    int m_nBitsPerComponent = 0;
    std::vector<uint8_t> m_pixels;
    bool m_bHasAlpha = false;
    bool m_bPreMulti = false;
};
