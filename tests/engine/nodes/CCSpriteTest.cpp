/*
 * Checks sprites through what can be observed of them: draw counts, pixels, vertex data, blend
 * factors and the chosen shader program. Tests that look at pixels add sprites to the fixture's
 * running scene and draw a frame before reading, since a read shows what the last frame left. The
 * 2 x 2 texture with a different colour in each corner turns flips, rotations and trims into
 * swapped colours that can be compared exactly. A frame also drains the autorelease pool, so an
 * object needed after one must be held by the scene or retained.
 */
#include "engine/nodes/CCSprite.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCAnimation.h"
#include "engine/render/CCAnimationCache.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

// The tests compare the returned pointer with the sprite's own program, so they check which cached
// program was picked, not merely one that behaves alike.
CCGLProgram* program(const char* name) {
    return CCShaderCache::sharedShaderCache()->programForKey(name);
}

bool sameBlend(ccBlendFunc a, ccBlendFunc b) {
    return a.src == b.src && a.dst == b.dst;
}

// The member order matters, because the expected values are brace lists. It is the order in which
// the test texture lists its texels: red, green, blue, white for an unflipped, unrotated sprite.
struct Quadrants {
    Rgba topLeft, topRight, bottomLeft, bottomRight;
};

class Sprites : public SpriteTest {
protected:
    // Places the sprite over x 10..30, y 10..30 of the surface (2 x 2 points scaled by 10).
    CCSprite* shown(CCSprite* sprite) {
        // The default anchor is the centre, so 2 points times 10 reach 10 to either side of 20.
        // Each texel of a full 2 x 2 sprite becomes a 10 x 10 pixel block.
        sprite->setScale(10);
        sprite->setPosition(CCPoint(20, 20));
        scene->addChild(sprite);
        return sprite;
    }
    // Draws first, then samples the middle of each 10 x 10 block, 5 pixels from its edges, so
    // rounding at a border cannot change the result. Rows count from the bottom, which is why y 25
    // belongs to the top pair.
    Quadrants quadrantsDrawn() {
        drawFrame();
        return {gl.readPixel(15, 25), gl.readPixel(25, 25), gl.readPixel(15, 15),
                gl.readPixel(25, 15)};
    }
};

// The label goes into every message, since callers run this in loops or several times and the line
// number alone would not tell which case failed.
void expectQuadrants(const Quadrants& drawn, const Quadrants& expected, const char* what) {
    EXPECT_EQ(drawn.topLeft, expected.topLeft) << what;
    EXPECT_EQ(drawn.topRight, expected.topRight) << what;
    EXPECT_EQ(drawn.bottomLeft, expected.bottomLeft) << what;
    EXPECT_EQ(drawn.bottomRight, expected.bottomRight) << what;
}

