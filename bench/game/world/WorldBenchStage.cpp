/*
 * Prepares a graphics context, a sandboxed data directory and one shared sprite frame for
 * benchmarks to build on. Files written through the stage land under the directory that the file
 * utilities read from, with layouts compiled from text on the way.
 */
#include "bench/game/world/WorldBenchStage.h"

#include <vector>

#include "engine/CCDirector.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "tests/support/RgbaImage.h"
#include "tools/ccb_writer/LayoutText.h"

WorldBenchStage::WorldBenchStage(int width, int height) : context(width, height) {
    m_sandbox.bundle().write("data/.keep", "");
    CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
    CCDirector::sharedDirector();
    // Every byte is 255, so the picture registered as red.png is opaque white.
    const std::vector<uint8_t> texels(8 * 8 * 4, 255);
    auto* texture = new CCTexture2D();
    texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSize(8, 8));
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::create(texture, CCRect(0, 0, 8, 8)), "red.png");
    texture->release();
}

WorldBenchStage::~WorldBenchStage() {
    // The pool is drained before the caches go, and the context member outlives this body, so it
    // still exists while textures and shaders are purged.
    CCPoolManager::sharedPoolManager()->pop();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    CCShaderCache::purgeSharedShaderCache();
}

void WorldBenchStage::write(const std::string& path, const std::string& bytes) const {
    m_sandbox.bundle().write("data/" + path, bytes);
}

void WorldBenchStage::writeLayout(const std::string& path, const std::string& description) const {
    write(path, ccbwriter::compileLayoutText(description));
}

void WorldBenchStage::writeImage(const std::string& path) const {
    // The empty write puts a file at the path before the PNG is written over it.
    write(path, "");
    const std::vector<uint8_t> white(8 * 8 * 4, 255);
    RgbaImage(8, 8, white).writePng(m_sandbox.bundle().file("data/" + path));
}
