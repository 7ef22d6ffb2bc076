/*
 * Steps the director one frame at a time and checks scene switches, pausing, delta times,
 * coordinates, real drawing and the purging of caches. The logged scenes append their life cycle
 * calls to one vector owned by the fixture, so an expected list fixes the order of the calls as
 * well as their presence. The scene tests start a scene, step once so that it enters, and then act
 * and compare. Others read pixels back from the GL surface or look at reference counts and cache
 * lookups.
 */
#include "engine/CCDirector.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCEGLViewProtocol.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCScene.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCTime.h"
#include "engine/render/CCConfiguration.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/ccGLStateCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/RgbaImage.h"

namespace {

// A scene that writes its life cycle into a shared log.
class LoggedScene : public CCScene {
public:
    // The scene comes back autoreleased, so a test that uses it after the pool drains must retain
    // it or have the director hold it. The log must outlive the scene, because the destructor
    // still writes to it.
    static LoggedScene* create(std::vector<std::string>* log, const std::string& name,
                               bool transition = false) {
        auto* scene = new LoggedScene();
        scene->init();
        scene->m_log = log;
        scene->m_name = name;
        scene->m_transition = transition;
        scene->autorelease();
        return scene;
    }
    ~LoggedScene() override { m_log->push_back(m_name + ".dealloc"); }
    void onEnter() override {
        // Logged before the base call, so whatever the base sets off comes later in the log. The
        // exit and cleanup overrides keep the same order.
        m_log->push_back(m_name + ".enter");
        CCScene::onEnter();
    }
    void onExit() override {
        m_log->push_back(m_name + ".exit");
        CCScene::onExit();
    }
    void cleanup() override {
        m_log->push_back(m_name + ".cleanup");
        CCScene::cleanup();
    }
    void draw() override { m_log->push_back(m_name + ".draw"); }
    bool isTransition() const override { return m_transition; }
    void tick(float) { m_log->push_back(m_name + ".tick"); }
    void replaceWith(float) { CCDirector::sharedDirector()->replaceScene(m_next); }

    // A plain pointer without a retain: the test has to keep the scene alive until replaceWith
    // runs.
    CCScene* m_next = nullptr;

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
    bool m_transition = false;
};

// A view over the test's GL surface.
class TestView : public CCEGLViewProtocol {
public:
    TestView(float width, float height) { setFrameSize(width, height); }
    void end() override {}
    bool isOpenGLReady() override { return true; }
    // Nothing is presented. The count shows how many frames got as far as the swap.
    void swapBuffers() override { ++swaps; }
    void setIMEKeyboardState(bool) override {}
    int swaps = 0;
};

// A solid square in the node's own space, drawn with the position-and-colour program.
class Square : public CCNode {
public:
    static Square* create(float size, GLubyte red, GLubyte green) {
        auto* square = new Square();
        square->m_size = size;
        square->m_red = red;
        square->m_green = green;
        square->setShaderProgram(
            CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));
        square->autorelease();
        return square;
    }
    void draw() override {
        // Corners in strip order: bottom left, bottom right, top left, top right. The two
        // triangles share the diagonal, so four vertices fill the square.
        const GLfloat vertices[] = {0, 0, m_size, 0, 0, m_size, m_size, m_size};
        GLubyte colours[16];
        for (int i = 0; i < 4; ++i) {
            colours[i * 4] = m_red;
            colours[i * 4 + 1] = m_green;
            colours[i * 4 + 2] = 0;
            colours[i * 4 + 3] = 255;
        }
        // The program must be current before its matrix is set, since GL writes uniforms to the
        // program in use.
        getShaderProgram()->use();
        getShaderProgram()->setUniformForModelViewProjectionMatrix();
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
        // Both pointers lead to arrays on the stack, which GL reads only at glDrawArrays. The draw
        // must therefore happen before this method returns, and with no buffer bound to
        // GL_ARRAY_BUFFER, or GL would take the addresses as offsets.
        ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
        ccGLVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colours);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Raw GL calls do not touch this counter, so the node adds its own draw.
        ++CCDirector::g_uNumberOfDraws;
    }

private:
    float m_size = 0;
    GLubyte m_red = 0, m_green = 0;
};

class Director : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no test draws
        // without a working context.
        ASSERT_TRUE(gl.ok()) << gl.error();
        director = CCDirector::sharedDirector();
    }
    GLTestContext gl;
    CCDirector* director = nullptr;
    std::vector<std::string> log;
};

TEST_F(Director, ReplacementInsideTheTickTakesEffectBeforeThatFramesDrawing) {
    FrameStepper frames;
    LoggedScene* first = LoggedScene::create(&log, "first");
    director->runWithScene(first);
    frames.step();
    EXPECT_EQ(log, (std::vector<std::string>{"first.enter", "first.draw"}));

    log.clear();
    LoggedScene* second = LoggedScene::create(&log, "second");
    second->retain();  // held until the timer hands it to the director
    first->m_next = second;
    first->scheduleOnce(schedule_selector(LoggedScene::replaceWith), 0);
    frames.step();  // the timer's first tick
    frames.step();  // fires, and the switch happens in this same frame
    // The single first.draw belongs to the frame that started the timer. In the next frame the
    // switch comes before drawing, so first is not drawn again. Its dealloc precedes second.enter,
    // which shows that nothing else still held it.
    EXPECT_EQ(log, (std::vector<std::string>{"first.draw", "first.exit", "first.cleanup",
                                             "first.dealloc", "second.enter", "second.draw"}));
    second->release();
}

