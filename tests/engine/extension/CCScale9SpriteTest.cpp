/*
 * Checks how CCScale9Sprite cuts an image into nine pieces and lays them out for a given size. The
 * fixture builds an image whose nine blocks have different colours, so a pixel read after
 * drawFrame tells which piece landed there. Some tests look at the cut itself through the insets
 * and the unscaled piece sizes, others at the scales, positions and pixels after a resize. The
 * rest follow what survives when an inset change or a new frame rebuilds the pieces.
 */
#include "engine/extension/CCScale9Sprite.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCSpriteFrame.h"
#include "tests/engine/extension/ControlTestSupport.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

// The order is the index that getPiece takes, from 0 to 8, so loops from kCentre to kBottomLeft
// cover all nine pieces.
enum { kCentre, kTop, kLeft, kRight, kBottom, kTopRight, kTopLeft, kBottomRight, kBottomLeft };

// The colours of the image's 3 x 3 blocks of 10 x 10 texels, top row first.
constexpr Rgba kTopLeftColour = {255, 0, 0, 255};
constexpr Rgba kTopColour = {0, 255, 0, 255};
constexpr Rgba kTopRightColour = {0, 0, 255, 255};
constexpr Rgba kLeftColour = {255, 255, 0, 255};
constexpr Rgba kCentreColour = {255, 255, 255, 255};
constexpr Rgba kRightColour = {0, 255, 255, 255};
constexpr Rgba kBottomLeftColour = {255, 0, 255, 255};
constexpr Rgba kBottomColour = {128, 0, 0, 255};
constexpr Rgba kBottomRightColour = {0, 128, 0, 255};

class Scale9Sprites : public SpriteTest {
protected:
    // A 30 x 30 image of nine coloured 10 x 10 blocks, as a frame of its own texture.
    static CCSpriteFrame* blocks() {
        // Rows run from the top, as the texels do: texel x 4, y 25 takes row 2, column 0, the
        // bottom left colour.
        const Rgba colours[3][3] = {{kTopLeftColour, kTopColour, kTopRightColour},
                                    {kLeftColour, kCentreColour, kRightColour},
                                    {kBottomLeftColour, kBottomColour, kBottomRightColour}};
        std::vector<Rgba> texels;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) texels.push_back(colours[y / 10][x / 10]);
        return CCSpriteFrame::create(texture(30, 30, texels), CCRect(0, 0, 30, 30));
    }
    // The block image, its lower left corner at (10, 10).
    CCScale9Sprite* placed() {
        // With the anchor at zero the position is the lower left corner, so a point of the sprite
        // appears in the window 10 further right and 10 higher.
        CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(blocks());
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(CCPoint(10, 10));
        scene->addChild(sprite);
        return sprite;
    }
    // The content size leaves out the scale, so it shows how the image was cut and not how far a
    // piece is stretched.
    static CCSize pieceSize(CCScale9Sprite* sprite, int piece) {
        return sprite->getPiece(piece)->getContentSize();
    }
    bool shows(int x, int y, const Rgba& colour) const { return gl.readPixel(x, y) == colour; }
};

TEST_F(Scale9Sprites, WithoutInsetsTheMiddleThirdStretches) {
    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(blocks());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_TRUE(SameColour(sprite->getColor(), ccColor3B{255, 255, 255}));
    EXPECT_TRUE(sprite->getImageSize().equals(CCSize(30, 30)));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(30, 30)));
    EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(30, 30)));
    EXPECT_TRUE(sprite->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    // The internal insets are the centre actually used, 30 / 3 = 10 on each axis, while
    // getCapInsets gives back what was asked for, here nothing.
    EXPECT_TRUE(sprite->getInternalCapInsets().equals(CCRect(10, 10, 10, 10)));
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRectZero));
    EXPECT_TRUE(pieceSize(sprite, kCentre).equals(CCSize(10, 10)));
    EXPECT_TRUE(pieceSize(sprite, kTopRight).equals(CCSize(10, 10)));
    // The nine pieces are children of the batch node, and that node is the sprite's single child.
    EXPECT_EQ(sprite->getBatchNode()->getChildrenCount(), 9u);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
}

