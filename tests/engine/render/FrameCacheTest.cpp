/*
 * Prepares and clears the shared caches around each frame cache test. Teardown goes from users to
 * what they use: animations, frames, the autorelease pool, then textures, with the GL fixture last
 * because deleting textures needs its context.
 */
#include "tests/engine/render/FrameCacheTest.h"

#include "engine/core/CCAutoreleasePool.h"
#include "engine/render/CCAnimationCache.h"
#include "engine/render/CCContentScale.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"

void FrameCacheTest::SetUp() {
    GLRenderTest::SetUp();
    // This is the pool drainPool pops.
    CCPoolManager::sharedPoolManager()->push();
}

void FrameCacheTest::TearDown() {
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCPoolManager::purgePoolManager();
    CCTextureCache::purgeSharedTextureCache();
    ccSetContentScaleFactor(1.0f);
    GLRenderTest::TearDown();
}

void FrameCacheTest::write(const FrameListWriter& list, const std::string& plistName) const {
    // A failed assertion only leaves this function; the calling test runs on.
    ASSERT_TRUE(list.write(sandbox.bundle().path(), plistName));
}

void FrameCacheTest::drainPool() {
    CCPoolManager::sharedPoolManager()->pop();
}

// x and y are surface pixels, not texels of the texture.
Rgba FrameCacheTest::texelOf(CCTexture2D* texture, int x, int y) {
    // Texture row 0 lies at v = 0, which the quad puts at the bottom of the surface.
    drawQuad(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor),
             texture->getName(), Rgba{255, 255, 255, 255});
    return m_context.readPixel(x, y);
}
