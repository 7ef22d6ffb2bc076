/*
 * Runs layers on a real scene with a director, touches and a GL surface, and checks what they
 * register and what they draw. Input switches are stored on the layer, but they reach the touch,
 * keypad and accelerometer services only while the layer is on the running scene. Entering,
 * leaving and changing a switch on stage must therefore each keep those services in step. The
 * drawing tests step one frame and read pixels back, while the corner test compares the gradient's
 * computed colours without drawing.
 */
#include "engine/CCLayer.h"

#include <optional>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCKeypadDispatcher.h"
#include "engine/CCScene.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/CCTouchHandler.h"
#include "engine/core/CCArray.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"

namespace {

// A layer that logs the touches it gets.
class LoggedLayer : public CCLayer {
public:
    // The log is set after init(), so it is still null while the layer initialises. The layer
    // comes back autoreleased, and the scene retains it once it is added.
    static LoggedLayer* create(std::vector<std::string>* log) {
        auto* layer = new LoggedLayer();
        layer->init();
        layer->m_log = log;
        layer->autorelease();
        return layer;
    }
    // Logs before the base class decides whether to claim the touch, so an entry means the layer
    // was asked, not that it accepted.
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override {
        m_log->push_back("began");
        return CCLayer::ccTouchBegan(touch, event);
    }
    void ccTouchesBegan(CCSet*, CCEvent*) override { m_log->push_back("begans"); }

private:
    std::vector<std::string>* m_log = nullptr;
};

// Gives each test a running scene and a hand-stepped clock.
class Layers : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        dispatcher = director->getTouchDispatcher();
        scene = CCScene::create();
        // The frame stepped below lets the scene start running before the test body begins. The
        // tests rely on this, as they expect addChild() to register a layer at once.
        director->runWithScene(scene);
        frames.emplace();
        frames->step();
    }
    void TearDown() override {
        frames.reset();  // gives the director its clock back while it still exists
        ViewTest::TearDown();
    }
    // The kind and priority of the layer's registration: "" when it has none.
    std::string registration(CCLayer* layer) const {
        // The targeted list is searched first and the first match wins, giving texts such as
        // "targeted 4 swallowing" or "standard 0". The casts rely on each list holding handlers of
        // its own kind.
        for (CCObject* object : *dispatcher->getTargetedHandlers()) {
            auto* handler = static_cast<CCTargetedTouchHandler*>(object);
            if (handler->getDelegate() == layer)
                return "targeted " + std::to_string(handler->getPriority()) +
                       (handler->isSwallowsTouches() ? " swallowing" : "");
        }
        for (CCObject* object : *dispatcher->getStandardHandlers()) {
            auto* handler = static_cast<CCTouchHandler*>(object);
            if (handler->getDelegate() == layer)
                return "standard " + std::to_string(handler->getPriority());
        }
        return "";
    }
    // Optional so that it can be built after the base set-up and destroyed before the base
    // tear-down.
    std::optional<FrameStepper> frames;
    CCTouchDispatcher* dispatcher = nullptr;
    CCScene* scene = nullptr;
};