TEST_F(Scale9Sprites, InsetsMoveTheCentreAndAllZeroBringTheMiddleThirdBack) {
    // The image lies at (30, 0) of a 60 x 30 texture.
    CCTexture2D* sheet = texture(60, 30, std::vector<Rgba>(60 * 30, kCentreColour));
    struct Case {
        const char* inset;
        // A pointer to the setter lets one loop body try all four sides.
        void (CCScale9Sprite::*set)(float);
        CCRect centre;
    };
    // The rects are in texture space and so include the frame's origin at x 30. A left inset of 5
    // moves x to 35 and leaves 30 - 5 = 25 of the width, while a right inset narrows the width and
    // leaves x alone. One inset that is not zero is enough to drop the thirds; the other sides
    // then count as 0.
    const Case cases[] = {
        {"left", &CCScale9Sprite::setInsetLeft, CCRect(35, 0, 25, 30)},
        {"top", &CCScale9Sprite::setInsetTop, CCRect(30, 5, 30, 25)},
        {"right", &CCScale9Sprite::setInsetRight, CCRect(30, 0, 25, 30)},
        {"bottom", &CCScale9Sprite::setInsetBottom, CCRect(30, 0, 30, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inset);
        CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(
            CCSpriteFrame::create(sheet, CCRect(30, 0, 30, 30)));
        // Set before the inset, so that the rebuild has a size to keep.
        sprite->setPreferredSize(CCSize(50, 40));
        (sprite->*c.set)(5);
        EXPECT_TRUE(sprite->getCapInsets().equals(c.centre));
        EXPECT_TRUE(sprite->getInternalCapInsets().equals(c.centre));
        EXPECT_TRUE(pieceSize(sprite, kCentre).equals(c.centre.size));
        EXPECT_TRUE(sprite->getContentSize().equals(CCSize(50, 40)));  // kept through the rebuild
        (sprite->*c.set)(0);
        // The middle third again, offset by the frame's origin: 30 + 10 = 40.
        EXPECT_TRUE(sprite->getInternalCapInsets().equals(CCRect(40, 10, 10, 10)));
    }
}

TEST_F(Scale9Sprites, ANewSpriteFrameResetsTheInsets) {
    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(blocks());
    sprite->setInsetLeft(5);
    sprite->setInsetBottom(3);
    // Kept for comparing addresses and not read through, since the piece may be gone after the
    // swap.
    CCSprite* oldCentre = sprite->getPiece(kCentre);
    sprite->setSpriteFrame(CCSpriteFrame::create(
        texture(6, 9, std::vector<Rgba>(54, kCentreColour)), CCRect(0, 0, 6, 9)));
    EXPECT_EQ(sprite->getInsetLeft(), 0);
    EXPECT_EQ(sprite->getInsetTop(), 0);
    EXPECT_EQ(sprite->getInsetRight(), 0);
    EXPECT_EQ(sprite->getInsetBottom(), 0);
    // The thirds of the new 6 x 9 image, with no trace of the insets 5 and 3.
    EXPECT_TRUE(sprite->getInternalCapInsets().equals(CCRect(2, 3, 2, 3)));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(6, 9)));
    EXPECT_NE(sprite->getPiece(kCentre), oldCentre);
}

TEST_F(Scale9Sprites, AStretchedImageKeepsItsCornersAndStretchesItsMiddle) {
    CCScale9Sprite* sprite = placed();
    // The corners take 10 on each side, which leaves the centre 40 x 20, so its 10 x 10 block is
    // stretched four times across and twice upwards.
    sprite->setPreferredSize(CCSize(60, 40));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(60, 40)));
    EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(60, 40)));
    EXPECT_EQ(drawFrame(), 1u);  // one batch

    // Columns 10..20, 20..60 and 60..70; rows 10..20, 20..40 and 40..50 from the bottom.
    struct Probe {
        int x, y;
        Rgba colour;
    };
    // Each region is read at its lower left and its upper right pixel, so a border that is off by
    // one pixel shows up.
    const Probe probes[] = {
        {10, 10, kBottomLeftColour}, {19, 19, kBottomLeftColour},  {20, 10, kBottomColour},
        {59, 19, kBottomColour},     {60, 10, kBottomRightColour}, {69, 19, kBottomRightColour},
        {10, 20, kLeftColour},       {19, 39, kLeftColour},        {20, 20, kCentreColour},
        {59, 39, kCentreColour},     {60, 20, kRightColour},       {69, 39, kRightColour},
        {10, 40, kTopLeftColour},    {19, 49, kTopLeftColour},     {20, 40, kTopColour},
        {59, 49, kTopColour},        {60, 40, kTopRightColour},    {69, 49, kTopRightColour},
    };
    for (const Probe& p : probes) EXPECT_EQ(gl.readPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    // The first column to the right of the sprite, and below it the first row above the sprite,
    // must stay clear.
    EXPECT_EQ(gl.readPixel(70, 30), kClear);
    EXPECT_EQ(gl.readPixel(40, 50), kClear);
}