TEST_F(Sprites, OnlyASpriteWithTextureAndNotOneByOnePointDraws) {
    struct Case {
        CCSize size;
        unsigned int draws;
    };
    // Only a size of 1 in both directions is skipped. The 1 x 2 and 2 x 1 cases show that one
    // short side is not enough.
    const Case cases[] = {{CCSize(1, 1), 0}, {CCSize(1, 2), 1}, {CCSize(2, 1), 1}};
    for (const Case& c : cases) {
        CCSprite* sprite = CCSprite::create();
        ASSERT_TRUE(
            sprite->initWithTexture(quadrants(), CCRect(0, 0, c.size.width, c.size.height)));
        scene->addChild(sprite);
        EXPECT_EQ(drawFrame(), c.draws) << c.size.width << " x " << c.size.height;
        // Without this removal the next case would count this sprite's draw call as well as its
        // own.
        scene->removeChild(sprite, true);
    }

    CCSprite* bare = CCSprite::create();
    // The rectangle is well over 1 x 1, so the missing texture is the only reason left for the
    // absent draw call.
    bare->setTextureRect(CCRect(0, 0, 10, 10));
    scene->addChild(bare);
    EXPECT_EQ(drawFrame(), 0u);
    EXPECT_TRUE(sameBlend(bare->getBlendFunc(), {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
}

TEST_F(Sprites, ASpriteWhollyOffTheSurfaceMakesNoDrawCallAndOneOverItsEdgeDrawsItsPart) {
    // A 20 x 20 red sprite centred at the point.
    struct Case {
        CCPoint centre;
        unsigned int draws;
    };
    // The half size is 10, so a centre at -11 spans x -21..-1 and misses the surface, while -9
    // spans -19..1 and keeps one column. The far edges mirror this: kWidth + 11 starts at kWidth +
    // 1, and kWidth + 9 starts at kWidth - 1.
    const Case cases[] = {
        {CCPoint(-11, 30), 0},
        {CCPoint(kWidth + 11, 30), 0},
        {CCPoint(40, -11), 0},
        {CCPoint(40, kHeight + 11), 0},
        {CCPoint(-11, kHeight + 11), 0},  // beyond two edges
        {CCPoint(-9, 30), 1},             // its right column reaches x 0..1
        {CCPoint(kWidth + 9, kHeight + 9), 1},
    };
    // Each call makes a new texture and sprite and leaves the sprite in the scene, so a caller
    // that counts draws has to remove it again.
    auto redSquareAt = [&](CCPoint centre) {
        CCSprite* sprite = CCSprite::create();
        sprite->initWithTexture(texture(2, 2, std::vector<Rgba>(4, kRed)));
        sprite->setScale(10);
        sprite->setPosition(centre);
        scene->addChild(sprite);
        return sprite;
    };
    for (const Case& c : cases) {
        CCSprite* sprite = redSquareAt(c.centre);
        EXPECT_EQ(drawFrame(), c.draws) << c.centre.x << ", " << c.centre.y;
        scene->removeChild(sprite, true);
    }
    // The part over the edge is drawn, and only it.
    redSquareAt(CCPoint(-9, 30));
    drawFrame();
    // With the centre at -9 the sprite ends at x 1, so pixel column 0 is covered and column 2 lies
    // beyond it.
    EXPECT_EQ(gl.readPixel(0, 30), kRed);
    EXPECT_EQ(gl.readPixel(2, 30), kClear);
}

// Sprites share the place they draw their corners from; a batch (from its buffer) or a colour
// layer drawn between two of them points the attributes elsewhere, and the next sprite must
// point them back, frame after frame.
TEST_F(Sprites, SpritesBetweenBatchesAndColourLayersDrawTheirOwnCorners) {
    // Makes a 10 x 10 square centred at (x, 20), so x 8 covers 3..13. The parent decides the
    // drawing path: the scene draws the square as a sprite of its own, the batch draws it from its
    // buffer.
    auto square = [&](CCNode* parent, Rgba colour, float x) {
        CCSprite* sprite = CCSprite::create();
        sprite->initWithTexture(texture(2, 2, std::vector<Rgba>(4, colour)));
        sprite->setScale(5);
        sprite->setPosition(CCPoint(x, 20));
        parent->addChild(sprite);
    };
    // The order of these additions is the drawing order, and the test depends on it: a plain
    // sprite comes directly after the batch and another directly after the layer, where the
    // attributes were last pointed elsewhere.
    square(scene, kRed, 8);
    CCSpriteBatchNode* batch =
        CCSpriteBatchNode::createWithTexture(texture(2, 2, std::vector<Rgba>(4, kGreen)), 4);
    scene->addChild(batch);
    square(batch, kGreen, 26);
    square(scene, kBlue, 44);
    CCLayerColor* layer = CCLayerColor::createWithColor({255, 255, 255, 255});
    layer->setContentSize(CCSize(10, 10));
    // The layer is placed by its corner, unlike the sprites, so it covers x 56..66 and its middle
    // is sampled at 61.
    layer->setPosition(CCPoint(56, 15));
    scene->addChild(layer);
    square(scene, kRed, 80);
    for (int frame = 0; frame < 2; ++frame) {
        // Three single sprites, the batch with its one child and the layer make five draw calls.
        // The second round starts from the GL state the first one left behind.
        EXPECT_EQ(drawFrame(), 5u) << "frame " << frame;
        const Rgba expected[] = {kRed, kGreen, kBlue, kWhite, kRed};
        const int columns[] = {8, 26, 44, 61, 80};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(gl.readPixel(columns[i], 20), expected[i])
                << "frame " << frame << ", square " << i;
        // These columns lie between and after the squares, which cover 3..13, 21..31, 39..49,
        // 56..66 and 75..85. A square drawn with another's corners would leave its own column
        // empty or colour one of these.
        for (int gap : {17, 35, 52, 70, 90})
            EXPECT_EQ(gl.readPixel(gap, 20), kClear) << "frame " << frame << ", x " << gap;
    }
}

TEST_F(Sprites, OpacityModifiesTheVertexColoursWhenAsked) {
    CCSprite* sprite = CCSprite::create();
    ASSERT_TRUE(sprite->isOpacityModifyRGB());  // no texture: the init's setting stays
    sprite->setOpacity(128);
    sprite->setColor(ccc3(200, 100, 50));
    // Each channel is multiplied by 128 / 255 and cut to a whole number: 200 gives 100.4 and so
    // 100, 100 gives 50, 50 gives 25. Two opposite corners stand for the quad.
    for (const ccV3F_C4B_T2F* vertex : {&sprite->getQuad().tl, &sprite->getQuad().br}) {
        EXPECT_EQ(vertex->colors.r, 100);
        EXPECT_EQ(vertex->colors.g, 50);
        EXPECT_EQ(vertex->colors.b, 25);
        EXPECT_EQ(vertex->colors.a, 128);
    }
    // The getter returns the colour as it was set, not the multiplied one in the vertices, so
    // repeated opacity changes need not lose precision.
    EXPECT_EQ(sprite->getColor().r, 200);
    EXPECT_EQ(sprite->getColor().b, 50);

    // The colour is set again after the switch, and the vertices are read only then. They now hold
    // the plain colour, with the opacity in alpha alone.
    sprite->setOpacityModifyRGB(false);
    sprite->setColor(ccc3(200, 100, 50));
    const ccColor4B colour = sprite->getQuad().bl.colors;
    EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b, colour.a}),
              (std::vector<int>{200, 100, 50, 128}));
    EXPECT_EQ(sprite->getColor().g, 100);
}

