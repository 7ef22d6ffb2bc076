/*
 * Compares building a screen from serialized layout bytes with making a like tree through direct
 * engine calls. The bytes are written once in memory before timing starts, so no file access is
 * measured. Both benchmarks need a Stage first, because their sprites show the frame it registers.
 * Each iteration ends by popping the autorelease pool, so freeing the tree is timed along with
 * making it. Both count kNodes items per iteration, which makes their items-per-second figures
 * comparable.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/CCLayer.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCData.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "tests/support/GLTestContext.h"
#include "tools/ccb_writer/CCBWriter.h"

// The layout of a screen: a layer, 19 groups of a node and 9 sprites, 9 sprites of its own; 200
// nodes. Each sprite has a frame, a position from a corner, a scale, a colour and an opacity.
namespace {

constexpr int kGroups = 19;
constexpr int kSpritesPerGroup = 9;
// 1 root + 19 * (1 + 9) in the groups + 9 direct sprites = 200. The item counts use this sum, so
// it must follow any change to the shape built in screenLayout or in the hand-made tree.
constexpr int kNodes = 1 + kGroups * (1 + kSpritesPerGroup) + kSpritesPerGroup;

ccbwriter::Property property(int type, const char* name, std::vector<double> numbers,
                             std::vector<std::string> texts = {}) {
    ccbwriter::Property result;
    result.type = type;
    result.name = name;
    result.value.numbers = std::move(numbers);
    result.value.texts = std::move(texts);
    return result;
}

// The index varies the values between siblings: i = 5 gives the position numbers 15, 30 and 1 and
// the colour 255, 128, 5. The frame name must stay the one under which Stage registers its frame.
ccbwriter::Node sprite(int i) {
    ccbwriter::Node node;
    node.className = "CCSprite";
    node.properties = {
        property(0, "position", {10.0 + i, 20.0 + 2 * i, static_cast<double>(i % 4)}),
        property(4, "scale", {0.5, 0.75, 0}),
        property(10, "displayFrame", {}, {"", "tile.png"}),
        property(13, "color", {255, 128, static_cast<double>(i % 256)}),
        property(12, "opacity", {200}),
    };
    return node;
}

std::string screenLayout() {
    ccbwriter::Layout layout;
    layout.root.className = "CCLayer";
    layout.root.properties = {property(1, "contentSize", {100, 100, 1})};
    for (int g = 0; g < kGroups; ++g) {
        ccbwriter::Node group;
        group.className = "CCNode";
        group.properties = {property(0, "position", {5.0 * g, 7.0 * g, 0})};
        for (int i = 0; i < kSpritesPerGroup; ++i) group.children.push_back(sprite(i));
        // This stores a copy of the group, so its sprites have to be added before it.
        layout.root.children.push_back(group);
    }
    for (int i = 0; i < kSpritesPerGroup; ++i) layout.root.children.push_back(sprite(i));
    return ccbwriter::writeLayout(layout);
}

// A context, the frame the sprites show, and the caches cleared at the end.
class Stage {
public:
    // The context member is constructed before this body runs, so the texture is created after it.
    // The frame is autoreleased and the loops pop the pool, so the cache's reference is what keeps
    // it alive for later iterations.
    Stage() {
        const std::vector<uint8_t> texels(8 * 8 * 4, 255);
        auto* texture = new CCTexture2D();
        texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSize(8, 8));
        frame = CCSpriteFrame::create(texture, CCRect(0, 0, 8, 8));
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(frame, "tile.png");
        texture->release();
    }
    // Pooled objects go first, then the caches they drew from. Members are destroyed after this
    // body, so the GL context still exists while the caches let go of their textures and shaders.
    ~Stage() {
        CCPoolManager::sharedPoolManager()->pop();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCShaderCache::purgeSharedShaderCache();
    }
    GLTestContext context;
    CCSpriteFrame* frame = nullptr;
};

}  // namespace

// Reading the layout from memory: a new library and reader each time, as the game reads.
static void BM_ReadLayout200Nodes(benchmark::State& state) {
    Stage stage;
    if (!stage.context.ok()) {
        state.SkipWithError(stage.context.error().c_str());
        return;
    }
    const std::string bytes = screenLayout();
    for (auto _ : state) {
        // CCData takes over the array it is given, so each pass needs a fresh one from new[]. The
        // allocation and the copying are part of the measured time.
        auto* copy = new unsigned char[bytes.size()];
        std::copy(bytes.begin(), bytes.end(), copy);
        auto* data = new CCData(copy, bytes.size());
        auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
        CCNode* root = reader->readNodeGraphFromData(data, nullptr, CCSize(1024, 768), nullptr);
        if (!root) state.SkipWithError("the layout did not read");
        benchmark::DoNotOptimize(root);
        reader->release();
        data->release();
        CCPoolManager::sharedPoolManager()->pop();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadLayout200Nodes);

// The baseline: the same 200 nodes made and set up by hand.
static void BM_MakeSame200NodesByHand(benchmark::State& state) {
    Stage stage;
    if (!stage.context.ok()) {
        state.SkipWithError(stage.context.error().c_str());
        return;
    }
    auto addSprites = [&](CCNode* parent) {
        for (int i = 0; i < kSpritesPerGroup; ++i) {
            CCSprite* sprite = CCSprite::createWithSpriteFrame(stage.frame);
            sprite->setPosition(CCPoint(10.0f + i, 20.0f + 2 * i));
            sprite->setScaleX(0.5f);
            sprite->setScaleY(0.75f);
            sprite->setColor(ccc3(255, 128, static_cast<uint8_t>(i)));
            sprite->setOpacity(200);
            parent->addChild(sprite);
        }
    };
    for (auto _ : state) {
        CCLayer* root = CCLayer::create();
        // The same size that the other benchmark passes to the reader.
        root->setContentSize(CCSize(1024, 768));
        for (int g = 0; g < kGroups; ++g) {
            CCNode* group = CCNode::create();
            group->setPosition(CCPoint(5.0f * g, 7.0f * g));
            addSprites(group);
            root->addChild(group);
        }
        addSprites(root);
        benchmark::DoNotOptimize(root);
        CCPoolManager::sharedPoolManager()->pop();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_MakeSame200NodesByHand);
