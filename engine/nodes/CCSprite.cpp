/*
 * Turns a rectangle of a texture into one tinted quad, m_sQuad, and keeps it current in one of two
 * modes. The initialisers lead to the three-argument initWithTexture, where setTextureRect derives
 * content size, texture coordinates and vertices from the rectangle, trim offset and flips.
 * Without a batch node, draw() sends the quad to GL in the sprite's own space. With one, transform
 * changes just mark the sprite dirty; updateTransform later moves the corners into batch space and
 * copies the quad to atlas slot m_uAtlasIndex. setBatchNode switches between the modes and resets
 * the state that belongs to the other.
 */
#include "engine/nodes/CCSprite.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCAnimation.h"
#include "engine/render/CCAnimationCache.h"
#include "engine/render/CCContentScale.h"
#include "engine/render/CCDrawCounter.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureAtlas.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/ccQuadOutsideClipVolume.h"

namespace {
// The corners of the sprite being drawn (main thread only).
ccV3F_C4B_T2F_Quad s_drawnQuad;

// Runs init on a new sprite and gives it to the autorelease pool once that has succeeded. A sprite
// whose init fails is deleted at once, so the caller gets null and has nothing to release.
template <typename Init>
CCSprite* spriteMade(Init init) {
    auto* sprite = new CCSprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// Takes the lower left corner (x1, y1) and the upper right corner (x2, y2), at depth 0. Four zeros
// collapse the quad to no area, which is how updateTransform hides a batched sprite.
void setVertexPositions(ccV3F_C4B_T2F_Quad& quad, float x1, float y1, float x2, float y2) {
    quad.bl.vertices = {x1, y1, 0};
    quad.br.vertices = {x2, y1, 0};
    quad.tl.vertices = {x1, y2, 0};
    quad.tr.vertices = {x2, y2, 0};
}
}  // namespace

CCSprite::~CCSprite() {
    if (m_pobTexture) m_pobTexture->release();
}

// ---- creation ----

CCSprite* CCSprite::create() {
    return spriteMade([](CCSprite* s) { return s->init(); });
}

CCSprite* CCSprite::create(const char* file) {
    return spriteMade([file](CCSprite* s) { return s->initWithFile(file); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) return nullptr;
    return spriteMade([frame](CCSprite* s) { return s->initWithSpriteFrame(frame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* name) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    return createWithSpriteFrame(cache->spriteFrameByName(name));
}

CCSprite* CCSprite::spriteWithSpriteFrameName(const char* name) {
    return createWithSpriteFrameName(name);
}

// The exact type is required because a subclass would lose its own fields here. A batched sprite
// is refused too: its atlas slot belongs to it alone.
CCNode* CCSprite::copyTree() const {
    if (typeid(*this) != typeid(CCSprite) || m_pobBatchNode) return nullptr;
    auto* copy = new CCSprite();
    // Autoreleased before anything can fail, so the early return below leaves no sprite behind.
    copy->autorelease();
    if (!copy->copyNodeState(*this)) return nullptr;
    copy->m_nOpacity = m_nOpacity;
    copy->m_sColor = m_sColor;
    copy->m_uAtlasIndex = m_uAtlasIndex;
    copy->m_bDirty = m_bDirty;
    copy->m_bRecursiveDirty = m_bRecursiveDirty;
    copy->m_bHasChildren = m_bHasChildren;
    copy->m_bShouldBeHidden = m_bShouldBeHidden;
    copy->m_transformToBatch = m_transformToBatch;
    copy->m_sBlendFunc = m_sBlendFunc;
    // The copy needs a reference of its own, since its destructor releases the texture as well.
    if (m_pobTexture) m_pobTexture->retain();
    copy->m_pobTexture = m_pobTexture;
    copy->m_obRect = m_obRect;
    copy->m_bRectRotated = m_bRectRotated;
    copy->m_obOffsetPosition = m_obOffsetPosition;
    copy->m_obUnflippedOffsetPositionFromCenter = m_obUnflippedOffsetPositionFromCenter;
    copy->m_sQuad = m_sQuad;
    copy->m_sColorUnmodified = m_sColorUnmodified;
    copy->m_bOpacityModifyRGB = m_bOpacityModifyRGB;
    copy->m_bFlipX = m_bFlipX;
    copy->m_bFlipY = m_bFlipY;
    copy->m_sColorShift = m_sColorShift;
    copy->m_nColorShiftLocation = m_nColorShiftLocation;
    copy->m_programs.assign(m_programs);
    return copy;
}

// ---- initialisation ----

bool CCSprite::init() {
    return initWithTexture(nullptr, CCRectZero, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture) {
    if (!texture) return false;
    const CCSize size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height), false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return initWithTexture(texture, rect, false);
}

// Resets the sprite to a white, opaque, unflipped, centred state and then applies texture and
// rectangle. The order matters: the state that the later setters read is put in place first.
bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated) {
    // Cleared first because setTexture ignores calls while a batch node is set, and setTextureRect
    // would mark the sprite dirty instead of computing its vertices.
    m_pobBatchNode = nullptr;
    setShaderProgramByName(kCCShader_PositionTextureColor);
    m_bRecursiveDirty = false;
    setDirty(false);
    m_bOpacityModifyRGB = true;
    m_nOpacity = 255;
    m_sColor = m_sColorUnmodified = ccc3(255, 255, 255);
    // Stays in force for a new sprite without a texture, as setTexture then sees no change and
    // returns early. When the texture does change, updateBlendFunc chooses the source factor
    // again.
    m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_bFlipX = m_bFlipY = false;
    m_sColorShift = {0, 0, 0, 0};
    m_nColorShiftLocation = -1;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_bHasChildren = false;

    m_sQuad = {};
    const ccColor4B white = {255, 255, 255, 255};
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;

    // The texture goes before the rectangle because setTextureCoords divides by the texture's
    // pixel size.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(nullptr);
    return true;
}

bool CCSprite::initWithFile(const char* file) {
    CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
    if (!texture) return false;
    const CCSize size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height), false);
}

bool CCSprite::initWithFile(const char* file, const CCRect& rect) {
    CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
    if (!texture) return false;
    return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) return false;
    // Starts with the plain rectangle; setDisplayFrame then adds what this init does not take from
    // the frame: trim offset, rotation and untrimmed size.
    const bool result = initWithTexture(frame->getTexture(), frame->getRect(), false);
    setDisplayFrame(frame);
    return result;
}