TEST_F(Sprites, TheTexturesAlphaChoosesTheBlendFunction) {
    CCSprite* plain = CCSprite::create();
    // Starting from additive blending shows that a texture without premultiplied alpha replaces
    // only the source factor: GL_ONE becomes GL_SRC_ALPHA and the destination stays GL_ONE.
    plain->setBlendFunc({GL_ONE, GL_ONE});
    plain->setTexture(quadrants());
    EXPECT_TRUE(sameBlend(plain->getBlendFunc(), {GL_SRC_ALPHA, GL_ONE}));
    EXPECT_FALSE(plain->isOpacityModifyRGB());

    // An image loaded from a file is marked as premultiplied, unlike the textures the fixture
    // builds from raw bytes, so this route reaches the other choice. The 16 bytes are four opaque
    // white texels.
    const std::string png = sandbox.bundle().file("dot.png");
    ASSERT_TRUE(RgbaImage(2, 2, std::vector<uint8_t>(16, 255)).writePng(png));
    CCSprite* premultiplied = CCSprite::create(png.c_str());
    ASSERT_NE(premultiplied, nullptr);
    ASSERT_TRUE(premultiplied->getTexture()->hasPremultipliedAlpha());
    EXPECT_TRUE(sameBlend(premultiplied->getBlendFunc(), {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_TRUE(premultiplied->isOpacityModifyRGB());
    EXPECT_EQ(CCSprite::create(sandbox.bundle().file("missing.png").c_str()), nullptr);

    // Half-transparent red over black, as (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) blends it.
    CCSprite* veil = CCSprite::create();
    veil->initWithTexture(texture(2, 2, std::vector<Rgba>(4, Rgba{255, 0, 0, 128})));
    shown(veil);
    drawFrame();
    Rgba blended = gl.readPixel(20, 20);
    // Alpha is blended with the same factors as the colour and is not what is tested here, so it
    // is set to a fixed value. Red comes to 255 * 128 / 255 = 128, with 1 allowed for rounding.
    blended.a = 255;
    EXPECT_TRUE(RgbaNear(blended, Rgba{128, 0, 0, 255}, 1)) << blended;
}

TEST_F(Sprites, GreyScaleColourShiftAndAlphaAtlasChooseTheProgram) {
    CCTexture2D* atlasTexture = quadrants();
    // The flag is set before the sprite receives the texture, because the sprite picks its program
    // when the texture is set.
    atlasTexture->m_bAlphaAtlas = true;
    CCSprite* sprite = CCSprite::create();
    sprite->setTexture(atlasTexture);
    EXPECT_EQ(sprite->getShaderProgram(), program(kCCShader_PositionTextureColorAlphaAtlas));
    sprite->setGrayScale(true);
    EXPECT_EQ(sprite->getShaderProgram(),
              program(kCCShader_PositionTextureColorGrayScaleAlphaAtlas));
    EXPECT_TRUE(sprite->isGrayScale());

    // A program chosen over a plain texture, and a copy made before any alpha-atlas texture
    // came, still turn to the twin when one comes.
    CCSprite* grey = CCSprite::create();
    grey->initWithTexture(texture(2, 2, std::vector<Rgba>(4, kRed)));
    grey->setGrayScale(true);
    EXPECT_EQ(grey->getShaderProgram(), program(kCCShader_PositionTextureColorGrayScale));
    CCSprite* greyCopy = static_cast<CCSprite*>(grey->copyTree());
    ASSERT_NE(greyCopy, nullptr);
    // Original and copy go through the same steps, so the copy must have taken over the grey
    // setting itself and not just the program that was current when it was made.
    for (CCSprite* s : {grey, greyCopy}) {
        s->setTexture(atlasTexture);
        EXPECT_EQ(s->getShaderProgram(),
                  program(kCCShader_PositionTextureColorGrayScaleAlphaAtlas));
        EXPECT_TRUE(s->isGrayScale());
    }
    // The choice also works backwards: a texture without the flag returns the sprite to the
    // ordinary grey program.
    grey->setTexture(quadrants());
    EXPECT_EQ(grey->getShaderProgram(), program(kCCShader_PositionTextureColorGrayScale));

    CCSprite* red = CCSprite::create();
    red->initWithTexture(texture(2, 2, std::vector<Rgba>(4, kRed)));
    shown(red);
    // The shift is added to the texel: red 255 stays, and green rises from 0 by 0.5 * 255 to about
    // 128. The location must not be -1, or the value could not reach the program.
    red->setColorShift({0, 0.5f, 0, 0});
    EXPECT_EQ(red->getShaderProgram(), program(kCCShader_PositionTextureColorShift));
    EXPECT_NE(red->getColorShiftLocation(), -1);
    drawFrame();
    EXPECT_TRUE(RgbaNear(gl.readPixel(20, 20), Rgba{255, 128, 0, 255}, 1)) << gl.readPixel(20, 20);

    // Equal channels in the pixel below show that grey is applied and that the stored green shift
    // no longer contributes.
    red->setGrayScale(true);  // drops the shift from drawing, keeps its value
    EXPECT_EQ(red->getColorShiftLocation(), -1);
    EXPECT_EQ(red->getColorShift().g, 0.5f);
    drawFrame();
    EXPECT_TRUE(RgbaNear(gl.readPixel(20, 20), Rgba{76, 76, 76, 255}, 1)) << gl.readPixel(20, 20);

    // A zero shift does more than remove the shift: it also ends grey scale, so callers who want
    // grey must set it afterwards.
    red->setColorShift({0, 0, 0, 0});  // a zero shift makes it plain
    EXPECT_FALSE(red->isGrayScale());
    EXPECT_EQ(red->getShaderProgram(), program(kCCShader_PositionTextureColor));
    drawFrame();
    EXPECT_EQ(gl.readPixel(20, 20), kRed);
}

TEST_F(Sprites, TrimmedFramesSitByTheirOffsetAndFlipsMirrorIt) {
    CCSprite* sprite = CCSprite::create();
    sprite->setDisplayFrame(CCSpriteFrame::createWithTexture(
        quadrants(), CCRect(0, 0, 30, 20), false, CCPoint(3, -2), CCSize(40, 40)));
    // The offset is the margin left by trimming, halved, plus the frame's own offset: x is (40 -
    // 30) / 2 + 3 = 8 and y is (40 - 20) / 2 - 2 = 8. A flip in x negates only the frame's x
    // offset, giving 5 - 3 = 2. Nothing is drawn here, so the rectangle may exceed the 2 x 2
    // texture.
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(8, 8)));
    sprite->setFlipX(true);
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(2, 8)));

    // The green texel trimmed out of the top right of a 2 x 2 image.
    CCSprite* green = CCSprite::createWithSpriteFrame(CCSpriteFrame::createWithTexture(
        quadrants(), CCRect(1, 0, 1, 1), false, CCPoint(0.5f, 0.5f), CCSize(2, 2)));
    // The offset is (2 - 1) / 2 + 0.5 = 1 in both directions, the top right quarter; flipped in x
    // it is 0.5 - 0.5 = 0, the top left. The rectangle is 1 x 1 but the untrimmed size is 2 x 2,
    // and such a sprite does draw.
    shown(green);
    expectQuadrants(quadrantsDrawn(), {kClear, kGreen, kClear, kClear}, "unflipped");
    green->setFlipX(true);
    expectQuadrants(quadrantsDrawn(), {kGreen, kClear, kClear, kClear}, "flipped x");
}

