#include <benchmark/benchmark.h>

#include <vector>

#include <GLES2/gl2.h>

#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureAtlas.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestGLView.h"

// Whole frames of sprites from one atlas on the offscreen context: every sprite moves each
// frame (as units on the map do), the director draws the scene and GL finishes the frame.
// Batched, the sprites are children of batch nodes (one per 16,384, the atlas limit); unbatched,
// each draws itself. Items are frames, so items per second are frames per second;
// "draw_calls" is the draw calls of one frame.
namespace {

constexpr int kSurfaceWidth = 1024;
constexpr int kSurfaceHeight = 768;
constexpr int kAtlasSide = 256;  // texels; 16 x 16 cells of 16 x 16
constexpr int kCell = 16;

CCTexture2D* atlasTexture() {
    std::vector<uint8_t> texels(static_cast<size_t>(kAtlasSide) * kAtlasSide * 4);
    for (int y = 0; y < kAtlasSide; ++y)
        for (int x = 0; x < kAtlasSide; ++x) {
            uint8_t* t = &texels[(static_cast<size_t>(y) * kAtlasSide + x) * 4];
            t[0] = static_cast<uint8_t>(x);
            t[1] = static_cast<uint8_t>(y);
            t[2] = static_cast<uint8_t>((x / kCell + y / kCell) * 8);
            t[3] = (x % kCell == 0 || y % kCell == 0) ? 0 : 255;  // a transparent border
        }
    auto* texture = new CCTexture2D();
    texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, kAtlasSide, kAtlasSide,
                          CCSize(kAtlasSide, kAtlasSide));
    texture->autorelease();
    return texture;
}

void BM_SpriteFrames(benchmark::State& state, bool batched) {
    const auto count = static_cast<unsigned int>(state.range(0));
    GLTestContext gl(kSurfaceWidth, kSurfaceHeight);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kSurfaceWidth, kSurfaceHeight));
        director->setProjection(kCCDirectorProjection2D);
        CCScene* scene = CCScene::create();
        director->runWithScene(scene);
        FrameStepper frames;

        CCTexture2D* texture = atlasTexture();
        std::vector<CCSprite*> sprites;
        CCSpriteBatchNode* batch = nullptr;
        for (unsigned int i = 0; i < count; ++i) {
            if (batched && (!batch || batch->getChildrenCount() == kCCTextureAtlasMaxQuads)) {
                batch = CCSpriteBatchNode::createWithTexture(texture, 0);
                scene->addChild(batch);
            }
            // Cells of the atlas in turn.
            const CCRect cell(static_cast<float>(i % 16 * kCell),
                              static_cast<float>(i / 16 % 16 * kCell), kCell, kCell);
            CCSprite* sprite =
                CCSprite::createWithSpriteFrame(CCSpriteFrame::create(texture, cell));
            sprite->setRotation(static_cast<float>(i % 360));
            (batched ? static_cast<CCNode*>(batch) : scene)->addChild(sprite);
            sprites.push_back(sprite);
        }

        float t = 0;
        unsigned int draws = 0;
        for (auto _ : state) {
            t += 1;
            for (unsigned int i = 0; i < count; ++i)
                sprites[i]->setPosition(CCPoint(
                    static_cast<float>((i * 37 + static_cast<unsigned int>(t)) % kSurfaceWidth),
                    static_cast<float>((i * 53) % kSurfaceHeight)));
            CCDirector::g_uNumberOfDraws = 0;
            frames.step();
            glFinish();
            draws = CCDirector::g_uNumberOfDraws;
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["draw_calls"] = draws;
        state.counters["sprites"] = count;
    }
    CCEngineShutdown();
}

// Wall-clock time: the rasteriser's own threads finish the frame.
BENCHMARK_CAPTURE(BM_SpriteFrames, batched, true)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(6000)
    ->Arg(8000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpriteFrames, unbatched, false)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
