#include "engine/render/CCTextureAtlas.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/render/CCDrawCounter.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/ccGLStateCache.h"
#include "tests/engine/render/GLRenderTest.h"

namespace {

// Texels of the test texture: red on the left, green on the right.
constexpr float kRedU = 0.25f;
constexpr float kGreenU = 0.75f;
constexpr Rgba kTextureAtlasRed = {255, 0, 0, 255};
constexpr Rgba kTextureAtlasGreen = {0, 255, 0, 255};
constexpr Rgba kTextureAtlasBlack = {0, 0, 0, 255};

// Quad i covers the i-th of four vertical strips of the surface (clip space) and shows the
// texel at u in every corner, tinted by the tag in its red channel so quads can be told apart.
ccV3F_C4B_T2F_Quad strip(unsigned int i, float u, uint8_t tag = 255) {
    const float x1 = -1.0f + 0.5f * static_cast<float>(i);
    const float x2 = x1 + 0.5f;
    const ccColor4B colour = {255, 255, 255, tag};
    ccV3F_C4B_T2F_Quad quad;
    quad.tl = {{x1, 1, 0}, colour, {u, 0.5f}};
    quad.bl = {{x1, -1, 0}, colour, {u, 0.5f}};
    quad.tr = {{x2, 1, 0}, colour, {u, 0.5f}};
    quad.br = {{x2, -1, 0}, colour, {u, 0.5f}};
    return quad;
}

// The tag of a quad written by strip().
uint8_t tagOf(const ccV3F_C4B_T2F_Quad& quad) {
    return quad.tl.colors.a;
}

class TextureAtlas : public GLRenderTest {
protected:
    void SetUp() override {
        GLRenderTest::SetUp();
        const std::vector<uint8_t> texels = {255, 0, 0, 255, 0, 255, 0, 255};
        texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 2, 1,
                                          CCSize(2, 1)));
    }
    void TearDown() override {
        texture->release();
        CCPoolManager::purgePoolManager();
        GLRenderTest::TearDown();
    }

    // An atlas of the given capacity holding quads tagged 1, 2, ... in order.
    CCTextureAtlas* filled(unsigned int capacity, unsigned int total) {
        CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, capacity);
        for (unsigned int i = 0; i < total; ++i)
            atlas->updateQuad(strip(i, kRedU, static_cast<uint8_t>(i + 1)), i);
        return atlas;
    }
    static std::vector<int> tags(CCTextureAtlas* atlas, unsigned int count) {
        std::vector<int> out;
        const ccV3F_C4B_T2F_Quad* quads = atlas->getQuads();
        for (unsigned int i = 0; i < count; ++i) out.push_back(tagOf(quads[i]));
        return out;
    }

    // Clears the surface and draws count quads from start with the textured program.
    void draw(CCTextureAtlas* atlas, unsigned int count, unsigned int start) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        CCGLProgram* program =
            CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
        program->use();
        program->setUniformForModelViewProjectionMatrix();
        ccGLEnable(0);
        atlas->drawNumberOfQuads(count, start);
    }
    // The colour drawn in the middle of strip i, alpha ignored.
    Rgba stripColour(unsigned int i) const {
        Rgba pixel = m_context.readPixel(static_cast<int>(i) * 16 + 8, 32);
        pixel.a = 255;
        return pixel;
    }

    CCTexture2D* texture = nullptr;
};