TEST_F(Sprites, RotatedFramesAndFlipsDrawTheirTexelsWhereTheyBelong) {
    struct Case {
        bool rotated, flipX, flipY;
        Quadrants expected;
        const char* what;
    };
    // Flips apply to the upright image, not to the stored texels. Rotated, the image reads green,
    // white over red, blue; flipping that in x swaps within each row and gives white, green over
    // blue, red.
    const Case cases[] = {
        {false, false, false, {kRed, kGreen, kBlue, kWhite}, "plain"},
        {false, true, false, {kGreen, kRed, kWhite, kBlue}, "flipped x"},
        {false, false, true, {kBlue, kWhite, kRed, kGreen}, "flipped y"},
        // Stored turned by 90 degrees: the texture's left column is the image's bottom row.
        {true, false, false, {kGreen, kWhite, kRed, kBlue}, "rotated"},
        {true, true, false, {kWhite, kGreen, kBlue, kRed}, "rotated, flipped x"},
        {true, false, true, {kRed, kBlue, kGreen, kWhite}, "rotated, flipped y"},
    };
    for (const Case& c : cases) {
        CCSprite* sprite = CCSprite::createWithSpriteFrame(CCSpriteFrame::createWithTexture(
            quadrants(), CCRect(0, 0, 2, 2), c.rotated, CCPointZero, CCSize(2, 2)));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        shown(sprite);
        expectQuadrants(quadrantsDrawn(), c.expected, c.what);
        // All cases use the same place on the surface, so a sprite left behind would show through
        // wherever the next one failed to draw.
        scene->removeChild(sprite, true);
    }
}

