// Any bytes as a layout file in the bundle, read as the game reads a screen (so that it may
// name itself or other files as nested layouts) and then played: its tree stands in a running
// scene, and each of its sequences runs over drawn frames, short and long. Nothing may read
// outside its data, divide a curve into what is not a number and convert that to an integer,
// clip with a rectangle beyond GL's integers, run the stack out or grow without bound.
#include <cstdint>
#include <string>

#include "engine/CCDirector.h"
#include "engine/CCNode.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBSequence.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/render/CCAnimationCache.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestGLView.h"

namespace {

// Sequences played per input: a file may declare thousands, and each costs drawn frames.
constexpr unsigned int kMaxSequencesPlayed = 4;
// The frames each sequence runs through: a first step, frames of a display, one that lands in
// the middle of keyframes, one that jumps over most of a timeline.
constexpr float kFrameTimes[] = {0, 1.0f / 60, 1.0f / 60, 0.4f, 2.5f};

// A director drawing a running scene into an offscreen surface, frame by frame, and a bundle
// that the inputs are written into; made once, kept for the process.
struct Stage {
    GLTestContext context;
    FileSandbox sandbox;
    CCScene* scene = nullptr;
    FrameStepper* frames = nullptr;

    Stage() {
        if (!context.ok()) __builtin_trap();
        CCFileUtils::setPopupNotify(false);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(static_cast<float>(context.width()),
                                               static_cast<float>(context.height())));
        director->setProjection(kCCDirectorProjection2D);
        scene = CCScene::create();
        director->runWithScene(scene);
        frames = new FrameStepper();
        frames->step();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage* stage = new Stage();
    stage->sandbox.bundle().write("layout/fuzz.ccbi",
                                  std::string(reinterpret_cast<const char*>(data), size));

    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    CCBAnimationManager* manager = nullptr;
    CCNode* root = reader->readNodeGraphFromFile("layout/fuzz.ccbi", nullptr, &manager);
    if (root) {
        stage->scene->addChild(root);
        stage->frames->step();  // the auto-play sequence's first frame
        unsigned int played = 0;
        for (CCObject* object : *manager->getSequences()) {
            if (played++ == kMaxSequencesPlayed) break;
            manager->runAnimations(static_cast<CCBSequence*>(object)->getSequenceId(), 0.25f);
            for (float dt : kFrameTimes) stage->frames->stepBy(dt);
        }
        // Ends the running sequences, whose completions hold the manager.
        root->removeFromParentAndCleanup(true);
    }
    reader->release();

    CCPoolManager::sharedPoolManager()->pop();
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    return 0;
}