bool CCSprite::initWithSpriteFrameName(const char* name) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    return initWithSpriteFrame(frame);
}

// ---- geometry ----

void CCSprite::setSelfRenderedVertices() {
    const float x1 = m_obOffsetPosition.x;
    const float y1 = m_obOffsetPosition.y;
    setVertexPositions(m_sQuad, x1, y1, x1 + m_obRect.size.width, y1 + m_obRect.size.height);
}

void CCSprite::setTextureRect(const CCRect& rect) {
    setTextureRect(rect, false, rect.size);
}

// The rotation flag and the content size are stored before they are read: setTextureCoords depends
// on the flag, the offset below on the size. The content size is the untrimmed one, so anchor and
// layout do not shift when a frame is trimmed.
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    // The stored offset runs from the centre of the untrimmed picture to the centre of the trimmed
    // one; the result is the trimmed picture's lower left corner. With content 40 x 40, rect 20 x
    // 30 and offset (3, -2) it is (3 + 10, -2 + 5) = (13, 3); flipped in x it is (-3 + 10, 3) =
    // (7, 3).
    CCPoint relative = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) relative.x = -relative.x;
    if (m_bFlipY) relative.y = -relative.y;
    m_obOffsetPosition.x = relative.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relative.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    if (m_pobBatchNode) {
        // The vertices have to be in batch space, which updateTransform works out later; the new
        // texture coordinates reach the atlas with them.
        setDirty(true);
    } else {
        setSelfRenderedVertices();
    }
}

