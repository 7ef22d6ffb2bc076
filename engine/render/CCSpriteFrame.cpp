/*
 * Keeps one image's placement in an atlas in two units and loads its texture late if need be. The
 * point init converts to pixels and hands over to the pixel init, which stores the pixel values
 * and derives the point values from them; the file-name init uses it too, without a texture.
 * Texture changes go through setTexture, which keeps the reference count balanced, while
 * getTexture fills a missing texture from the file name.
 */
#include "engine/render/CCSpriteFrame.h"

#include "engine/render/CCContentScale.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"

namespace {

CCRect rectInPoints(const CCRect& pixels, float factor) {
    return CCRect(pixels.origin.x / factor, pixels.origin.y / factor, pixels.size.width / factor,
                  pixels.size.height / factor);
}

}  // namespace

CCSpriteFrame::~CCSpriteFrame() {
    if (m_pobTexture) m_pobTexture->release();
}

CCSpriteFrame* CCSpriteFrame::create(CCTexture2D* texture, const CCRect& rect) {
    auto* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, rect);
    frame->autorelease();
    return frame;
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect,
                                                bool rotated, const CCPoint& offset,
                                                const CCSize& originalSize) {
    auto* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    const float factor = ccContentScaleFactor();
    // With a factor of 2, a rectangle of 10, 20, 30, 40 points becomes 20, 40, 60, 80 pixels, and
    // the pixel init divides it back.
    const CCRect pixels(rect.origin.x * factor, rect.origin.y * factor, rect.size.width * factor,
                        rect.size.height * factor);
    return initWithTexture(texture, pixels, false, CCPointZero, pixels.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                    const CCPoint& offset, const CCSize& originalSize) {
    setTexture(texture);
    const float factor = ccContentScaleFactor();
    m_obRectInPixels = rect;
    m_obRect = rectInPoints(rect, factor);
    m_obOffsetInPixels = offset;
    m_obOffset = CCPoint(offset.x / factor, offset.y / factor);
    m_obOriginalSizeInPixels = originalSize;
    m_obOriginalSize = CCSize(originalSize.width / factor, originalSize.height / factor);
    m_bRotated = rotated;
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize) {
    // The null texture drops one held from an earlier init, so getTexture goes to the new file.
    initWithTexture(nullptr, rect, rotated, offset, originalSize);
    m_strTextureFilename = filename ? filename : "";
    return true;
}

CCTexture2D* CCSpriteFrame::getTexture() {
    if (m_pobTexture) return m_pobTexture;
    if (m_strTextureFilename.empty()) return nullptr;
    setTexture(CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str()));
    return m_pobTexture;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
    if (texture == m_pobTexture) return;
    // Retained before the old one is released, so that release cannot free the new texture.
    if (texture) texture->retain();
    if (m_pobTexture) m_pobTexture->release();
    m_pobTexture = texture;
}

CCObject* CCSpriteFrame::copyWithZone(CCZone* zone) {
    // A zone that brings an object has that object filled, which lets a derived class copy itself;
    // otherwise the new frame's first reference goes to the caller.
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCSpriteFrame*>(zone->m_pCopyObject)
                                             : new CCSpriteFrame();
    copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated,
                                  m_obOffsetInPixels, m_obOriginalSizeInPixels);
    // Must follow the init, which clears the texture.
    copy->setTexture(m_pobTexture);
    return copy;
}
