/*
 * Gives UI tests a running scene, frames stepped by hand, and helpers for layouts, images, pixels
 * and the game session. SetUp writes the village layouts before the scene runs; TearDown drops the
 * frame stepper before the base view, then empties the shared caches. Images and layouts go into
 * the test's own resource directory, where they are found by path.
 */
#include "tests/game/ui/UITest.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/CCScheduler.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/ScreenOpeners.h"
#include "tests/game/village/villageLayouts.h"
#include "tests/support/RgbaImage.h"
#include "tools/ccb_writer/LayoutText.h"

void UITest::SetUp() {
    ViewTest::SetUp();
    writeVillageLayouts([this](const std::string& path, const std::string& bytes) {
        resources.write(path, bytes);
    });
    scene = CCScene::create();
    director->runWithScene(scene);
    frames.emplace(kFrameTime);
    // The director takes up a new scene when it runs a frame, so one step makes it current before
    // the test body starts.
    frames->step();
}

void UITest::TearDown() {
    frames.reset();
    ViewTest::TearDown();
    // The caches name the files of this test's resource directory, which goes with it.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    CCLabelBMFont::purgeCachedData();
    // The openers a test installed go with it.
    resetScreenOpeners();
}

void UITest::pollGameSession() const {
    CCScheduler* scheduler = director->getScheduler();
    // Unscheduling first keeps the session scheduled once, however often a test asks for it.
    scheduler->unscheduleUpdateForTarget(SimpleNetSession::instance());
    scheduler->scheduleUpdateForTarget(SimpleNetSession::instance(), 0, false);
}

void UITest::connectGameSession(int port) {
    pollGameSession();
    SimpleNetSession::instance()->connect("127.0.0.1", port);
    // The connection comes up while frames run the session's update. A failed assertion returns
    // from this helper only, so a caller that must stop checks HasFatalFailure().
    ASSERT_TRUE(frames->stepUntil([] { return SimpleNetSession::instance()->isConnected(); }));
}

CCLayerColor* UITest::colourLayer(const ccColor4B& colour, float width, float height) {
    CCLayerColor* layer = CCLayerColor::create();
    layer->initWithColor(colour, width, height);
    return layer;
}

void UITest::writeImage(const std::string& path, int width, int height, const Rgba& colour) const {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    // The empty file is put in place first, and the PNG is then written over it at its real path.
    resources.write(path, "");
    ASSERT_TRUE(RgbaImage(width, height, pixels).writePng(resources.path(path)));
}

int UITest::countInRow(int y, const Rgba& colour) const {
    int count = 0;
    for (int x = 0; x < kWidth; ++x)
        if (gl.readPixel(x, y) == colour) ++count;
    return count;
}

void UITest::writeLayout(const std::string& path, const std::string& description) const {
    resources.write(path, ccbwriter::compileLayoutText(description));
}