// Converts points to pixels and then to fractions of the texture. At scale 2, x = 10 and width =
// 20 in a texture 128 pixels wide give left 20 / 128 and right 60 / 128. Without a texture the old
// coordinates stay.
void CCSprite::setTextureCoords(const CCRect& rectInPoints) {
    const float scale = ccContentScaleFactor();
    const float x = rectInPoints.origin.x * scale;
    const float y = rectInPoints.origin.y * scale;
    const float width = rectInPoints.size.width * scale;
    const float height = rectInPoints.size.height * scale;

    CCTexture2D* texture = m_pobBatchNode ? m_pobTextureAtlas->getTexture() : m_pobTexture;
    if (!texture) return;
    const auto wide = static_cast<float>(texture->getPixelsWide());
    const auto high = static_cast<float>(texture->getPixelsHigh());

    // A turned rectangle takes up height by width in the texture. At scale 1 in a 100 x 100
    // texture, origin (10, 20) and size 30 x 10 cover 0.1 to 0.2 across and 0.2 to 0.5 down. The
    // sprite's horizontal axis runs down the texture, which is why flipping in x swaps top and
    // bottom here.
    if (m_bRectRotated) {
        float left = x / wide;
        float right = (x + height) / wide;
        float top = y / high;
        float bottom = (y + width) / high;
        if (m_bFlipX) std::swap(top, bottom);
        if (m_bFlipY) std::swap(left, right);
        m_sQuad.bl.texCoords = {left, top};
        m_sQuad.br.texCoords = {left, bottom};
        m_sQuad.tl.texCoords = {right, top};
        m_sQuad.tr.texCoords = {right, bottom};
    } else {
        float left = x / wide;
        float right = (x + width) / wide;
        float top = y / high;
        float bottom = (y + height) / high;
        if (m_bFlipX) std::swap(left, right);
        if (m_bFlipY) std::swap(top, bottom);
        m_sQuad.bl.texCoords = {left, bottom};
        m_sQuad.br.texCoords = {right, bottom};
        m_sQuad.tl.texCoords = {left, top};
        m_sQuad.tr.texCoords = {right, top};
    }
}

