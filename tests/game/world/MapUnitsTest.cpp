/*
 * Makes sprite frames from plain colours so that a test can draw map units without image files.
 * The two public helpers just build an array of texels; both pass it to frameOf, which uploads it
 * as a texture, wraps the full texture in a frame and registers that under the given name in the
 * shared frame cache.
 */
#include "tests/game/world/MapUnitsTest.h"

#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"

namespace {

CCSpriteFrame* frameOf(const std::string& name, const std::vector<Rgba>& texels, int width,
                       int height) {
    auto* texture = new CCTexture2D();
    texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888,
                          static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                          CCSize(static_cast<float>(width), static_cast<float>(height)));
    // Nearest filtering keeps neighbouring texels from blending, so the edge in a split frame
    // stays sharp when scaled.
    texture->setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    texture->autorelease();
    CCSpriteFrame* frame = CCSpriteFrame::create(
        texture, CCRect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(frame, name.c_str());
    return frame;
}

}  // namespace

CCSpriteFrame* MapUnitsTest::solidFrame(const std::string& name, const Rgba& colour, int width,
                                        int height) {
    return frameOf(name, std::vector<Rgba>(static_cast<size_t>(width * height), colour), width,
                   height);
}

CCSpriteFrame* MapUnitsTest::splitFrame(const std::string& name, const Rgba& left,
                                        const Rgba& right, int width, int height) {
    std::vector<Rgba> texels;
    // Integer halving gives an odd column to the right: width 5 has 2 left and 3 right.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texels.push_back(x < width / 2 ? left : right);
    return frameOf(name, texels, width, height);
}
