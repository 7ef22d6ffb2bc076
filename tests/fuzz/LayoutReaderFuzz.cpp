// Any bytes as a layout file: the reader must refuse what is damaged without reading outside
// the data, and every sequence of what it accepts must start without harm, whatever the types
// of its keyframes.
#include <cstdint>

#include "engine/CCDirector.h"
#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBSequence.h"
#include "engine/extension/CCData.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/render/CCAnimationCache.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/GLTestContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GLTestContext* context = new GLTestContext();
    static FileSandbox* sandbox = [] {
        CCFileUtils::setPopupNotify(false);
        return new FileSandbox();
    }();
    if (!context->ok() || !sandbox) __builtin_trap();

    auto* bytes = new unsigned char[size];
    std::copy(data, data + size, bytes);
    auto* file = new CCData(bytes, size);
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    CCBAnimationManager* manager = nullptr;
    CCNode* root = reader->readNodeGraphFromData(file, nullptr, CCSize(480, 320), &manager);
    if (root) {
        for (CCObject* object : *manager->getSequences())
            manager->runAnimations(static_cast<CCBSequence*>(object)->getSequenceId(), 0.25f);
        // Ends the running sequences, whose completions hold the manager.
        root->cleanup();
    }
    reader->release();
    file->release();

    CCPoolManager::sharedPoolManager()->pop();
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    return 0;
}