void CCSprite::setFlipX(bool flipX) {
    if (flipX == m_bFlipX) return;
    m_bFlipX = flipX;
    // The whole rectangle is applied again because a flip changes both the texture coordinates and
    // the side on which the trim offset falls.
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void CCSprite::setFlipY(bool flipY) {
    if (flipY == m_bFlipY) return;
    m_bFlipY = flipY;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

// ---- colour ----

void CCSprite::updateColor() {
    const ccColor4B colour = {m_sColor.r, m_sColor.g, m_sColor.b, m_nOpacity};
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = colour;
    if (!m_pobBatchNode) return;
    if (m_uAtlasIndex != CCSpriteIndexNotInitialized) {
        m_pobTextureAtlas->updateQuad(m_sQuad, m_uAtlasIndex);
    } else {
        setDirty(true);
    }
}

void CCSprite::setColor(const ccColor3B& color) {
    m_sColor = m_sColorUnmodified = color;
    if (m_bOpacityModifyRGB) {
        // Premultiplies the colour and cuts off the fraction: a red of 200 at opacity 128 becomes
        // 200 * 128 / 255 = 100.39, stored as 100.
        const float opacity = static_cast<float>(m_nOpacity);
        m_sColor.r = static_cast<uint8_t>(color.r * opacity / 255.0f);
        m_sColor.g = static_cast<uint8_t>(color.g * opacity / 255.0f);
        m_sColor.b = static_cast<uint8_t>(color.b * opacity / 255.0f);
    }
    updateColor();
}

ccColor3B CCSprite::getColor() const {
    // Gives back the colour the caller set, not the one scaled by opacity.
    return m_bOpacityModifyRGB ? m_sColorUnmodified : m_sColor;
}

void CCSprite::setOpacity(uint8_t opacity) {
    m_nOpacity = opacity;
    // Starts from the unmodified colour so that rounding and fading do not add up. A red of 200
    // faded to opacity 128 is drawn as 100, and back at 255 it is 200 again.
    if (m_bOpacityModifyRGB) setColor(m_sColorUnmodified);
    updateColor();
}

// ---- texture and programs ----

void CCSprite::setTexture(CCTexture2D* texture) {
    if (m_pobBatchNode || texture == m_pobTexture) return;
    // The new texture is retained before the old one is released, so it stays alive even if the
    // old one held the last other reference to it.
    if (texture) texture->retain();
    if (m_pobTexture) m_pobTexture->release();
    m_pobTexture = texture;
    // Both the source blend factor and the choice between a program and its twin depend on the
    // texture, so they follow each change of it. A source factor set earlier through setBlendFunc
    // is overwritten.
    updateBlendFunc();
    setShaderProgram(m_programs.forTexture(texture));
}

// Premultiplied textures already carry alpha in their colours, so the source factor is GL_ONE and
// the tint must be multiplied by the opacity too. Otherwise GL applies the alpha and the tint
// stays as it is. The destination factor is left alone.
void CCSprite::updateBlendFunc() {
    if (m_pobTexture && m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc.src = GL_ONE;
        setOpacityModifyRGB(true);
    } else {
        m_sBlendFunc.src = GL_SRC_ALPHA;
        setOpacityModifyRGB(false);
    }
}

void CCSprite::setShaderProgramByName(const char* name) {
    if (!m_programs.choose(name)) return;
    setShaderProgram(m_programs.forTexture(m_pobTexture));
    // The uniform location belongs to the colour-shift program, so another choice drops it and
    // draw() uploads nothing. The substring test also accepts longer names that contain the
    // colour-shift name.
    if (!std::strstr(name, kCCShader_PositionTextureColorShift)) m_nColorShiftLocation = -1;
}

bool CCSprite::isGrayScale() const {
    return m_programs.holds(kCCShader_PositionTextureColorGrayScale);
}

// Grey scale and colour shift share the single program choice, so turning grey scale on replaces a
// colour shift. Turning it off selects the plain program, not the one used before.
void CCSprite::setGrayScale(bool grayScale) {
    setShaderProgramByName(grayScale ? kCCShader_PositionTextureColorGrayScale
                                     : kCCShader_PositionTextureColor);
}

void CCSprite::setColorShift(const ccColor4F& shift) {
    m_sColorShift = shift;
    // Forgotten first, so that no path below can leave draw() uploading to an old location.
    m_nColorShiftLocation = -1;
    if (shift.r == 0 && shift.g == 0 && shift.b == 0 && shift.a == 0) {
        setShaderProgramByName(kCCShader_PositionTextureColor);
        return;
    }
    // The location is looked up even if this program was chosen already, because it has just been
    // reset. GL answers -1 for a uniform the program lacks, and draw() then skips the upload.
    setShaderProgramByName(kCCShader_PositionTextureColorShift);
    if (m_pShaderProgram)
        m_nColorShiftLocation =
            glGetUniformLocation(m_pShaderProgram->getProgram(), kCCUniformColor_s);
}

// ---- frames ----

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
    if (!frame) return;
    // Stored before setTextureRect, which derives the vertex offset from it. The texture is
    // changed before that call too, as the coordinates depend on its size.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    CCTexture2D* texture = frame->getTexture();
    if (texture != m_pobTexture) setTexture(texture);
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), m_bRectRotated, frame->getOriginalSize());
}

