// Any bytes as a frame list and as an animation description: neither may read a value as a
// kind it is not, nor register a frame whose sizes are negative or not numbers.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/render/CCAnimationCache.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/GLTestContext.h"

namespace {

// A frame is sound when its origin is finite, negative values included, and its sizes are finite
// and not below zero. The two size tests complement each other: NaN already fails >= 0, while
// infinity passes it and is stopped only by isfinite. A size of 0 passes.
bool isSound(const CCSpriteFrame* frame) {
    const CCRect& rect = frame->getRectInPixels();
    const CCSize& size = frame->getOriginalSizeInPixels();
    return std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) && rect.size.width >= 0 &&
           rect.size.height >= 0 && std::isfinite(rect.size.width) &&
           std::isfinite(rect.size.height) && size.width >= 0 && size.height >= 0 &&
           std::isfinite(size.width) && std::isfinite(size.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GLTestContext* context = new GLTestContext();
    static FileSandbox* sandbox = [] {
        CCFileUtils::setPopupNotify(false);
        return new FileSandbox();
    }();
    if (!context->ok()) __builtin_trap();
    const std::string path = sandbox->bundle().file("fuzz.plist");
    {
        // The inner block closes the stream, so the bytes are flushed to disk before the loaders
        // open the path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // Fetched anew for each input, because the purge at the end drops the shared cache.
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(path.c_str(), false, 2.0f);
    CCDictionary* list = CCDictionary::createWithContentsOfFile(path.c_str());
    // The cast gives null when "frames" is absent or another kind of value, and the check is then
    // skipped.
    if (auto* listed = dynamic_cast<CCDictionary*>(list->objectForKey("frames"))) {
        CCDICT_FOREACH(listed, element) {
            CCSpriteFrame* frame = frames->spriteFrameByName(element->getStrKey(), false);
            // A listed name without a registered frame is accepted; only a frame that was
            // registered must be sound.
            if (frame && !isSound(frame)) __builtin_trap();
        }
    }
    CCAnimationCache::sharedAnimationCache()->addAnimationsWithFile(path.c_str());

    // Frames are looked up by name, so one left from this input could answer for the next.
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::purgeSharedTextureCache();
    return 0;
}
