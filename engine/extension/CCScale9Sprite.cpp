/*
 * Cuts one rectangle of a texture into nine sprites and stretches them to the node's content size.
 * The init calls, setSpriteFrame and the inset setters lead to updateWithBatchNode once there is a
 * batch node to cut; it discards the old pieces and builds new ones. A build or a size change only
 * sets a dirty flag, and visit works out positions and scales, so several changes before a draw
 * cost one layout. A build also sets the content size to the image's size, so a wanted size has to
 * be set after it; setCapInsets restores the size itself.
 */
#include "engine/extension/CCScale9Sprite.h"

#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"

namespace {

// Tags of the pieces, which are also their indices; the z-order draws the centre below the
// edges and the edges below the corners.
enum Piece {
    kCentre = 0,
    kTop = 1,
    kLeft = 2,
    kRight = 3,
    kBottom = 4,
    kTopRight = 5,
    kTopLeft = 6,
    kBottomRight = 7,
    kBottomLeft = 8,
    kPieceCount = 9,
};

// Relies on the order of the enum: the edges are 1 to 4 and the corners 5 to 8, so kBottom is the
// last edge.
int zOrderOf(int piece) {
    if (piece == kCentre) return 0;
    return piece <= kBottom ? 1 : 2;
}

// Room in the batch node: one quad per piece.
constexpr unsigned int kPieceCapacity = 9;

// Calls the operation on every piece that has a colour and an opacity.
template <typename Apply>
void forEachRGBAPiece(CCSpriteBatchNode* batch, Apply apply) {
    if (!batch || !batch->getChildren()) return;
    for (CCObject* child : *batch->getChildren())
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) apply(rgba);
}

// The rectangles of the pieces in the texture, by tag, cut around the centre (cx, cy, cw, ch)
// of the image rectangle (l, t, w, h). A rotated image lies turned in its texture, so its
// pieces are cut along the other axes.
void pieceRects(const CCRect& rect, bool rotated, const CCRect& centre, CCRect out[kPieceCount]) {
    const float l = rect.origin.x, t = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const float cx = centre.origin.x, cy = centre.origin.y;
    const float cw = centre.size.width, ch = centre.size.height;
    out[kCentre] = CCRect(cx, cy, cw, ch);
    if (!rotated) {
        // Image (0, 0, 60, 30) with centre (20, 10, 20, 10): leftW is 20, topH 10, rightW 60 - 20
        // - 20 = 20 and bottomH 30 - 10 - 10 = 10, so the bottom right piece is (40, 20, 20, 10).
        // The right and bottom sizes are what is left over, so a centre reaching past the image
        // makes them negative.
        const float leftW = cx - l, topH = cy - t;
        const float rightW = w - leftW - cw, bottomH = h - topH - ch;
        out[kTop] = CCRect(cx, t, cw, topH);
        out[kLeft] = CCRect(l, cy, leftW, ch);
        out[kRight] = CCRect(cx + cw, cy, rightW, ch);
        out[kBottom] = CCRect(cx, cy + ch, cw, bottomH);
        out[kTopRight] = CCRect(cx + cw, t, rightW, topH);
        out[kTopLeft] = CCRect(l, t, leftW, topH);
        out[kBottomRight] = CCRect(cx + cw, cy + ch, rightW, bottomH);
        out[kBottomLeft] = CCRect(l, cy + ch, leftW, bottomH);
        return;
    }
    // Here texture x runs from the image's bottom to its top and texture y from its left to its
    // right, so far is the height of the top row and across the width of the right column. Only
    // the origins follow the turned axes; widths and heights stay those of the upright image. For
    // a 60 x 30 image at (0, 0) with centre (10, 20, 20, 10), far is 30 - 10 - 10 = 10, across is
    // 60 - 20 - 20 = 20, and the top piece is (20, 20, 20, 10).
    const float far = h - ch - (cx - l);
    const float across = w - (cy - t) - cw;
    out[kTop] = CCRect(cx + ch, cy, cw, far);
    out[kLeft] = CCRect(cx, t, cy - t, ch);
    out[kRight] = CCRect(cx, cy + cw, across, ch);
    out[kBottom] = CCRect(l, cy, cw, cx - l);
    out[kTopRight] = CCRect(cx + ch, cy + cw, across, far);
    out[kTopLeft] = CCRect(cx + ch, t, cy - t, far);
    out[kBottomRight] = CCRect(l, cy + cw, across, cx - l);
    out[kBottomLeft] = CCRect(l, t, cy - t, cx - l);
}

}  // namespace