// Compares rectangle, GL texture name and trim offset; rotation and untrimmed size are not
// compared. A missing texture counts as name 0, so two missing textures match.
bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) const {
    if (!frame) return false;
    CCTexture2D* texture = frame->getTexture();
    const GLuint frameName = texture ? texture->getName() : 0;
    const GLuint ownName = m_pobTexture ? m_pobTexture->getName() : 0;
    return frame->getRect().equals(m_obRect) && frameName == ownName &&
           frame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

// The sprite keeps its geometry in points, so each value is scaled to pixels for the new frame.
CCSpriteFrame* CCSprite::displayFrame() const {
    const float scale = ccContentScaleFactor();
    const CCRect rect(m_obRect.origin.x * scale, m_obRect.origin.y * scale,
                      m_obRect.size.width * scale, m_obRect.size.height * scale);
    const CCPoint offset(m_obUnflippedOffsetPositionFromCenter.x * scale,
                         m_obUnflippedOffsetPositionFromCenter.y * scale);
    const CCSize size(m_obContentSize.width * scale, m_obContentSize.height * scale);
    return CCSpriteFrame::createWithTexture(m_pobTexture, rect, m_bRectRotated, offset, size);
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, unsigned int index) {
    CCAnimation* animation =
        CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
    // The index is checked against the frame count before the array is read; with 4 frames, 3 is
    // the last that passes.
    if (!animation || !animation->getFrames() || index >= animation->getFrames()->count()) return;
    auto* frame = static_cast<CCAnimationFrame*>(animation->getFrames()->objectAtIndex(index));
    setDisplayFrame(frame->getSpriteFrame());
}

// ---- drawing ----

void CCSprite::draw() {
    if (!m_pobTexture || !m_pShaderProgram) return;
    if (m_obContentSize.width == 1.0f && m_obContentSize.height == 1.0f) return;
    // Off the surface (most of a village's pictures while the map shows a part of it): the
    // driver's work for a draw that colours nothing is saved.
    if (ccQuadOutsideClipVolume(m_sQuad)) return;

    // The program must be in use before the uniforms are set, because GL applies them to the
    // current program.
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformForModelViewProjectionMatrix();
    if (m_nColorShiftLocation != -1)
        m_pShaderProgram->setUniformLocationWith4fv(m_nColorShiftLocation, &m_sColorShift.r, 1);
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    ccGLBindTexture2D(m_pobTexture->getName());
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);

    // Every sprite draws from the same place, so that the attribute arrays stay as they are
    // from one sprite to the next: GL reads the corners during the draw call.
    s_drawnQuad = m_sQuad;
    // With no array buffer bound, GL takes the attribute pointers as addresses in client memory,
    // here that of s_drawnQuad.
    ccGLBindArrayBuffer(0);
    ccGLVertexAttribPointers<ccV3F_C4B_T2F>(&s_drawnQuad, 3);
    // The strip makes two triangles from the four corners in memory order, so this relies on the
    // order of the quad's members.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++g_uNumberOfDrawCalls;
}

// ---- batched mode ----

void CCSprite::setBatchNode(CCSpriteBatchNode* batchNode) {
    // Attaching leaves m_uAtlasIndex alone; the batch node sets it once the quad has a slot.
    // Detaching clears the atlas pointer and the slot, so nothing here writes into the atlas
    // afterwards.
    m_pobBatchNode = batchNode;
    if (batchNode) {
        m_transformToBatch = CCAffineTransformMake(1, 0, 0, 1, 0, 0);
        m_pobTextureAtlas = batchNode->getTextureAtlas();
        return;
    }
    m_pobTextureAtlas = nullptr;
    m_uAtlasIndex = CCSpriteIndexNotInitialized;
    m_bRecursiveDirty = false;
    setDirty(false);
    // The corners may still be in batch space, or collapsed because the sprite was hidden, so they
    // are computed again in the sprite's own space.
    setSelfRenderedVertices();
}