TEST_F(Sprites, FlippingARotatedFrameSwapsTheOtherTextureAxis) {
    CCSprite* sprite = CCSprite::createWithSpriteFrame(CCSpriteFrame::createWithTexture(
        quadrants(), CCRect(0, 0, 2, 2), true, CCPointZero, CCSize(2, 2)));
    // This is a copy by value, so it keeps the unflipped coordinates while the flips below rewrite
    // the sprite's own quad.
    const ccV3F_C4B_T2F_Quad before = sprite->getQuad();
    sprite->setFlipX(true);
    EXPECT_EQ(sprite->getQuad().bl.texCoords.u, before.bl.texCoords.u);
    // The rectangle covers the whole texture, so coordinates run from 0 to 1. The bottom left
    // corner starts at (0, 0), the red texel; a flip in x moves it to (0, 1), blue, and a flip in
    // y to (1, 0), green.
    EXPECT_EQ(sprite->getQuad().bl.texCoords.v, before.tl.texCoords.v + 1.0f);  // top <-> bottom
    // The first flip is undone so that the second is measured alone against the saved quad.
    sprite->setFlipX(false);
    sprite->setFlipY(true);
    EXPECT_EQ(sprite->getQuad().bl.texCoords.u, 1.0f);  // left <-> right
    EXPECT_EQ(sprite->getQuad().bl.texCoords.v, before.bl.texCoords.v);
}

TEST_F(Sprites, FramesRoundTripAndUnknownNamesGiveNoSprite) {
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(quadrants(), CCRect(1, 0, 1, 2), false,
                                                            CCPoint(0.5f, 0), CCSize(2, 2));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    // The sprite gives back a frame that describes what it shows. Its rectangle, offset and
    // untrimmed size must all survive, or a trimmed frame put back on a sprite would move.
    CCSpriteFrame* back = sprite->displayFrame();
    EXPECT_TRUE(back->getRectInPixels().equals(CCRect(1, 0, 1, 2)));
    EXPECT_TRUE(back->getOffsetInPixels().equals(CCPoint(0.5f, 0)));
    EXPECT_TRUE(back->getOriginalSizeInPixels().equals(CCSize(2, 2)));
    EXPECT_TRUE(sprite->isFrameDisplayed(back));

    EXPECT_EQ(CCSprite::createWithSpriteFrameName("no_such_frame"), nullptr);
    EXPECT_EQ(CCSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_FALSE(CCSprite::create()->initWithTexture(nullptr));

    // Animation frames by name and index; unknown ones are ignored.
    CCSpriteFrame* other = CCSpriteFrame::createWithTexture(quadrants(), CCRect(0, 1, 1, 1), false,
                                                            CCPointZero, CCSize(1, 1));
    CCArray* animationFrames = CCArray::create();
    for (CCSpriteFrame* shown : {frame, other}) {
        auto* animationFrame = new CCAnimationFrame();
        animationFrame->initWithSpriteFrame(shown, 1, nullptr);
        animationFrames->addObject(animationFrame);
        // The array holds its own reference, so this gives up the one from new and leaves the
        // array as owner.
        animationFrame->release();
    }
    CCAnimationCache::sharedAnimationCache()->addAnimation(
        CCAnimation::create(animationFrames, 0.1f, 1), "walk");
    // Indexes start at 0, so 1 is the second frame. Index 2 is one past the end and "run" is not
    // in the cache; both calls leave the displayed frame as it was.
    sprite->setDisplayFrameWithAnimationName("walk", 1);
    EXPECT_TRUE(sprite->isFrameDisplayed(other));
    sprite->setDisplayFrameWithAnimationName("walk", 2);
    sprite->setDisplayFrameWithAnimationName("run", 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(other));
}

}  // namespace

