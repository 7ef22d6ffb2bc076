/*
 * Gives sprite tests a running scene, small textures with exact texel colours, and a way to count
 * the draw calls of one frame.
 */
#include "tests/engine/nodes/SpriteTest.h"

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/render/CCAnimationCache.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"

void SpriteTest::SetUp() {
    ViewTest::SetUp();
    scene = CCScene::create();
    director->runWithScene(scene);
    frames.emplace();
    frames->step();
}

void SpriteTest::TearDown() {
    frames.reset();
    ViewTest::TearDown();
    // The caches are shared by the whole process, so they are emptied after each test; otherwise
    // an animation or texture from one test would be found by the next.
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

CCTexture2D* SpriteTest::texture(int width, int height, const std::vector<Rgba>& texels) {
    auto* made = new CCTexture2D();
    const bool uploaded =
        made->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888,
                           static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                           CCSize(static_cast<float>(width), static_cast<float>(height)));
    EXPECT_TRUE(uploaded);
    // Nearest filtering keeps enlarged texels in their exact colours, which the pixel comparisons
    // need; linear filtering would mix neighbours.
    made->setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    made->autorelease();
    return made;
}

CCTexture2D* SpriteTest::quadrants() {
    return texture(2, 2, {kRed, kGreen, kBlue, kWhite});
}

unsigned int SpriteTest::drawFrame() {
    // The counter is static, so it is cleared first to make the result cover this frame alone.
    CCDirector::g_uNumberOfDraws = 0;
    frames->step();
    return CCDirector::g_uNumberOfDraws;
}