void CCSprite::setDirtyRecursively(bool dirty) {
    m_bRecursiveDirty = dirty;
    setDirty(dirty);
    if (!m_bHasChildren || !m_pChildren) return;
    for (CCObject* child : *m_pChildren)
        if (auto* sprite = dynamic_cast<CCSprite*>(child)) sprite->setDirtyRecursively(true);
}

void CCSprite::setDirtyAfterTransformChange() {
    // m_bRecursiveDirty means the subtree is marked already, so several transform changes in one
    // frame walk it once. updateTransform clears the flag.
    if (!m_pobBatchNode || m_bRecursiveDirty) return;
    m_bRecursiveDirty = true;
    setDirty(true);
    if (m_bHasChildren) setDirtyRecursively(true);
}

// Recomputes the quad if it is dirty. It reads the parent sprite's matrix and hidden flag, so a
// parent must be updated before its children.
void CCSprite::updateTransform() {
    if (m_pobBatchNode && isDirty()) {
        // A direct child of the batch node has no parent sprite: its own transform already leads
        // to batch space.
        auto* parentSprite =
            m_pParent != m_pobBatchNode ? dynamic_cast<CCSprite*>(m_pParent) : nullptr;
        if (!m_bVisible || (parentSprite && parentSprite->m_bShouldBeHidden)) {
            // A hidden sprite keeps its slot with a quad of no area, so the other atlas indices
            // need not move. The flag passes the hiding on to child sprites, which read it from
            // their parent.
            setVertexPositions(m_sQuad, 0, 0, 0, 0);
            m_bShouldBeHidden = true;
        } else {
            m_bShouldBeHidden = false;
            m_transformToBatch = parentSprite
                                     ? CCAffineTransformConcat(nodeToParentTransform(),
                                                               parentSprite->m_transformToBatch)
                                     : nodeToParentTransform();
            const CCAffineTransform& t = m_transformToBatch;
            const float x1 = m_obOffsetPosition.x;
            const float y1 = m_obOffsetPosition.y;
            const float x2 = x1 + m_obRect.size.width;
            const float y2 = y1 + m_obRect.size.height;
            // Applies the matrix to one corner. With scale 2 and translation (100, 50), the corner
            // (10, 20) lands at (2 * 10 + 100, 2 * 20 + 50) = (120, 90).
            auto corner = [&](ccV3F_C4B_T2F& vertex, float x, float y) {
                vertex.vertices = {t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, m_fVertexZ};
            };
            corner(m_sQuad.bl, x1, y1);
            corner(m_sQuad.br, x2, y1);
            corner(m_sQuad.tl, x1, y2);
            corner(m_sQuad.tr, x2, y2);
        }
        if (m_uAtlasIndex != CCSpriteIndexNotInitialized)
            m_pobTextureAtlas->updateQuad(m_sQuad, m_uAtlasIndex);
        m_bRecursiveDirty = false;
        setDirty(false);
    }
    // Called last, so that whatever the base does further down the tree finds this sprite's matrix
    // and hidden flag up to date.
    CCNode::updateTransform();
}

void CCSprite::addChild(CCNode* child, int zOrder, int tag) {
    if (!child) return;
    if (m_pobBatchNode) {
        auto* sprite = dynamic_cast<CCSprite*>(child);
        if (!sprite) {
            CCLog("engine: a batched sprite takes only sprites as children; child ignored");
            return;
        }
        // The atlas may refuse the sprite, so it is asked before the child joins the tree; a
        // refused child leaves the child list unchanged.
        if (!m_pobBatchNode->appendChild(sprite)) return;
        if (!m_bReorderChildDirty) setReorderChildDirtyRecursively();
    }
    CCNode::addChild(child, zOrder, tag);
    m_bHasChildren = true;
}