TEST_F(Director, ReplacementBetweenFramesWaitsForTheNextFrameAndCanSkipCleanup) {
    FrameStepper frames;
    LoggedScene* first = LoggedScene::create(&log, "first");
    // Keeps first alive after it has been replaced, because the test enters it again by hand
    // below.
    first->retain();
    director->runWithScene(first);
    frames.step();
    log.clear();
    LoggedScene* second = LoggedScene::create(&log, "second");
    first->schedule(schedule_selector(LoggedScene::tick));
    // The false asks for no cleanup. The call only queues the switch, so the log stays empty until
    // the next step.
    director->replaceScene(second, false);
    EXPECT_TRUE(log.empty());
    frames.step();
    // The timer's first tick only starts it.
    EXPECT_EQ(log, (std::vector<std::string>{"first.exit", "second.enter", "second.draw"}));

    // Without cleanup the outgoing scene keeps its timer, paused, and it runs again on entry.
    log.clear();
    frames.step();
    // The director is still running second, so first is entered by hand. That wakes its paused
    // timer but does not put it on screen, hence first.tick followed by second.draw.
    first->onEnter();
    frames.step();
    EXPECT_EQ(
        log, (std::vector<std::string>{"second.draw", "first.enter", "first.tick", "second.draw"}));
    // Undoes the entry made by hand: exit, then the cleanup that the replacement skipped, then the
    // test's own reference.
    first->onExit();
    first->cleanup();
    first->release();
}

TEST_F(Director, LeavingATransitionLeavesEnteringToIt) {
    FrameStepper frames;
    LoggedScene* transition = LoggedScene::create(&log, "transition", true);
    director->runWithScene(transition);
    frames.step();
    log.clear();
    LoggedScene* next = LoggedScene::create(&log, "next");
    director->replaceScene(next);
    frames.step();
    // The transition leaves as any scene does, but entering the new scene is left to it.
    EXPECT_EQ(log, (std::vector<std::string>{"transition.exit", "transition.cleanup",
                                             "transition.dealloc", "next.draw"}));
}

TEST_F(Director, PauseKeepsDrawingWithoutTicksAndResumeStartsWithAZeroDelta) {
    FrameStepper frames(0.25f);
    LoggedScene* scene = LoggedScene::create(&log, "s");
    director->runWithScene(scene);
    frames.step();
    director->pause();
    // A second pause must not record the slowed interval of 0.25 as the one to go back to: resume
    // below has to bring back 1/60.
    director->pause();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    log.clear();
    const unsigned int drawn = director->getTotalFrames();
    frames.step(2);
    // Frames are still counted while paused.
    EXPECT_EQ(director->getTotalFrames(), drawn + 2);
    director->resume();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    // Read before any step, so the zero comes from resume itself. The following step gives the
    // full 0.25 again, without the paused time added.
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    frames.step();
    EXPECT_EQ(director->getDeltaTime(), 0.25f);
}

TEST_F(Director, StoppedAnimationDrawsAndDrainsNothing) {
    FrameStepper frames;
    LoggedScene* scene = LoggedScene::create(&log, "s");
    director->runWithScene(scene);
    frames.step();
    director->stopAnimation();
    log.clear();
    CCObject* temporary = new CCObject();
    temporary->autorelease();
    // One reference is the pool's to release and one is the test's, so the count is 2. Draining
    // the pool takes it to 1, which makes the count show whether a drain has happened.
    temporary->retain();
    frames.step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(temporary->retainCount(), 2u);  // still queued
    // Once the animation starts again, a single frame drains what was queued during the stop.
    director->startAnimation();
    frames.step();
    EXPECT_EQ(temporary->retainCount(), 1u);
    temporary->release();
}

TEST_F(Director, DeltaTimeIsNeverNegativeAndCanBeForcedToZero) {
    FrameStepper frames(0.5f);
    director->runWithScene(LoggedScene::create(&log, "s"));
    frames.step();
    frames.stepBy(-2.0f);  // the clock went backwards
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    // The request lasts for one frame: the next step reports 0 and the one after it 0.5 again.
    director->setNextDeltaTimeZero(true);
    frames.step();
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    frames.step();
    EXPECT_EQ(director->getDeltaTime(), 0.5f);
}

TEST_F(Director, GeometryWithoutAView) {
    EXPECT_TRUE(director->getVisibleSize().equals(CCSizeZero));
    director->setWinSize(CCSize(1024, 768));
    // The y axis is flipped within the window height, 768 - 8 = 760, while x stays as it is.
    EXPECT_TRUE(director->convertToGL(CCPoint(10, 8)).equals(CCPoint(10, 760)));
    director->setContentScaleFactor(2);
    // The scale factor turns points into pixels: 1024 × 2 = 2048 and 768 × 2 = 1536.
    EXPECT_TRUE(director->getWinSizeInPixels().equals(CCSize(2048, 1536)));
}