TEST_F(Sprites, ACopiedTreeDrawsAsItsOriginalAndOnlyPlainNodesAndSpritesCopy) {
    // A node holding a flipped, tinted, turned sprite with a child sprite of its own.
    CCNode* original = CCNode::create();
    original->setPosition(CCPoint(30, 20));
    original->setTag(7);
    CCSprite* body = CCSprite::create();
    body->initWithTexture(quadrants());
    body->setScale(10);
    body->setFlipX(true);
    body->setRotation(90);
    body->setColor(ccc3(255, 128, 255));
    body->setOpacity(200);
    CCSprite* mark = CCSprite::create();
    mark->initWithTexture(texture(2, 2, std::vector<Rgba>(4, kRed)));
    // The mark is 2 * 0.25 = 0.5 points wide inside the body, which is 5 pixels after the body's
    // scale of 10. It sits off centre, so a lost flip, turn or child position can change the
    // picture.
    mark->setPosition(CCPoint(0.5f, 0.5f));
    mark->setScale(0.25f);
    body->addChild(mark, 3, 5);
    original->addChild(body, -1, 2);

    CCNode* copy = original->copyTree();
    ASSERT_NE(copy, nullptr);
    copy->retain();  // over the frame that drains the pool
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    auto* bodyCopy = static_cast<CCSprite*>(copy->getChildren()->objectAtIndex(0));
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(bodyCopy->getZOrder(), -1);
    EXPECT_EQ(bodyCopy->getTag(), 2);
    // The copy shares the texture object with its original instead of duplicating it.
    EXPECT_EQ(bodyCopy->getTexture(), body->getTexture());
    EXPECT_EQ(copy->getParent(), nullptr);

    scene->addChild(original);
    drawFrame();
    std::vector<Rgba> drawn;
    // Samples 10 x 10 points, 4 pixels apart, over the 20 x 20 body at (30, 20) and a margin
    // around it. The step is smaller than the 5 pixel mark, so the mark cannot fall between
    // samples.
    for (int y = 2; y < 40; y += 4)
        for (int x = 12; x < 50; x += 4) drawn.push_back(gl.readPixel(x, y));
    // The original leaves before the copy is added, so the second picture can come only from the
    // copy.
    scene->removeChild(original, true);
    scene->addChild(copy);
    // The scene holds the copy from here on, so the reference taken before the first frame can go.
    copy->release();
    drawFrame();
    std::vector<Rgba> copied;
    for (int y = 2; y < 40; y += 4)
        for (int x = 12; x < 50; x += 4) copied.push_back(gl.readPixel(x, y));
    EXPECT_EQ(copied, drawn);

    // A class of its own, a sprite in a batch or a tree holding either does not copy.
    CCScene* derived = CCScene::create();
    EXPECT_EQ(derived->copyTree(), nullptr);
    CCNode* holder = CCNode::create();
    holder->addChild(derived);
    // One child that cannot be copied makes the whole copy fail, so the caller gets null and not a
    // tree with a gap.
    EXPECT_EQ(holder->copyTree(), nullptr);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(quadrants(), 1);
    CCSprite* batched = CCSprite::create();
    batched->initWithTexture(quadrants());
    batch->addChild(batched);
    EXPECT_EQ(batched->copyTree(), nullptr);
}
