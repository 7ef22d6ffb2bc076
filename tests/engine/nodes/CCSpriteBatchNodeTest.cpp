/*
 * Checks that sprites under a batch node share one atlas and one draw call, and that the atlas
 * stays in step with the tree of sprites. Tests build small coloured tiles, add, reorder, hide or
 * remove them, draw a frame and then compare three views: the descendants' order, the quads in the
 * atlas and the pixels on the surface. The rule behind most of them is that each descendant's
 * atlas index equals its place in the descendants array.
 */
#include "engine/nodes/CCSpriteBatchNode.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureAtlas.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

// Tiles, batches and ways to read the atlas. Sprites and batches use the same texture, as a batch
// node can only draw sprites of its own texture.
class SpriteBatches : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // One texel per colour: red, green, blue, white.
        colours = texture(4, 1, {kRed, kGreen, kBlue, kWhite});
    }
    // A batched-to-be sprite of one texel of the colours, 10 x 10 points at the point.
    CCSprite* tile(int texel, const CCPoint& at, int tag = -1) {
        // The autorelease pool takes over the creation reference, so a test that uses a tile after
        // its removal from the parent has to retain it.
        auto* sprite = new CCSprite();
        sprite->initWithTexture(colours, CCRect(static_cast<float>(texel), 0, 1, 1));
        sprite->autorelease();
        sprite->setScale(10);
        sprite->setPosition(at);
        sprite->setTag(tag);
        return sprite;
    }
    // A sprite's child: the same tile at scale 1, so 10 x 10 points under a tile.
    CCSprite* childTile(int texel, const CCPoint& at, int tag = -1) {
        // Position and size are in the parent's units: under a tile at scale 10, one unit is 10
        // points.
        CCSprite* sprite = tile(texel, at, tag);
        sprite->setScale(1);
        return sprite;
    }
    CCSpriteBatchNode* batch(unsigned int capacity = 0) {
        CCSpriteBatchNode* made = CCSpriteBatchNode::createWithTexture(colours, capacity);
        scene->addChild(made);
        return made;
    }
    // Tags of the descendants in atlas order; each must sit at the index of its place.
    static std::vector<int> atlasOrder(CCSpriteBatchNode* node) {
        // Reads the descendants rather than the children, so nested sprites appear at their place
        // too.
        std::vector<int> tags;
        CCArray* descendants = node->getDescendants();
        for (unsigned int i = 0; i < descendants->count(); ++i) {
            auto* sprite = static_cast<CCSprite*>(descendants->objectAtIndex(i));
            EXPECT_EQ(sprite->getAtlasIndex(), i) << "tag " << sprite->getTag();
            tags.push_back(sprite->getTag());
        }
        return tags;
    }
    // Whether the quad at the index of the atlas covers no area.
    static bool collapsed(CCSpriteBatchNode* node, unsigned int index) {
        const ccV3F_C4B_T2F_Quad& quad = node->getTextureAtlas()->getQuads()[index];
        // Comparing two opposite corners is enough: when they coincide, the quad has neither width
        // nor height.
        return quad.tl.vertices.x == quad.br.vertices.x && quad.tl.vertices.y == quad.br.vertices.y;
    }

    CCTexture2D* colours = nullptr;
};

TEST_F(SpriteBatches, ManySpritesDrawInOneCall) {
    CCSpriteBatchNode* node = batch();
    // Tiles 10 points wide stand 11 apart, at 5, 16, 27 and so on; the fifth, at 49, is red again.
    for (int i = 0; i < 8; ++i)
        node->addChild(tile(i % 4, CCPoint(static_cast<float>(5 + 11 * i), 20)));
    EXPECT_EQ(drawFrame(), 1u);
    EXPECT_EQ(gl.readPixel(5, 20), kRed);
    EXPECT_EQ(gl.readPixel(16, 20), kGreen);
    EXPECT_EQ(gl.readPixel(27, 20), kBlue);
    EXPECT_EQ(gl.readPixel(38, 20), kWhite);
    EXPECT_EQ(gl.readPixel(49, 20), kRed);
    EXPECT_EQ(gl.readPixel(5, 40), kClear);

    // A moved sprite is recomputed at the next draw.
    static_cast<CCSprite*>(node->getChildren()->objectAtIndex(0))->setPosition(CCPoint(5, 40));
    EXPECT_EQ(drawFrame(), 1u);
    EXPECT_EQ(gl.readPixel(5, 40), kRed);
    EXPECT_EQ(gl.readPixel(5, 20), kClear);
}

TEST_F(SpriteBatches, TheAtlasStartsAtItsCapacityAndGrowsByAThird) {
    CCSpriteBatchNode* node = batch(0);
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), kDefaultSpriteBatchCapacity);
    for (unsigned int i = 0; i < 29; ++i) node->addChild(tile(0, CCPointZero));
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 29u);
    node->addChild(tile(0, CCPointZero));
    // The 30th sprite does not fit into 29, and the new capacity is (29 + 1) x 4 / 3 = 40.
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 40u);
    // These bring the total to 41, one too many for 40: (40 + 1) x 4 / 3 gives 54 with the
    // fraction dropped.
    for (unsigned int i = 0; i < 11; ++i) node->addChild(tile(0, CCPointZero));
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 54u);
    EXPECT_EQ(batch(7)->getTextureAtlas()->getCapacity(), 7u);
}