CCScale9Sprite::~CCScale9Sprite() {
    // These are the references from new, held besides the ones the batch node takes for its
    // children.
    releasePieces();
    if (m_scale9Image) m_scale9Image->release();
}

CCScale9Sprite* CCScale9Sprite::create() {
    auto* sprite = new CCScale9Sprite();
    sprite->autorelease();
    return sprite;
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* frame) {
    auto* sprite = new CCScale9Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        // Not autoreleased yet, so nothing else refers to it and it can be deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* name) {
    auto* sprite = new CCScale9Sprite();
    if (!sprite->initWithSpriteFrameName(name)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool CCScale9Sprite::init() {
    return initWithBatchNode(nullptr, CCRectZero, CCRectZero);
}

// A null batch node still counts as success, which init relies on to make an empty sprite.
bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect,
                                       bool rotated, const CCRect& capInsets) {
    if (batchNode) {
        updateWithBatchNode(batchNode, rect, rotated, capInsets);
        setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    m_positionsAreDirty = true;
    return true;
}

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect,
                                       const CCRect& capInsets) {
    return initWithBatchNode(batchNode, rect, false, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRect& rect, const CCRect& capInsets) {
    return initWithBatchNode(CCSpriteBatchNode::create(file, kPieceCapacity), rect, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRect& rect) {
    return initWithFile(file, rect, CCRectZero);
}

// The swapped parameter order is what tells this overload, whose rectangle is the centre, from the
// one whose rectangle is the image.
bool CCScale9Sprite::initWithFile(const CCRect& capInsets, const char* file) {
    return initWithFile(file, CCRectZero, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file) {
    return initWithFile(file, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* frame, const CCRect& capInsets) {
    // This failure is what lets the create methods return null.
    if (!frame) return false;
    CCSpriteBatchNode* batch =
        CCSpriteBatchNode::createWithTexture(frame->getTexture(), kPieceCapacity);
    // The rotation flag has to travel with the rectangle, since it decides along which axes
    // pieceRects cuts.
    return initWithBatchNode(batch, frame->getRect(), frame->isRotated(), capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* frame) {
    return initWithSpriteFrame(frame, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* name, const CCRect& capInsets) {
    return initWithSpriteFrame(
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name), capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* name) {
    return initWithSpriteFrameName(name, CCRectZero);
}

// Clears each slot as it goes, so a second call releases nothing twice.
void CCScale9Sprite::releasePieces() {
    for (CCSprite*& piece : m_pieces) {
        if (piece) piece->release();
        piece = nullptr;
    }
}

bool CCScale9Sprite::updateWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect,
                                         bool rotated, const CCRect& capInsets) {
    const uint8_t opacity = m_cOpacity;
    const ccColor3B color = m_tColor;

    // When batchNode is the current one, as in a call from setCapInsets, this drops the child
    // list's reference to it; the one held through m_scale9Image keeps it alive until it is added
    // again below.
    removeAllChildrenWithCleanup(true);
    releasePieces();
    // Skipping the swap for the same node keeps the count at one own reference however often it is
    // rebuilt.
    if (m_scale9Image != batchNode) {
        if (batchNode) batchNode->retain();
        if (m_scale9Image) m_scale9Image->release();
        m_scale9Image = batchNode;
    }
    if (!m_scale9Image || !m_scale9Image->getTexture()) return false;
    // A reused batch node still holds the previous pieces, which would otherwise be drawn along
    // with the new ones.
    m_scale9Image->removeAllChildrenWithCleanup(true);

    m_capInsets = capInsets;
    CCRect imageRect = rect;
    if (imageRect.equals(CCRectZero)) {
        const CCSize textureSize = m_scale9Image->getTexture()->getContentSize();
        imageRect = CCRect(0, 0, textureSize.width, textureSize.height);
    }
    m_spriteRect = imageRect;
    m_bSpriteFrameRotated = rotated;
    m_originalSize = imageRect.size;
    m_preferredSize = m_originalSize;
    m_capInsetsInternal = capInsets;
    if (m_capInsetsInternal.equals(CCRectZero)) {
        // The default centre is in texture coordinates, so rotation swaps the offsets but not the
        // size. A 60 x 30 image at (0, 0) gets (20, 10, 20, 10) upright and (10, 20, 20, 10)
        // rotated.
        const float l = imageRect.origin.x, t = imageRect.origin.y;
        const float w = imageRect.size.width, h = imageRect.size.height;
        m_capInsetsInternal = rotated ? CCRect(l + h / 3, t + w / 3, w / 3, h / 3)
                                      : CCRect(l + w / 3, t + h / 3, w / 3, h / 3);
    }

    CCRect rects[kPieceCount];
    pieceRects(imageRect, rotated, m_capInsetsInternal, rects);
    CCTexture2D* texture = m_scale9Image->getTexture();
    for (int tag = 0; tag < kPieceCount; ++tag) {
        auto* piece = new CCSprite();
        piece->initWithTexture(texture, rects[tag], rotated);
        m_scale9Image->addChild(piece, zOrderOf(tag), tag);
        m_pieces[tag] = piece;  // keeps the reference of new
    }

    // Also sets the dirty flag, without which the next visit would not place the new pieces.
    setContentSize(imageRect.size);
    addChild(m_scale9Image);

    // Sprites made by a rebuild know nothing of the values set on their predecessors, so these are
    // pushed again.
    if (m_bSpritesGenerated) {
        setOpacity(opacity);
        setColor(color);
    }
    m_bSpritesGenerated = true;
    return true;
}

CCSprite* CCScale9Sprite::getPiece(int tag) const {
    // A tag outside 0 to 8 gives null instead of reading past the array.
    return tag >= 0 && tag < kPieceCount ? m_pieces[tag] : nullptr;
}

// Only marks the layout as outdated: the pieces keep their old positions and scales until the next
// visit.
void CCScale9Sprite::setContentSize(const CCSize& size) {
    CCNode::setContentSize(size);
    m_positionsAreDirty = true;
}

// Needs all nine pieces, because sizeOf dereferences them unchecked.
void CCScale9Sprite::updatePositions() {
    const CCSize size = m_obContentSize;
    // A sprite's content size leaves out its scale, so repeated layouts start from the same sizes
    // and the scales do not build up.
    auto sizeOf = [this](int tag) { return m_pieces[tag]->getContentSize(); };

    // A 30 x 30 image in thirds at content size 100 x 50: the width left is 100 - 10 - 10 = 80,
    // giving scale 8, and the height left is 50 - 10 - 10 = 30, giving scale 3. The right column
    // then starts at x 10 + 80 = 90 and the top row at y 10 + 30 = 40.
    const float sizableWidth = size.width - sizeOf(kTopLeft).width - sizeOf(kTopRight).width;
    const float sizableHeight = size.height - sizeOf(kTopLeft).height - sizeOf(kBottomRight).height;
    const CCSize centre = sizeOf(kCentre);
    // A centre of no width or height has nothing to stretch: its row or column keeps scale 1
    // and the far pieces still reach the far edge.
    const float horizontalScale = centre.width != 0 ? sizableWidth / centre.width : 1;
    const float verticalScale = centre.height != 0 ? sizableHeight / centre.height : 1;
    const float rescaledWidth = centre.width != 0 ? centre.width * horizontalScale : sizableWidth;
    const float rescaledHeight = centre.height != 0 ? centre.height * verticalScale : sizableHeight;
    const float leftWidth = sizeOf(kBottomLeft).width;
    const float bottomHeight = sizeOf(kBottomLeft).height;

    struct Placement {
        int tag;
        float x, y;
        float scaleX, scaleY;
    };
    const float farX = leftWidth + rescaledWidth, farY = bottomHeight + rescaledHeight;
    const Placement placements[kPieceCount] = {
        {kBottomLeft, 0, 0, 1, 1},
        {kBottomRight, farX, 0, 1, 1},
        {kTopLeft, 0, farY, 1, 1},
        {kTopRight, farX, farY, 1, 1},
        {kLeft, 0, bottomHeight, 1, verticalScale},
        {kRight, farX, bottomHeight, 1, verticalScale},
        {kBottom, leftWidth, 0, horizontalScale, 1},
        {kTop, leftWidth, farY, horizontalScale, 1},
        {kCentre, leftWidth, bottomHeight, horizontalScale, verticalScale},
    };
    for (const Placement& p : placements) {
        CCSprite* piece = m_pieces[p.tag];
        // With the anchor at the lower left corner the positions are plain grid corners and
        // scaling grows a piece up and to the right, into its own cell.
        piece->setAnchorPoint(CCPointZero);
        piece->setPosition(CCPoint(p.x, p.y));
        piece->setScaleX(p.scaleX);
        piece->setScaleY(p.scaleY);
    }
}

void CCScale9Sprite::visit() {
    // While no pieces exist the flag stays set, so the first visit after a build does the layout.
    if (m_positionsAreDirty && m_bSpritesGenerated) {
        updatePositions();
        m_positionsAreDirty = false;
    }
    CCNode::visit();
}

void CCScale9Sprite::setPreferredSize(const CCSize& size) {
    setContentSize(size);
    m_preferredSize = size;
}

void CCScale9Sprite::setCapInsets(const CCRect& capInsets) {
    if (!m_scale9Image) {
        m_capInsets = capInsets;
        return;
    }
    // The rebuild resets the content size to the image's, so the current one is saved here and put
    // back afterwards.
    const CCSize contentSize = m_obContentSize;
    updateWithBatchNode(m_scale9Image, m_spriteRect, m_bSpriteFrameRotated, capInsets);
    setContentSize(contentSize);
}

// Runs after every single inset change, with insets not yet set counted as 0. On an upright 60 x
// 30 image at (0, 0), left 10 gives the centre (10, 0, 50, 30), and right 10 after it gives (10,
// 0, 40, 30).
void CCScale9Sprite::updateCapInset() {
    if (m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0) {
        setCapInsets(CCRectZero);
        return;
    }
    const float x = m_spriteRect.origin.x, y = m_spriteRect.origin.y;
    const float w = m_spriteRect.size.width, h = m_spriteRect.size.height;
    // In a rotated image texture x starts at the bottom edge and texture y at the left edge, so
    // those two insets move the origin; top and right only reduce the size.
    const CCRect insets =
        m_bSpriteFrameRotated
            ? CCRect(x + m_insetBottom, y + m_insetLeft, w - m_insetRight - m_insetLeft,
                     h - m_insetTop - m_insetBottom)
            : CCRect(x + m_insetLeft, y + m_insetTop, w - m_insetLeft - m_insetRight,
                     h - m_insetTop - m_insetBottom);
    setCapInsets(insets);
}

void CCScale9Sprite::setInsetLeft(float inset) {
    m_insetLeft = inset;
    updateCapInset();
}

void CCScale9Sprite::setInsetTop(float inset) {
    m_insetTop = inset;
    updateCapInset();
}

void CCScale9Sprite::setInsetRight(float inset) {
    m_insetRight = inset;
    updateCapInset();
}

void CCScale9Sprite::setInsetBottom(float inset) {
    m_insetBottom = inset;
    updateCapInset();
}

void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) return;
    CCSpriteBatchNode* batch =
        CCSpriteBatchNode::createWithTexture(frame->getTexture(), kPieceCapacity);
    updateWithBatchNode(batch, frame->getRect(), frame->isRotated(), CCRectZero);
    // Assigned directly because the setters would each rebuild the pieces again.
    m_insetLeft = m_insetTop = m_insetRight = m_insetBottom = 0;
}

void CCScale9Sprite::setOpacity(uint8_t opacity) {
    // Stored even when there are no pieces; a later rebuild reads it from here.
    m_cOpacity = opacity;
    forEachRGBAPiece(m_scale9Image,
                     [opacity](CCRGBAProtocol* piece) { piece->setOpacity(opacity); });
}

void CCScale9Sprite::setColor(const ccColor3B& color) {
    m_tColor = color;
    forEachRGBAPiece(m_scale9Image, [&color](CCRGBAProtocol* piece) { piece->setColor(color); });
}

void CCScale9Sprite::setOpacityModifyRGB(bool value) {
    m_bIsOpacityModifyRGB = value;
    forEachRGBAPiece(m_scale9Image,
                     [value](CCRGBAProtocol* piece) { piece->setOpacityModifyRGB(value); });
}

bool CCScale9Sprite::isGrayScale() const {
    return m_scale9Image && m_scale9Image->isGrayScale();
}

// The grey state lives in the batch node alone, so without one this does nothing and isGrayScale
// reports false.
void CCScale9Sprite::setGrayScale(bool grayScale) {
    if (m_scale9Image) m_scale9Image->setGrayScale(grayScale);
}