void CCSprite::removeChild(CCNode* child, bool cleanup) {
    if (!child || !m_pChildren || !m_pChildren->containsObject(child)) return;
    // The subtree's quads leave the atlas while the child is still held by this sprite, before the
    // base call may drop the last reference.
    if (m_pobBatchNode)
        if (auto* sprite = dynamic_cast<CCSprite*>(child))
            m_pobBatchNode->removeSpriteFromAtlas(sprite);
    CCNode::removeChild(child, cleanup);
}

void CCSprite::removeAllChildrenWithCleanup(bool cleanup) {
    // Walks only the direct children, as removeSpriteFromAtlas goes down through each subtree
    // itself.
    if (m_pobBatchNode && m_pChildren)
        for (CCObject* child : *m_pChildren)
            if (auto* sprite = dynamic_cast<CCSprite*>(child))
                m_pobBatchNode->removeSpriteFromAtlas(sprite);
    CCNode::removeAllChildrenWithCleanup(cleanup);
    m_bHasChildren = false;
}

void CCSprite::reorderChild(CCNode* child, int zOrder) {
    if (!child || zOrder == child->getZOrder()) return;
    // Equal z orders have already returned. The ancestors and the batch node are flagged as well,
    // because their sortAllChildren stops at once when its flag is not set.
    if (m_pobBatchNode && !m_bReorderChildDirty) {
        setReorderChildDirtyRecursively();
        m_pobBatchNode->reorderBatch(true);
    }
    CCNode::reorderChild(child, zOrder);
}

void CCSprite::setReorderChildDirtyRecursively() {
    // A flag already set is taken to mean that the ancestors are flagged too, which ends the climb
    // early.
    if (m_bReorderChildDirty) return;
    m_bReorderChildDirty = true;
    for (CCNode* node = m_pParent; node && node != m_pobBatchNode; node = node->getParent())
        if (auto* sprite = dynamic_cast<CCSprite*>(node)) sprite->setReorderChildDirtyRecursively();
}

void CCSprite::sortAllChildren() {
    if (!m_bReorderChildDirty) return;
    CCNode::sortAllChildren();
    // The batch node does not visit its sprites one by one, so the sorting has to be handed down
    // the tree here.
    if (m_pobBatchNode && m_pChildren)
        for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->sortAllChildren();
}

// ---- transform setters ----

void CCSprite::setVertexZ(float vertexZ) {
    // The transform setters below share this pattern: the base stores the value, then the batched
    // subtree is marked dirty. Outside a batch the second call does nothing.
    CCNode::setVertexZ(vertexZ);
    setDirtyAfterTransformChange();
}

void CCSprite::setRotation(float rotation) {
    CCNode::setRotation(rotation);
    setDirtyAfterTransformChange();
}

void CCSprite::setScaleX(float scaleX) {
    CCNode::setScaleX(scaleX);
    setDirtyAfterTransformChange();
}

void CCSprite::setScaleY(float scaleY) {
    CCNode::setScaleY(scaleY);
    setDirtyAfterTransformChange();
}

void CCSprite::setScale(float scale) {
    CCNode::setScale(scale);
    setDirtyAfterTransformChange();
}

void CCSprite::setPosition(const CCPoint& position) {
    CCNode::setPosition(position);
    setDirtyAfterTransformChange();
}

void CCSprite::setSkewX(float skewX) {
    CCNode::setSkewX(skewX);
    setDirtyAfterTransformChange();
}

void CCSprite::setSkewY(float skewY) {
    CCNode::setSkewY(skewY);
    setDirtyAfterTransformChange();
}

void CCSprite::setVisible(bool visible) {
    // Visibility is part of a batched quad, so a change has to reach the descendants just as a
    // move does.
    CCNode::setVisible(visible);
    setDirtyAfterTransformChange();
}

void CCSprite::setAnchorPoint(const CCPoint& anchorPoint) {
    CCNode::setAnchorPoint(anchorPoint);
    setDirtyAfterTransformChange();
}