TEST_F(TextureAtlas, EditsMoveQuadsAndKeepTheTotal) {
    CCTextureAtlas* inserted = filled(10, 3);
    inserted->insertQuad(strip(0, kRedU, 9), 0);
    EXPECT_EQ(inserted->getTotalQuads(), 4u);
    EXPECT_EQ(tags(inserted, 4), (std::vector<int>{9, 1, 2, 3}));

    inserted->removeQuadAtIndex(1);
    EXPECT_EQ(tags(inserted, 3), (std::vector<int>{9, 2, 3}));
    inserted->removeQuadAtIndex(2);  // the last: nothing moves
    EXPECT_EQ(inserted->getTotalQuads(), 2u);
    EXPECT_EQ(tags(inserted, 2), (std::vector<int>{9, 2}));

    CCTextureAtlas* updated = filled(10, 2);
    updated->updateQuad(strip(5, kRedU, 7), 5);
    EXPECT_EQ(updated->getTotalQuads(), 6u);
    EXPECT_EQ(tags(updated, 6), (std::vector<int>{1, 2, 0, 0, 0, 7}));  // 2..4 stay zero

    CCTextureAtlas* shrunk = filled(10, 8);
    EXPECT_TRUE(shrunk->resizeCapacity(4));
    EXPECT_EQ(shrunk->getCapacity(), 4u);
    EXPECT_EQ(shrunk->getTotalQuads(), 4u);
    EXPECT_EQ(tags(shrunk, 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(shrunk->resizeCapacity(6));  // grown part zeroed
    EXPECT_EQ(tags(shrunk, 6), (std::vector<int>{1, 2, 3, 4, 0, 0}));
}

TEST_F(TextureAtlas, IndicesOutsideTheAtlasAreRefused) {
    CCTextureAtlas* atlas = filled(4, 3);
    atlas->updateQuad(strip(0, kRedU, 9), 4);  // at the capacity
    atlas->insertQuad(strip(0, kRedU, 9), 5);  // beyond the total
    atlas->removeQuadAtIndex(3);               // beyond the total
    atlas->removeQuadAtIndex(0xFFFFFFFFu);
    EXPECT_EQ(atlas->getTotalQuads(), 3u);
    EXPECT_EQ(tags(atlas, 4), (std::vector<int>{1, 2, 3, 0}));

    atlas->insertQuad(strip(0, kRedU, 8), 3);  // fills it
    atlas->insertQuad(strip(0, kRedU, 9), 0);  // full: refused
    EXPECT_EQ(tags(atlas, 4), (std::vector<int>{1, 2, 3, 8}));
}

TEST_F(TextureAtlas, SixteenBitIndicesBoundTheCapacity) {
    auto* tooLarge = new CCTextureAtlas();
    EXPECT_FALSE(tooLarge->initWithTexture(texture, kCCTextureAtlasMaxQuads + 1));
    EXPECT_EQ(texture->retainCount(), 1u);  // not kept by the refused atlas
    delete tooLarge;

    CCTextureAtlas* atlas = filled(4, 2);
    EXPECT_FALSE(atlas->resizeCapacity(kCCTextureAtlasMaxQuads + 1));
    EXPECT_EQ(atlas->getCapacity(), 4u);
    EXPECT_EQ(tags(atlas, 2), (std::vector<int>{1, 2}));
    ASSERT_TRUE(atlas->resizeCapacity(kCCTextureAtlasMaxQuads));

    // The last quad of a full-size atlas draws: its indices reach vertex 65,535.
    atlas->updateQuad(strip(3, kGreenU), kCCTextureAtlasMaxQuads - 1);
    draw(atlas, 1, kCCTextureAtlasMaxQuads - 1);
    EXPECT_EQ(stripColour(3), kTextureAtlasGreen);
    EXPECT_EQ(stripColour(0), kTextureAtlasBlack);
}

TEST_F(TextureAtlas, DrawsARangeInOneCountedCall) {
    CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, 4);
    for (unsigned int i = 0; i < 4; ++i) atlas->updateQuad(strip(i, i % 2 ? kGreenU : kRedU), i);

    g_uNumberOfDrawCalls = 0;
    draw(atlas, 2, 1);
    EXPECT_EQ(g_uNumberOfDrawCalls, 1u);
    EXPECT_EQ(stripColour(0), kTextureAtlasBlack);
    EXPECT_EQ(stripColour(1), kTextureAtlasGreen);
    EXPECT_EQ(stripColour(2), kTextureAtlasRed);
    EXPECT_EQ(stripColour(3), kTextureAtlasBlack);

    draw(atlas, 0, 3);  // nothing at all
    EXPECT_EQ(g_uNumberOfDrawCalls, 1u);
    draw(atlas, 9, 4);  // starts at the capacity: nothing
    EXPECT_EQ(g_uNumberOfDrawCalls, 1u);

    atlas->removeAllQuads();
    const bool dirtyBefore = atlas->isDirty();
    atlas->drawQuads();
    EXPECT_EQ(g_uNumberOfDrawCalls, 1u);
    EXPECT_EQ(atlas->isDirty(), dirtyBefore);
}

TEST_F(TextureAtlas, APartialDrawLeavesTheRestDirtyForTheNext) {
    CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, 4);
    for (unsigned int i = 0; i < 4; ++i) atlas->updateQuad(strip(i, kRedU), i);
    draw(atlas, 4, 0);
    EXPECT_FALSE(atlas->isDirty());

    atlas->updateQuad(strip(0, kGreenU), 0);
    atlas->updateQuad(strip(3, kGreenU), 3);
    draw(atlas, 1, 0);  // uploads quad 0 only
    EXPECT_EQ(stripColour(0), kTextureAtlasGreen);
    EXPECT_TRUE(atlas->isDirty());
    draw(atlas, 1, 3);  // quad 3 was not uploaded yet: it is now
    EXPECT_EQ(stripColour(3), kTextureAtlasGreen);
    draw(atlas, 4, 0);
    EXPECT_FALSE(atlas->isDirty());
    EXPECT_EQ(stripColour(1), kTextureAtlasRed);

    // Writing through the array marks the atlas dirty: the next draw shows the change.
    atlas->getQuads()[2] = strip(2, kGreenU);
    draw(atlas, 4, 0);
    EXPECT_EQ(stripColour(2), kTextureAtlasGreen);
}

}  // namespace