TEST_F(Layers, ALayerCoversTheWindowAroundItsCentre) {
    CCLayer* layer = CCLayer::create();
    EXPECT_TRUE(layer->getContentSize().equals(CCSize(kWidth, kHeight)));
    EXPECT_TRUE(layer->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    // The anchor is the centre, yet the position still places the lower left corner, so a layer at
    // the origin fills the window.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(layer->isTouchEnabled());
}

TEST_F(Layers, ATouchEnabledLayerIsRegisteredOnlyWhileOnTheRunningScene) {
    CCLayer* layer = CCLayer::create();
    layer->setTouchEnabled(true);
    EXPECT_EQ(registration(layer), "");

    // The second round shows that leaving keeps the touch switch on: the layer registers again by
    // itself, and just once.
    for (int round = 0; round < 2; ++round) {
        scene->addChild(layer);
        EXPECT_EQ(registration(layer), "standard 0");
        scene->removeChild(layer, false);
        EXPECT_EQ(registration(layer), "");
    }

    scene->addChild(layer);
    // On stage the switch acts at once, without leaving and entering again.
    layer->setTouchEnabled(false);
    EXPECT_EQ(registration(layer), "");
    layer->setTouchEnabled(true);
    EXPECT_EQ(registration(layer), "standard 0");
}

TEST_F(Layers, ModeAndPriorityChangesRegisterAgainOnlyWhileTouchIsOn) {
    CCLayer* layer = CCLayer::create();
    scene->addChild(layer);
    layer->setTouchMode(kCCTouchesOneByOne);  // touch off: only stored
    layer->setTouchPriority(4);
    EXPECT_EQ(registration(layer), "");
    layer->setTouchEnabled(true);
    EXPECT_EQ(registration(layer), "targeted 4 swallowing");
    layer->setTouchPriority(-2);
    EXPECT_EQ(registration(layer), "targeted -2 swallowing");
    // Standard registration does not use the stored priority: the layer had -2 and is registered
    // with 0.
    layer->setTouchMode(kCCTouchesAllAtOnce);
    EXPECT_EQ(registration(layer), "standard 0");
}

TEST_F(Layers, AOneByOneLayerSwallowsEveryTouchInItsArea) {
    std::vector<std::string> topLog, belowLog, standardLog;
    LoggedLayer* top = LoggedLayer::create(&topLog);
    LoggedLayer* below = LoggedLayer::create(&belowLog);
    LoggedLayer* standard = LoggedLayer::create(&standardLog);
    for (LoggedLayer* layer : {top, below}) layer->setTouchMode(kCCTouchesOneByOne);
    // Lower numbers are asked first, so below gets a touch only after top has let it pass.
    below->setTouchPriority(1);
    top->setTouchRect(CCRect(0, 0, 48, 64));
    // The standard layer keeps the default mode. One-by-one handlers come before standard ones, so
    // a swallowed touch never gets as far as its log.
    for (LoggedLayer* layer : {top, below, standard}) {
        layer->setTouchEnabled(true);
        scene->addChild(layer);
    }

    touches->tap(1, CCPoint(10, 10));  // inside the top layer's area
    EXPECT_EQ(topLog, (std::vector<std::string>{"began"}));
    EXPECT_TRUE(belowLog.empty());
    EXPECT_TRUE(standardLog.empty());

    touches->tap(1, CCPoint(60, 10));  // outside it: the next layer claims it
    // x = 60 lies beyond the 48 wide area. As the layer logs before it decides, the unchanged size
    // shows that ccTouchBegan() was not even called.
    EXPECT_EQ(topLog.size(), 1u);
    EXPECT_EQ(belowLog, (std::vector<std::string>{"began"}));
    EXPECT_TRUE(standardLog.empty());
}

TEST_F(Layers, TheAccelerometerFollowsTheLayerOnAndOffTheStage) {
    CCAccelerometer* accelerometer = director->getAccelerometer();
    CCLayer* layer = CCLayer::create();
    layer->setAccelerometerEnabled(true);
    // Off stage the wish is only stored; entering the scene is what makes the layer the delegate.
    EXPECT_EQ(accelerometer->getDelegate(), nullptr);
    scene->addChild(layer);
    EXPECT_EQ(accelerometer->getDelegate(), layer);
    layer->setAccelerometerEnabled(false);
    EXPECT_EQ(accelerometer->getDelegate(), nullptr);
    layer->setAccelerometerEnabled(true);
    EXPECT_EQ(accelerometer->getDelegate(), layer);
    scene->removeChild(layer, true);
    EXPECT_EQ(accelerometer->getDelegate(), nullptr);
}

TEST_F(Layers, AKeypadLayerEnteringAndLeavingTwiceLeavesNoHandler) {
    CCArray* handlers = director->getKeypadDispatcher()->getDelegates();
    CCLayer* layer = CCLayer::create();
    layer->setKeypadEnabled(true);
    // The keypad dispatcher makes a handler for each add, even for the same delegate, so a
    // registration left over from the first round would show as a count of 2 in the second.
    for (int round = 0; round < 2; ++round) {
        scene->addChild(layer);
        EXPECT_EQ(handlers->count(), 1u);
        scene->removeChild(layer, false);
        EXPECT_EQ(handlers->count(), 0u);
    }
    scene->addChild(layer);
    layer->setKeypadEnabled(false);
    EXPECT_EQ(handlers->count(), 0u);
}

TEST_F(Layers, AColourLayerFillsItsRectangleAndBlendsByItsOpacity) {
    CCLayerColor* red = CCLayerColor::createWithColor(ccc4(255, 0, 0, 255));
    CCLayerColor* patch = CCLayerColor::createWithColor(ccc4(0, 0, 255, 255));
    patch->setContentSize(CCSize(20, 10));
    patch->setPosition(CCPoint(10, 30));
    CCLayerColor* veil = CCLayerColor::create();
    EXPECT_EQ(veil->getOpacity(), 255);
    EXPECT_TRUE(veil->getContentSize().equals(CCSize(kWidth, kHeight)));
    veil->setOpacity(90);
    veil->setContentSize(CCSize(48, 64));
    scene->addChild(red);
    scene->addChild(patch);
    scene->addChild(veil);
    // Cleared after the set-up frame, so the count covers the next frame alone: one draw for each
    // of the three layers.
    CCDirector::g_uNumberOfDraws = 0;
    frames->step();

    EXPECT_EQ(CCDirector::g_uNumberOfDraws, 3u);
    // Black at opacity 90 over red keeps 165/255 of the red.
    EXPECT_TRUE(RgbaNear(gl.readPixel(5, 5), Rgba{165, 0, 0, 197}, 1));
    // This pixel lies in the patch, which spans x 10 to 30 and y 30 to 40, so blue is what shines
    // through. Alpha is blended with the same factors as colour: 90 * 90 / 255 + 255 * 165 / 255
    // is about 31.8 + 165, hence 197.
    EXPECT_TRUE(RgbaNear(gl.readPixel(15, 35), Rgba{0, 0, 165, 197}, 1));
    EXPECT_EQ(gl.readPixel(70, 5), (Rgba{255, 0, 0, 255}));                // beside the veil
    EXPECT_TRUE(RgbaNear(gl.readPixel(40, 35), Rgba{165, 0, 0, 197}, 1));  // beside the patch
    EXPECT_EQ(veil->getColor().r, 0);
}

TEST_F(Layers, AnOpaqueColourLayerCoversTheWindowInBlack) {
    CCLayerColor* black = CCLayerColor::create();
    scene->addChild(black);
    glClearColor(1, 1, 1, 1);  // what the layer must hide
    frames->step();
    // Two opposite corners prove the full extent. Pixels count from 0, so the last one is at the
    // size minus one.
    for (const auto& corner : {std::pair<int, int>{0, 0}, {kWidth - 1, kHeight - 1}})
        EXPECT_EQ(gl.readPixel(corner.first, corner.second), (Rgba{0, 0, 0, 255}));
}

TEST_F(Layers, AGradientRunsFromTheStartColourAtTheTopToTheEndColourAtTheBottom) {
    CCLayerGradient* gradient = CCLayerGradient::create();
    gradient->setStartColor(ccc3(255, 0, 0));
    gradient->setEndColor(ccc3(0, 0, 255));
    gradient->setStartOpacity(255);
    gradient->setEndOpacity(255);
    scene->addChild(gradient);
    frames->step();
    // Rows count from the bottom, so kHeight - 1 is the top one. Pixel centres sit half a pixel
    // inside the edge, where the blend has already begun, hence the tolerance of 4.
    EXPECT_TRUE(RgbaNear(gl.readPixel(10, kHeight - 1), Rgba{255, 0, 0, 255}, 4));
    EXPECT_TRUE(RgbaNear(gl.readPixel(10, 0), Rgba{0, 0, 255, 255}, 4));
    EXPECT_TRUE(RgbaNear(gl.readPixel(10, kHeight / 2), Rgba{128, 0, 128, 255}, 4));
}

TEST_F(Layers, GradientCornerColours) {
    struct Case {
        const char* what;
        CCPoint vector;
        bool compressed;
        float startShare[4];  // of bottom-left, bottom-right, top-left, top-right
    };
    // A share of 1 is the pure start colour, 0 the pure end colour. Compressed, a sideways
    // gradient reaches both pure colours at the corners. Uncompressed it stops short: the share is
    // (sqrt(2) + 1) / (2 * sqrt(2)) = 0.8535534 on one side and the rest, 0.1464466, on the other.
    // With no direction there is nothing to blend along, so all four corners take the start
    // colour.
    const Case cases[] = {
        {"down", {0, -1}, true, {0, 0, 1, 1}},
        {"diagonal", {1, 1}, true, {1, 0.5f, 0.5f, 0}},
        {"right", {1, 0}, true, {1, 0, 1, 0}},
        {"right, uncompressed", {1, 0}, false, {0.8535534f, 0.1464466f, 0.8535534f, 0.1464466f}},
        {"no direction", {0, 0}, true, {1, 1, 1, 1}},
    };
    CCLayerGradient* gradient = CCLayerGradient::create();
    gradient->setStartColor(ccc3(255, 0, 0));
    gradient->setEndColor(ccc3(0, 0, 255));
    gradient->setStartOpacity(255);
    // 51 / 255 is the 0.2 in the expected alpha below. At a corner with share 0.5 that gives 128 /
    // 255 * (0.5 + 0.2 * 0.5), about 0.301.
    gradient->setEndOpacity(51);
    gradient->setOpacity(128);
    // One gradient goes through all the cases, so each setter has to bring the corners up to date
    // and nothing may linger from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gradient->setVector(c.vector);
        gradient->setCompressedInterpolation(c.compressed);
        for (int k = 0; k < 4; ++k) {
            const ccColor4F& corner = gradient->getSquareColors()[k];
            const float t = c.startShare[k];
            EXPECT_NEAR(corner.r, t, 1e-5) << k;
            EXPECT_NEAR(corner.b, 1 - t, 1e-5) << k;
            // Without a direction the layer's own opacity holds alone.
            const float alpha =
                c.vector.equals(CCPointZero) ? 128 / 255.0f : (128 / 255.0f) * (t + 0.2f * (1 - t));
            EXPECT_NEAR(corner.a, alpha, 1e-5) << k;
        }
    }
}

}  // namespace