TEST_F(SpriteBatches, AtlasOrderFollowsZAndArrival) {
    CCSpriteBatchNode* node = batch();
    node->addChild(tile(0, CCPoint(20, 20), 1), 0);   // red, z 0
    node->addChild(tile(1, CCPoint(20, 20), 2), -1);  // green, z -1: drawn first
    node->addChild(tile(2, CCPoint(60, 20), 3), 0);   // blue, equal z: after red
    node->addChild(tile(3, CCPoint(60, 20), 4), 0);   // white, on top of blue
    drawFrame();
    EXPECT_EQ(atlasOrder(node), (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(gl.readPixel(20, 20), kRed);
    EXPECT_EQ(gl.readPixel(60, 20), kWhite);

    // Red goes from above green to below it, as -2 is less than green's -1, so the overlap at (20,
    // 20) changes colour.
    node->reorderChild(node->getChildByTag(1), -2);
    drawFrame();
    EXPECT_EQ(atlasOrder(node), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(gl.readPixel(20, 20), kGreen);
}

TEST_F(SpriteBatches, ABatchedSpriteSitsBetweenItsNegativeAndPositiveChildren) {
    CCSpriteBatchNode* node = batch();
    CCSprite* parent = tile(0, CCPoint(40, 30), 1);
    node->addChild(parent);
    // Half a unit in both directions is the centre of the parent, so all three tiles cover the
    // same spot. The positive child is added first, so that the expected order cannot come from
    // arrival alone.
    parent->addChild(childTile(1, CCPoint(0.5f, 0.5f), 3), 1);
    parent->addChild(childTile(2, CCPoint(0.5f, 0.5f), 2), -1);
    drawFrame();
    EXPECT_EQ(atlasOrder(node), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(gl.readPixel(40, 30), kGreen);  // the positive child on top
}

TEST_F(SpriteBatches, AnInvisibleSpriteCollapsesItsQuadAndItsDescendants) {
    CCSpriteBatchNode* node = batch();
    CCSprite* parent = tile(0, CCPoint(20, 20), 1);
    // The parent's lower left corner is at (15, 15), so 3 units right and half a unit up is (45,
    // 20). The grandchild counts from the child's corner at (40, 15) in the same way.
    CCSprite* child = childTile(1, CCPoint(3, 0.5f), 2);       // at (45, 20)
    CCSprite* grandchild = childTile(2, CCPoint(0.5f, 2), 3);  // at (45, 35)
    CCSprite* beside = tile(3, CCPoint(70, 20), 4);
    node->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    node->addChild(beside);
    drawFrame();
    EXPECT_EQ(atlasOrder(node), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(gl.readPixel(20, 20), kRed);
    EXPECT_EQ(gl.readPixel(45, 20), kGreen);
    EXPECT_EQ(gl.readPixel(45, 35), kBlue);

    parent->setVisible(false);
    drawFrame();
    // Hidden sprites keep their places in the atlas. Only their quads shrink to nothing, so no
    // other sprite's index has to change.
    for (unsigned int i : {0u, 1u, 2u}) EXPECT_TRUE(collapsed(node, i)) << i;
    EXPECT_FALSE(collapsed(node, 3));
    EXPECT_EQ(gl.readPixel(20, 20), kClear);
    EXPECT_EQ(gl.readPixel(45, 35), kClear);
    EXPECT_EQ(gl.readPixel(70, 20), kWhite);

    parent->setVisible(true);
    drawFrame();
    // Showing the parent alone must restore the whole family, although nobody touched the child or
    // the grandchild.
    for (unsigned int i : {0u, 1u, 2u}) EXPECT_FALSE(collapsed(node, i)) << i;
    EXPECT_EQ(gl.readPixel(20, 20), kRed);
}

TEST_F(SpriteBatches, RemovingAMiddleSpriteKeepsEveryIndexAtItsPlace) {
    CCSpriteBatchNode* node = batch();
    for (int tag = 1; tag <= 5; ++tag)
        node->addChild(tile(tag % 4, CCPoint(static_cast<float>(10 * tag), 20), tag));
    CCSprite* parent = static_cast<CCSprite*>(node->getChildByTag(2));
    // The child takes the place right after its parent and pushes the tiles 3, 4 and 5 one
    // further.
    parent->addChild(childTile(0, CCPoint(0.5f, 3), 6));
    drawFrame();
    EXPECT_EQ(atlasOrder(node), (std::vector<int>{1, 2, 6, 3, 4, 5}));

    // Its batch and index are read after the removal, which would otherwise drop the last
    // reference.
    parent->retain();
    node->removeChild(parent, true);
    // Parent and child leave together, so tiles 3 to 5 move down by two places. This is read
    // before the next draw, so the indices must be right at once.
    EXPECT_EQ(atlasOrder(node), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 4u);
    EXPECT_EQ(parent->getBatchNode(), nullptr);
    // With an index left over, a later change to this sprite could write into a quad that now
    // belongs to another.
    EXPECT_EQ(parent->getAtlasIndex(), CCSpriteIndexNotInitialized);
    parent->release();
    drawFrame();
    EXPECT_EQ(gl.readPixel(30, 20), kWhite);  // tag 3 drawn from its moved quad

    node->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(node->getDescendants()->count(), 0u);
    // An empty atlas costs no draw call at all.
    EXPECT_EQ(drawFrame(), 0u);
}

TEST_F(SpriteBatches, ASpriteThatOutlivesItsBatchNodeDrawsOnItsOwn) {
    CCSpriteBatchNode* node = batch();
    CCSprite* kept = tile(2, CCPoint(20, 20));
    kept->retain();
    node->addChild(kept);
    drawFrame();
    scene->removeChild(node, true);
    drawFrame();  // the batch node is gone with the frame's pool
    // The node must clear this pointer when it goes, or the next change to the sprite would reach
    // into a destroyed atlas.
    EXPECT_EQ(kept->getBatchNode(), nullptr);
    // A change that a batched sprite would pass on to its atlas. White leaves the texel's colour
    // as it is, so blue is still expected below.
    kept->setColor(ccc3(255, 255, 255));
    // Two points wide, so that it draws on its own: its texel sits in the middle.
    kept->setTextureRect(CCRect(2, 0, 1, 1), false, CCSize(2, 1));
    scene->addChild(kept);
    EXPECT_EQ(drawFrame(), 1u);
    EXPECT_EQ(gl.readPixel(20, 20), kBlue);
    kept->release();
}

TEST_F(SpriteBatches, GreyScaleAndBlendingApplyToTheWholeBatch) {
    CCSpriteBatchNode* node = batch();
    CCSprite* red = tile(0, CCPoint(20, 20));
    // Would turn red into green if the sprite were drawn with its own program.
    red->setColorShift({0, 1, 0, 0});  // the sprite's own program plays no part
    node->addChild(red);
    EXPECT_TRUE(node->getBlendFunc().src == GL_SRC_ALPHA);  // not premultiplied
    node->setGrayScale(true);
    EXPECT_TRUE(node->isGrayScale());
    drawFrame();
    // Pure red weighs 0.299 in the grey value, and 0.299 x 255 is about 76.
    EXPECT_TRUE(RgbaNear(gl.readPixel(20, 20), Rgba{76, 76, 76, 255}, 1)) << gl.readPixel(20, 20);

    node->setGrayScale(false);
    EXPECT_EQ(node->getShaderProgram(),
              CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // The flag has to be set before the call of setTexture, which chooses the program by it.
    colours->m_bAlphaAtlas = true;
    node->setTexture(colours);
    EXPECT_EQ(node->getShaderProgram(), CCShaderCache::sharedShaderCache()->programForKey(
                                            kCCShader_PositionTextureColorAlphaAtlas));

    // A batched sprite keeps the batch's texture and its blend function.
    const ccBlendFunc before = red->getBlendFunc();
    red->setTexture(texture(1, 1, {kWhite}));
    EXPECT_EQ(red->getTexture(), colours);
    EXPECT_EQ(red->getBlendFunc().src, before.src);
}

TEST_F(SpriteBatches, ABatchBeyondSixteenBitIndicesRefusesMoreSprites) {
    // 16-bit indices reach 65536 vertices, four to a quad, which is what limits the atlas. Asking
    // for the full capacity at once avoids growing step by step.
    CCSpriteBatchNode* node = batch(kCCTextureAtlasMaxQuads);
    for (unsigned int i = 0; i < kCCTextureAtlasMaxQuads; ++i) node->addChild(tile(0, CCPointZero));
    CCSprite* extra = tile(1, CCPoint(20, 20));
    node->addChild(extra);
    // The refusal happens before the sprite is attached, so it has neither parent nor batch node.
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(extra->getBatchNode(), nullptr);
    EXPECT_EQ(node->getChildrenCount(), kCCTextureAtlasMaxQuads);

    // A sprite whose children would not all fit is refused whole.
    CCArray* children = node->getChildren();
    // Frees exactly one place, while the family below needs two.
    node->removeChild(static_cast<CCNode*>(children->objectAtIndex(children->count() - 1)), true);
    CCSprite* family = tile(1, CCPoint(20, 20));
    family->addChild(childTile(2, CCPointZero));
    node->addChild(family);
    EXPECT_EQ(family->getParent(), nullptr);
    // Not even the parent, which would have fitted alone, may have been added.
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), kCCTextureAtlasMaxQuads - 1);
    // The full batch must still draw as before after both refusals.
    EXPECT_EQ(drawFrame(), 1u);
}

}  // namespace
