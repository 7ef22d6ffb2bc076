#pragma once
#include <string>

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

class CCTexture2D;

// One image of a texture atlas: the texture (or the full path of its file), the rectangle of
// the image in it, whether that rectangle is stored turned by 90 degrees, and how the trimmed
// image sits in its untrimmed size. Every value is kept in pixels and in points (pixels over
// the content scale factor at the time of the init). The frame retains its texture; a frame
// made from a file name loads the texture through the texture cache on first use and keeps it.
class CCSpriteFrame : public CCObject {
public:
    ~CCSpriteFrame() override;

    // Autoreleased frames: the rectangle in points, or every value in pixels.
    static CCSpriteFrame* create(CCTexture2D* texture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);

    // The rectangle in points; not rotated, no offset, untrimmed size = the rectangle's size.
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    // Every value in pixels; the texture may be null.
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                         const CCPoint& offset, const CCSize& originalSize);
    // As the pixel init, with no texture but the full path of the file to load it from.
    bool initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                 const CCPoint& offset, const CCSize& originalSize);

    // The texture, loaded from the file name when there is none yet; null when there is
    // neither or the file cannot be loaded (the next call tries again).
    CCTexture2D* getTexture();
    // Retains the new texture and releases the old one.
    void setTexture(CCTexture2D* texture);
    const std::string& getTextureFilename() const { return m_strTextureFilename; }

    const CCPoint& getOffset() const { return m_obOffset; }
    const CCSize& getOriginalSize() const { return m_obOriginalSize; }
    const CCRect& getRectInPixels() const { return m_obRectInPixels; }
    bool isRotated() const { return m_bRotated; }
    const CCRect& getRect() const { return m_obRect; }
    const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }

    // A frame of the same file name and pixel values sharing the texture.
    CCObject* copyWithZone(CCZone* zone) override;

private:
    CCPoint m_obOffset;       // points: trim offset from the centre of the untrimmed size
    CCSize m_obOriginalSize;  // points: untrimmed size
    CCRect m_obRectInPixels;  // for a rotated frame its unrotated size
    bool m_bRotated = false;
    CCRect m_obRect;
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSizeInPixels;
    CCTexture2D* m_pobTexture = nullptr;  // retained
    std::string m_strTextureFilename;     // empty for a frame made from a texture alone
};
