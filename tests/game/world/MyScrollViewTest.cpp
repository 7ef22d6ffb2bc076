/*
 * Drives the map's scroll view with simulated touches and fixed frames, then reads back its
 * content offset and zoom. The fixture puts the view in the running scene and scrolls it well away
 * from the edges, so that a short drag is not cut off by a limit. Each test sends its touches
 * first and then steps frames, because flings and zoom recovery progress with frame time.
 */
#include "game/world/MyScrollView.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/CCTouchDispatcher.h"
#include "game/data/ClientConfig.h"
#include "tests/game/ui/UITest.h"

namespace {

// A layer that claims every touch at a touch priority of its own and counts what it gets.
class TouchCounter : public CCLayer {
public:
    explicit TouchCounter(int priority) : m_priority(priority) {}
    void registerWithTouchDispatcher() override {
        // The last argument turns swallowing off, so a touch claimed here still goes on to
        // delegates with a higher priority number.
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority,
                                                                                false);
    }
    // Returning true claims the touch; without that the dispatcher would send no moved or ended
    // events for it.
    bool ccTouchBegan(CCTouch*, CCEvent*) override { return ++began, true; }
    void ccTouchMoved(CCTouch*, CCEvent*) override { ++moved; }
    void ccTouchEnded(CCTouch*, CCEvent*) override { ++ended; }
    int began = 0, moved = 0, ended = 0;

private:
    int m_priority;
};

// The map's scroll view over a 10000-point square at 60 frames per second.
class MapScrolling : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Replaces the base fixture's frame driver, since the tests below count on 60 steps making
        // one second.
        frames.reset();
        frames.emplace(1.0f / 60);
        view = MyScrollView::create();
        view->setContentSize(CCSize(10000, 10000));
        scene->addChild(view, -1);
        view->setContentOffset(CCPoint(-3000, -3000), false);
    }
    void TearDown() override {
        clientConfig().clear();
        UITest::TearDown();
    }
    // The content is larger than the view, so a valid offset runs from the negative minimum up to
    // 0 on each axis.
    void expectInBounds() {
        const CCPoint offset = view->getContentOffset();
        const CCPoint least = view->minContainerOffset();
        EXPECT_LE(offset.x, 0);
        EXPECT_LE(offset.y, 0);
        EXPECT_GE(offset.x, least.x);
        EXPECT_GE(offset.y, least.y);
    }

    MyScrollView* view = nullptr;
};

TEST_F(MapScrolling, ConfigDefaultsAndTheInitialZoom) {
    EXPECT_FLOAT_EQ(view->getMinScale(), 0.3f);
    EXPECT_FLOAT_EQ(view->getMaxScale(), 1.5f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 0.6f);
    EXPECT_FLOAT_EQ(view->getDecelerationRate(), 0.95f);
    EXPECT_FLOAT_EQ(view->getZoomRecoverSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(view->getZoomOvershootFactor(), 0.2f);
    EXPECT_FALSE(view->isBounceable());
    EXPECT_EQ(view->getTouchPriority(), 2);
}

// A ratio of 0.384 over 60 frames means that each frame keeps about 98.4 percent of the speed of
// the one before.
TEST_F(MapScrolling, AFlingSlowsToAbout38PercentAfterOneSecond) {
    touches->down(1, CCPoint(80, 32));
    for (float x : {65.0f, 50.0f, 35.0f, 20.0f}) touches->moveTo(1, CCPoint(x, 32));
    touches->up(1, CCPoint(20, 32));
    std::vector<float> speeds;
    float last = view->getContentOffset().x;
    for (int i = 0; i < 70; ++i) {
        frames->step();
        const float now = view->getContentOffset().x;
        speeds.push_back(std::fabs(now - last));
        last = now;
    }
    // Frames before the map starts to move would give a zero divisor. With 70 samples, up to 9
    // such frames still leave one 60 frames after the first moving one.
    size_t first = 0;
    while (first < speeds.size() && speeds[first] == 0) ++first;
    ASSERT_LT(first + 60, speeds.size());
    EXPECT_NEAR(speeds[first + 60] / speeds[first], 0.384f, 0.01f);
    expectInBounds();
}

// A drag whose finger lifts as it moves flings the map on; one whose finger rested before it
// lifted leaves the map where the drag left it.
TEST_F(MapScrolling, OnlyAFingerThatLiftsWhileMovingFlingsTheMap) {
    const struct {
        int restingFrames;
        bool flings;
    } cases[] = {{0, true}, {1, true}, {60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.restingFrames);
        // The cases share one view, so each starts again from the same offset.
        view->setContentOffset(CCPoint(-3000, -3000), false);
        touches->down(1, CCPoint(80, 32));
        frames->step();
        for (float x : {65.0f, 50.0f, 35.0f, 20.0f}) {
            touches->moveTo(1, CCPoint(x, 32));
            frames->step();
        }
        frames->step(c.restingFrames);
        touches->up(1, CCPoint(20, 32));
        const float dragged = view->getContentOffset().x;
        // The finger went from 80 to 20, which takes the offset from -3000 to -3060.
        EXPECT_FLOAT_EQ(dragged, -3060);
        frames->step(120);
        const float after = view->getContentOffset().x;
        // A fling has to carry the map more than 15 points beyond the drag; without one, 120
        // frames may not move it at all.
        EXPECT_EQ(after < dragged - 15, c.flings) << after;
        if (!c.flings) EXPECT_FLOAT_EQ(after, dragged);
        expectInBounds();
    }
}

TEST_F(MapScrolling, APinchStopsAtTheOvershootAndSpringsBackToTheMaximum) {
    view->setZoomScale(1.5f);
    touches->begin({touches->fingerAt(1, CCPoint(38, 32)), touches->fingerAt(2, CCPoint(58, 32))});
    // The finger distance grows from 20 to 40 and then 80, asking for far more zoom than is
    // allowed. The result stops at 1.5 x (1 + 0.2) = 1.8.
    touches->move({touches->fingerAt(1, CCPoint(28, 32)), touches->fingerAt(2, CCPoint(68, 32))});
    touches->move({touches->fingerAt(1, CCPoint(8, 32)), touches->fingerAt(2, CCPoint(88, 32))});
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.8f);
    touches->end({touches->fingerAt(1, CCPoint(8, 32)), touches->fingerAt(2, CCPoint(88, 32))});
    // Losing the extra 0.3 at a recover speed of 0.5 a second takes 0.6 s, or 36 frames: 30 are
    // too few and 37 are enough.
    frames->step(30);
    EXPECT_GT(view->getZoomScale(), 1.5f) << "still shrinking half a second on";
    frames->step(7);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.5f);
    expectInBounds();
}

TEST_F(MapScrolling, TheOwningLayerAtPriorityThreeGetsEveryTouchTheMapGets) {
    // Priority 3 comes after the map's 2, so these counts also show that the map does not swallow
    // what it handles.
    auto* layer = new TouchCounter(3);
    layer->init();
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchEnabled(true);
    layer->autorelease();
    scene->addChild(layer);
    touches->down(1, CCPoint(60, 30));
    touches->moveTo(1, CCPoint(40, 20));
    touches->moveTo(1, CCPoint(30, 10));
    touches->up(1, CCPoint(30, 10));
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->moved, 2);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -3030);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -3020);
}

}  // namespace