TEST_F(Director, ASceneOfNodesDrawsThroughTheGLCore) {
    FrameStepper frames;
    auto* view = new TestView(static_cast<float>(gl.width()), static_cast<float>(gl.height()));
    director->setOpenGLView(view);
    director->setProjection(kCCDirectorProjection2D);
    CCScene* scene = CCScene::create();
    Square* red = Square::create(32, 255, 0);
    Square* green = Square::create(16, 0, 255);
    green->setPosition(CCPoint(32, 32));  // a child in the parent's space: up and right of red
    red->addChild(green);
    scene->addChild(red);
    // The counter is static and may hold draws from before. From zero, two squares over three
    // frames make 6.
    CCDirector::g_uNumberOfDraws = 0;
    director->runWithScene(scene);
    frames.step(3);

    EXPECT_EQ(director->getTotalFrames(), 3u);
    EXPECT_EQ(view->swaps, 3);
    EXPECT_EQ(CCDirector::g_uNumberOfDraws, 6u);
    // Red covers 0 to 32 on both axes and green 32 to 48, so the three samples lie inside red,
    // inside green and outside both. The view has the size of the surface, so a point is a pixel.
    EXPECT_EQ(gl.readPixel(8, 8), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(gl.readPixel(40, 40), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(gl.readPixel(60, 4), (Rgba{0, 0, 0, 255}));  // the clear colour

    director->setDisplayStats(true);  // the statistics take the counter back to zero each frame
    frames.step();
    EXPECT_EQ(CCDirector::g_uNumberOfDraws, 0u);
}

TEST_F(Director, ConfigurationReadsTheContext) {
    CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
    EXPECT_GE(configuration->getMaxTextureSize(), 2048);
    EXPECT_GT(configuration->getMaxTextureUnits(), 0);
    EXPECT_TRUE(configuration->supportsNPOT());
    EXPECT_FALSE(configuration->supportsPVRTC());  // a desktop rasteriser has no PVRTC
    // Drops the shared values read from this context, so they do not stay behind for a later test.
    CCConfiguration::purgeConfiguration();
}

TEST(Time, DifferenceInMilliseconds) {
    // From 1.5 s to 2.25 s is 750 ms. The end has fewer microseconds than the start, so the
    // seconds must be counted in as well.
    cc_timeval start{1, 500000}, end{2, 250000};
    EXPECT_DOUBLE_EQ(ccTimevalDiffMs(&start, &end), 750);
    EXPECT_DOUBLE_EQ(ccTimevalDiffMs(nullptr, &end), 0);
    cc_timeval now{};
    EXPECT_EQ(ccGetTimeOfDay(&now), 0);
    // The struct started at zero, so a positive value shows that the call filled it in.
    EXPECT_GT(now.tv_sec, 0);
}

TEST_F(Director, PurgeOfCachedDataLetsFramesGoBeforeTheTexturesOnlyTheyHeld) {
    FileSandbox files;
    const RgbaImage white(2, 2, std::vector<uint8_t>(16, 0xff));
    ASSERT_TRUE(white.writePng(files.bundle().file("whole.png")));
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    ASSERT_NE(textures->addImage("whole.png"), nullptr);
    ASSERT_NE(frames->spriteFrameByName("whole.png"), nullptr);  // a whole-image frame
    // Draining the pool drops the temporary references left by the two lookups. With those still
    // queued, the frame would look as if it were in use and the purge could not be judged.
    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::sharedPoolManager()->push();

    // Asking for the texture again after the purge must decode the file anew: the frame that
    // held it went first, so the texture was the cache's alone.
    director->purgeCachedData();
    // The file still exists here, and a lookup without the false would build a new whole-image
    // frame from it and hide the result of the purge.
    EXPECT_EQ(frames->spriteFrameByName("whole.png", false), nullptr);
    // With the file gone, only a texture still in the cache could answer the next request, so a
    // null proves that the purge let it go.
    std::remove(files.bundle().file("whole.png").c_str());
    EXPECT_EQ(textures->addImage("whole.png"), nullptr);
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

// A frame something still holds at the shutdown must not stand for another picture of its name
// under the next director.
TEST_F(Director, AtTheShutdownFramesStillHeldLeaveTheCache) {
    FileSandbox files;
    const RgbaImage white(2, 2, std::vector<uint8_t>(16, 0xff));
    ASSERT_TRUE(white.writePng(files.bundle().file("held.png")));
    CCSpriteFrame* held =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("held.png");
    ASSERT_NE(held, nullptr);
    // Stands for an owner that outlives the shutdown. Without this reference the frame could go
    // away by itself and the test would prove nothing.
    held->retain();
    CCEngineShutdown();
    EXPECT_EQ(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("held.png", false),
              nullptr);
    // The frame has left the cache, but it stays valid for its holder until this release.
    held->release();
    // The lookup above used the shared frame cache again after the shutdown, so the caches are
    // purged once more before the next test.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

}  // namespace