TEST_F(Scale9Sprites, ASizeBelowTheCornersFlipsTheMiddleUnclamped) {
    CCScale9Sprite* sprite = placed();
    sprite->setContentSize(CCSize(15, 30));
    drawFrame();
    // The corners need 20 of the 15 points, so the centre gets -5 for its width of 10, a scale of
    // -0.5.
    EXPECT_FLOAT_EQ(sprite->getPiece(kCentre)->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(sprite->getPiece(kTop)->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(sprite->getPiece(kCentre)->getScaleY(), 1);
    // The right column follows the flipped centre: 10 - 5 = 5, left of where the centre begins.
    EXPECT_TRUE(sprite->getPiece(kRight)->getPosition().equals(CCPoint(5, 10)));
}

TEST_F(Scale9Sprites, ACentreOfNoWidthOrHeightStretchesNothingAndKeepsTheEdges) {
    CCScale9Sprite* sprite = placed();
    // Left and right use up the width, 15 + 15 = 30, and top and bottom the height, 10 + 20 = 30,
    // so the centre has no size left.
    sprite->setInsetLeft(15);
    sprite->setInsetRight(15);
    sprite->setInsetTop(10);
    sprite->setInsetBottom(20);
    ASSERT_TRUE(sprite->getInternalCapInsets().equals(CCRect(15, 10, 0, 0)));
    sprite->setContentSize(CCSize(60, 40));
    drawFrame();
    // Dividing the spare length by a centre of size zero would give infinity or NaN, so each piece
    // is checked for both scale and position.
    for (int piece = kCentre; piece <= kBottomLeft; ++piece) {
        SCOPED_TRACE(piece);
        const CCSprite* p = sprite->getPiece(piece);
        EXPECT_TRUE(std::isfinite(p->getScaleX()) && std::isfinite(p->getScaleY()));
        EXPECT_TRUE(std::isfinite(p->getPositionX()) && std::isfinite(p->getPositionY()));
    }
    // The right column reaches the right edge, the top row the top edge; nothing in between.
    // The rebuilds left the untouched sprite opaque.
    EXPECT_TRUE(sprite->getPiece(kTopRight)->getPosition().equals(CCPoint(45, 30)));
    EXPECT_EQ(gl.readPixel(10, 10), kBottomLeftColour);
    EXPECT_EQ(gl.readPixel(69, 49), kTopRightColour);
    // The left column ends at x 25 and the right one begins at x 55, so this pixel lies in the
    // gap.
    EXPECT_EQ(gl.readPixel(40, 30), kClear);
}

TEST_F(Scale9Sprites, ARebuildKeepsColourAndOpacityANewFrameDropsGreyScale) {
    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(blocks());
    sprite->setOpacity(128);
    sprite->setColor(ccColor3B{10, 20, 30});
    sprite->setGrayScale(true);
    // The inset change rebuilds the pieces, and the new ones must take over colour, opacity and
    // grey scale.
    sprite->setInsetLeft(3);
    for (int piece = kCentre; piece <= kBottomLeft; ++piece) {
        EXPECT_EQ(sprite->getPiece(piece)->getOpacity(), 128);
        EXPECT_TRUE(SameColour(sprite->getPiece(piece)->getColor(), ccColor3B{10, 20, 30}));
    }
    EXPECT_TRUE(sprite->isGrayScale());
    // A new frame also rebuilds them, but it resets grey scale while the opacity stays.
    sprite->setSpriteFrame(blocks());
    EXPECT_FALSE(sprite->isGrayScale());
    EXPECT_EQ(sprite->getPiece(kCentre)->getOpacity(), 128);
}

TEST_F(Scale9Sprites, AnEmptySpriteDrawsNothingUntilItGetsAFrame) {
    CCScale9Sprite* sprite = CCScale9Sprite::create();
    sprite->setOpacity(200);
    sprite->setGrayScale(true);
    // Without a frame there are no pieces to turn grey, so the request does not stick.
    EXPECT_FALSE(sprite->isGrayScale());
    scene->addChild(sprite);
    EXPECT_EQ(drawFrame(), 0u);
    // Asking for a sprite from a null frame gives null, unlike create, which gives an empty
    // sprite.
    EXPECT_EQ(CCScale9Sprite::createWithSpriteFrame(nullptr), nullptr);

    sprite->setSpriteFrame(blocks());
    sprite->setAnchorPoint(CCPointZero);
    EXPECT_EQ(drawFrame(), 1u);
    EXPECT_EQ(gl.readPixel(5, 5), kBottomLeftColour);
}

}  // namespace
