/*
 * Checks how CCScrollView moves, zooms, clips and culls its container. The fixture puts a small
 * window over a larger container, and the tests drive it with simulated fingers and with frames
 * stepped by hand, then compare the container's offset or scale with values worked out from the
 * window and content sizes. Motion after a finger lifts and animated moves advance with the
 * frames, so those tests step before they look. The last tests turn to the children: which of them
 * still get touches, are visited or reach the screen.
 */
#include "engine/extension/CCScrollView.h"

#include <cmath>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "tests/engine/extension/ControlTestSupport.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

// Counts the delegate's calls.
struct Watcher : CCScrollViewDelegate {
    int scrolled = 0;
    int zoomed = 0;
    void scrollViewDidScroll(CCScrollView*) override { ++scrolled; }
    void scrollViewDidZoom(CCScrollView*) override { ++zoomed; }
};

// A node that counts how often it is visited.
class VisitCounter : public CCNode {
public:
    // Position and size come from the rect, so with the default anchor of a plain node it covers
    // just that rect in its parent. The node is autoreleased and lives on once a parent holds it.
    static VisitCounter* create(const CCRect& rect) {
        auto* node = new VisitCounter();
        node->setPosition(rect.origin);
        node->setContentSize(rect.size);
        node->autorelease();
        return node;
    }
    void visit() override {
        // Culling shows up as a count that stands still, because the parent then does not call
        // visit on the child.
        ++visits;
        CCNode::visit();
    }
    int visits = 0;
};

// A 40 x 30 window at (10, 10) onto a 100 x 80 container.
class ScrollViews : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // With null for the container the view makes its own, which getContainer returns.
        scroll = CCScrollView::create(CCSize(40, 30), nullptr);
        scroll->setPosition(CCPoint(10, 10));
        // This sizes the container; the window keeps its 40 x 30, which getViewSize reports.
        scroll->setContentSize(CCSize(100, 80));
        scroll->setDelegate(&watcher);
        scene->addChild(scroll);
    }
    CCPoint offset() const { return scroll->getContentOffset(); }
    // Counts the touches that the view has claimed, not all the fingers that are down.
    unsigned int fingers() const { return scroll->getTouches()->count(); }

    CCScrollView* scroll = nullptr;
    Watcher watcher;
};

::testing::AssertionResult At(const CCPoint& actual, float x, float y) {
    // Offsets are sums of float steps, so they are compared with a small tolerance, and a failure
    // prints the real point.
    if (std::fabs(actual.x - x) < 1e-3f && std::fabs(actual.y - y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << actual.x << ", " << actual.y << ")";
}

TEST_F(ScrollViews, MadeWithTheirDefaults) {
    EXPECT_TRUE(scroll->isBounceable());
    EXPECT_TRUE(scroll->isClippingToBounds());
    EXPECT_EQ(scroll->getDirection(), kCCScrollViewDirectionBoth);
    EXPECT_EQ(scroll->getMinScale(), 1.0f);
    EXPECT_EQ(scroll->getMaxScale(), 1.0f);
    EXPECT_EQ(scroll->getZoomRecoverSpeed(), 0.5f);
    EXPECT_EQ(scroll->getDecelerationRate(), 3.0f);
    EXPECT_TRUE(scroll->getContentSize().equals(CCSize(100, 80)));
    EXPECT_TRUE(scroll->getViewSize().equals(CCSize(40, 30)));
    // The lowest offset still shows the content's far edge: 40 - 100 = -60 and 30 - 80 = -50. The
    // insets add a fifth of the window on both ends, 8 across and 6 upwards.
    EXPECT_TRUE(At(scroll->minContainerOffset(), -60, -50));
    EXPECT_TRUE(At(scroll->getMinInset(), -68, -56));
    EXPECT_TRUE(At(scroll->getMaxInset(), 8, 6));
    EXPECT_TRUE(scroll->getViewRect().equals(CCRect(10, 10, 40, 30)));

    // Children go into the container, placed by their lower left corner.
    CCNode* child = CCNode::create();
    // Set to the middle first, so that the zero anchor found below must come from addChild.
    child->setAnchorPoint(CCPoint(0.5f, 0.5f));
    scroll->addChild(child, 3, 7);
    EXPECT_EQ(child->getParent(), scroll->getContainer());
    EXPECT_EQ(child->getTag(), 7);
    EXPECT_TRUE(child->getAnchorPoint().equals(CCPointZero));
    // The sign of the speed is dropped.
    scroll->setZoomRecoverSpeed(-2);
    EXPECT_EQ(scroll->getZoomRecoverSpeed(), 2.0f);
}

TEST_F(ScrollViews, AFingerDragsTheContainerAsFarAsAFifthOfTheWindowPastItsEdge) {
    touches->down(1, CCPoint(30, 20));
    touches->moveTo(1, CCPoint(20, 15));
    EXPECT_TRUE(At(offset(), -10, -5));
    EXPECT_GT(watcher.scrolled, 0);
    // The finger moves by (25, 20), which would take the offset to (15, 15), so both axes get
    // capped.
    touches->moveTo(1, CCPoint(45, 35));
    EXPECT_TRUE(At(offset(), 8, 6));  // the maximum inset
}

TEST_F(ScrollViews, AThirdFingerIsNotClaimed) {
    touches->down(1, CCPoint(20, 20));
    touches->down(2, CCPoint(30, 20));
    touches->down(3, CCPoint(40, 20));
    EXPECT_EQ(fingers(), 2u);
    touches->moveTo(3, CCPoint(45, 30));
    EXPECT_TRUE(At(offset(), 0, 0));
    // Lifting a finger that was not claimed must leave the two claimed ones in place.
    touches->up(3, CCPoint(45, 30));
    EXPECT_EQ(fingers(), 2u);
}

TEST_F(ScrollViews, OnlyAViewThatDoesNotClipClaimsTouchesOutsideItsWindow) {
    // The window ends at (50, 40), so this point lies over the content but outside the window.
    touches->down(1, CCPoint(70, 50));
    touches->moveTo(1, CCPoint(60, 45));
    EXPECT_EQ(fingers(), 0u);
    EXPECT_TRUE(At(offset(), 0, 0));
    // The finger is lifted before clipping changes, since a touch is claimed when it goes down.
    touches->up(1, CCPoint(60, 45));

    scroll->setClippingToBounds(false);
    touches->down(1, CCPoint(70, 50));
    touches->moveTo(1, CCPoint(60, 45));
    EXPECT_EQ(fingers(), 1u);
    EXPECT_TRUE(At(offset(), -10, -5));
}

TEST_F(ScrollViews, AViewWithItsTouchesOffOrHiddenClaimsNothing) {
    scroll->setTouchEnabled(false);
    touches->down(1, CCPoint(30, 20));
    EXPECT_EQ(fingers(), 0u);
    touches->up(1, CCPoint(30, 20));
    scroll->setTouchEnabled(true);
    // Hiding the scene, not the view, shows that a hidden ancestor is enough.
    scene->setVisible(false);
    touches->down(1, CCPoint(30, 20));
    EXPECT_EQ(fingers(), 0u);
}

TEST_F(ScrollViews, AFlickPastTheEdgeDeceleratesThenReturnsToTheEdgeIn015Seconds) {
    touches->down(1, CCPoint(45, 25));
    // Two moves of 10 points leave the offset at -20 and the last step at 10, the speed the view
    // carries on with.
    touches->moveTo(1, CCPoint(35, 25));
    touches->moveTo(1, CCPoint(25, 25));
    touches->up(1, CCPoint(25, 25));
    ASSERT_TRUE(At(offset(), -20, 0));

    // Each frame keeps 95 % of the last step until the inset stops the container (the first
    // frame after the finger lifts arms the step).
    frames->step(2);
    EXPECT_TRUE(At(offset(), -30, 0));
    frames->step();
    EXPECT_TRUE(At(offset(), -39.5f, 0));
    // Steps of 9.025, 8.57 and 8.15 lead to about -65.2, the next would pass -68 and is cut there,
    // and the fifth frame finds the container standing still.
    frames->step(5);
    EXPECT_TRUE(At(offset(), -68, 0));
    EXPECT_TRUE(scroll->isAnimating());  // standing still: back to the edge

    frames->step(8);  // 0.133 s
    EXPECT_LT(offset().x, -60.5f);
    frames->step(2);  // 0.167 s, the first frame of the move being the one that starts it
    EXPECT_TRUE(At(offset(), -60, 0));
    EXPECT_FALSE(scroll->isAnimating());
}

TEST_F(ScrollViews, AFlickWithinTheContentStopsWhenTheStepFallsToOnePoint) {
    touches->down(1, CCPoint(30, 25));
    touches->moveTo(1, CCPoint(28, 25));
    touches->up(1, CCPoint(28, 25));
    // Steps of 2, 1.9, 1.805, ...: the fourteenth leaves less than one point and the view
    // stops there.
    frames->step(20);
    // The drag gave the first 2 points. Fourteen steps from 2, each 0.95 of the one before, add 2
    // * (1 - 0.95^14) / 0.05, about 20.5, so the view rests near -22.5. The fourteenth step is
    // still 1.03, the next would be 0.98.
    EXPECT_NEAR(offset().x, -2 - 40 * (1 - std::pow(0.95, 14)), 0.01);
    EXPECT_FALSE(scroll->isAnimating());
}

TEST_F(ScrollViews, WithoutBouncingAnOffsetStopsAtTheEdges) {
    scroll->setBounceable(false);
    scroll->setContentOffset(CCPoint(20, -100), false);
    // Without bouncing the limits are 0 and the lowest offset, with no inset added.
    EXPECT_TRUE(At(offset(), 0, -50));
    scroll->setContentOffset(CCPoint(-30, -20), true);
    EXPECT_TRUE(scroll->isAnimating());
    // Twelve frames are 0.2 s, enough for the animated move to end.
    frames->step(12);
    EXPECT_TRUE(At(offset(), -30, -20));
    EXPECT_FALSE(scroll->isAnimating());
}

TEST_F(ScrollViews, AVerticalViewIgnoresSidewaysMovement) {
    scroll->setDirection(kCCScrollViewDirectionVertical);
    touches->down(1, CCPoint(30, 20));
    touches->moveTo(1, CCPoint(20, 25));
    // The finger went by (-10, 5), and just the upward part counts.
    EXPECT_TRUE(At(offset(), 0, 5));
}

TEST_F(ScrollViews, ASecondFingerMidDragContinuesFromTheMidpoint) {
    touches->down(1, CCPoint(20, 20));
    touches->moveTo(1, CCPoint(25, 20));
    ASSERT_TRUE(At(offset(), 5, 0));
    // The reference point becomes the midpoint of (25, 20) and (35, 20), and the offset must not
    // jump when it changes.
    touches->down(2, CCPoint(35, 20));
    EXPECT_TRUE(At(offset(), 5, 0));
    touches->moveTo(2, CCPoint(37, 20));  // the midpoint moves by one point
    EXPECT_TRUE(At(offset(), 6, 0));
    EXPECT_EQ(scroll->getZoomScale(), 1.0f);  // wider fingers, but the maximum is 1
    touches->up(2, CCPoint(37, 20));
    touches->moveTo(1, CCPoint(27, 20));  // one finger again: from its own point
    // Finger 1 had stayed at x 25, so its move to 27 adds 2 to the offset of 6.
    EXPECT_TRUE(At(offset(), 8, 0));
}

TEST_F(ScrollViews, APinchOvershootsTheMaximumByTheFactorAndFallsBackAtTheRecoverSpeed) {
    struct Case {
        float factor;
        float reached;
    };
    // The fingers go from 10 to 25 points apart, a scale of 2.5, which is capped at the maximum
    // times one plus the factor: 1.5 * 1.2 = 1.8, or 1.5 for a factor of 0.
    for (const Case c : {Case{0.2f, 1.8f}, Case{0, 1.5f}}) {
        SCOPED_TRACE(c.factor);
        // Both cases use the same view, so the scale left by the first one has to be undone.
        scroll->setZoomScale(1);
        scroll->setMaxScale(1.5f);
        scroll->setZoomOvershootFactor(c.factor);
        touches->down(1, CCPoint(20, 20));
        touches->down(2, CCPoint(30, 20));
        touches->moveTo(2, CCPoint(45, 20));
        EXPECT_FLOAT_EQ(scroll->getZoomScale(), c.reached);
        EXPECT_GT(watcher.zoomed, 0);
        touches->up(1, CCPoint(20, 20));
        touches->up(2, CCPoint(45, 20));
        frames->step(31);  // the first frame arms the step, then half a second: 0.25 lower
        EXPECT_NEAR(scroll->getZoomScale(), std::max(1.5f, c.reached - 0.25f), 1e-3f);
        // Ten more frames could take off 0.083, more than the 0.05 that is left, so the scale
        // stops at the maximum.
        frames->step(10);
        EXPECT_FLOAT_EQ(scroll->getZoomScale(), 1.5f);
    }
}

TEST_F(ScrollViews, AZoomKeepsThePointBetweenTheFingersAndNeverGoesBelowTheMinimum) {
    scroll->setMaxScale(3);
    touches->down(1, CCPoint(20, 20));
    touches->down(2, CCPoint(30, 20));
    const CCPoint underFingers = scroll->getContainer()->convertToNodeSpace(CCPoint(25, 20));
    // Both fingers move in one event, so the midpoint stays at (25, 20) while the distance grows
    // from 10 to 20. Moved one after the other, they would shift the midpoint in between.
    touches->move({touches->fingerAt(1, CCPoint(15, 20)), touches->fingerAt(2, CCPoint(35, 20))});
    EXPECT_FLOAT_EQ(scroll->getZoomScale(), 2);
    EXPECT_TRUE(At(scroll->getContainer()->convertToWorldSpace(underFingers), 25, 20));
    // The fingers must be gone, or the zooms below would not be centred on the window.
    touches->cancelAll();

    scroll->setMinScale(0.5f);
    scroll->setZoomScale(0.2f);
    EXPECT_EQ(scroll->getZoomScale(), 0.5f);
    // Without fingers the window's centre stays in place.
    const CCPoint centre = scroll->getContainer()->convertToNodeSpace(CCPoint(30, 25));
    scroll->setZoomScale(1);
    EXPECT_TRUE(At(scroll->getContainer()->convertToWorldSpace(centre), 30, 25));
}

TEST_F(ScrollViews, FingersThatWentDownAtOnePointPinchOnceTheyPart) {
    scroll->setMaxScale(3);
    touches->down(1, CCPoint(30, 20));
    // The fingers start with no distance between them, and a scale worked out from that would
    // divide by zero.
    touches->down(2, CCPoint(30, 20));
    touches->moveTo(2, CCPoint(40, 20));
    // The first distance above zero, 10 points, becomes the base and changes no scale; the next
    // move doubles it to 20 and so gives a scale of 2.
    EXPECT_EQ(scroll->getZoomScale(), 1.0f);
    EXPECT_TRUE(std::isfinite(offset().x) && std::isfinite(offset().y));
    touches->moveTo(2, CCPoint(50, 20));
    EXPECT_FLOAT_EQ(scroll->getZoomScale(), 2);
    EXPECT_TRUE(std::isfinite(offset().x) && std::isfinite(offset().y));
}

TEST_F(ScrollViews, ControlsScrolledOutOfAClippingListStopReacting) {
    EventLog log;
    LoggingControl* row = LoggingControl::create(&log, "row", CCSize(40, 15));
    row->setPosition(CCPoint(0, 35));  // in the world at y 45 to 60: above the window
    scroll->addChild(row);
    // Until updateTouchRects has run, the row has no limit and takes a touch above the window.
    touches->tap(1, CCPoint(20, 50));
    EXPECT_EQ(log, (EventLog{"row.began"}));

    scroll->updateTouchRects();
    // The row now carries the window's rect in world space, so the tap at y 50 falls outside it
    // although it hits the row itself.
    EXPECT_TRUE(row->getTouchRect().equals(CCRect(10, 10, 40, 30)));
    EXPECT_TRUE(scroll->getTouchRect().equals(CCRect(10, 10, 40, 30)));
    touches->tap(1, CCPoint(20, 50));
    EXPECT_EQ(log, (EventLog{"row.began"}));

    scroll->setContentOffset(CCPoint(0, -30), false);  // the row now shows at y 15 to 30
    touches->tap(1, CCPoint(20, 20));
    EXPECT_EQ(log, (EventLog{"row.began", "row.began"}));

    scroll->setClippingToBounds(false);
    scroll->setContentOffset(CCPoint(0, 0), false);
    // Without clipping the rect is set back to zero, which means no limit, and the row above the
    // window reacts again.
    scroll->updateTouchRects();
    EXPECT_TRUE(row->getTouchRect().equals(CCRectZero));
    touches->tap(1, CCPoint(20, 50));
    EXPECT_EQ(log, (EventLog{"row.began", "row.began", "row.began"}));
}

TEST_F(ScrollViews, TheContainerCullsToTheVisiblePartOfTheWindow) {
    VisitCounter* far = VisitCounter::create(CCRect(80, 65, 10, 10));
    VisitCounter* near = VisitCounter::create(CCRect(5, 5, 10, 10));
    scroll->addChild(far);
    scroll->addChild(near);
    drawFrame();
    EXPECT_TRUE(scroll->getContainer()->getChildCullingRect().equals(CCRect(0, 0, 40, 30)));
    EXPECT_EQ(far->visits, 0);
    EXPECT_EQ(near->visits, 1);

    scroll->setContentOffset(CCPoint(-20, -10), false);
    // The rect is in the container's own space: the offset (-20, -10) at scale 2 puts its corner
    // at (10, 5), and the window shrinks to 20 x 15.
    scroll->getContainer()->setScale(2);
    drawFrame();
    EXPECT_TRUE(scroll->getContainer()->getChildCullingRect().equals(CCRect(10, 5, 20, 15)));
    EXPECT_EQ(near->visits, 2);  // reaches (15, 15): inside

    scroll->getContainer()->setScale(1);
    // The window now shows (60, 50) to (100, 80) of the container, which holds the far node and
    // leaves out the near one.
    scroll->setContentOffset(CCPoint(-60, -50), false);
    drawFrame();
    EXPECT_EQ(far->visits, 1);
    EXPECT_EQ(near->visits, 2);

    scroll->setClippingToBounds(false);
    drawFrame();
    // A zero rect switches culling off, so the near node is visited although it lies outside the
    // window.
    EXPECT_TRUE(scroll->getContainer()->getChildCullingRect().equals(CCRectZero));
    EXPECT_EQ(near->visits, 3);
}

TEST_F(ScrollViews, NestedClippingViewsDrawOnlyInTheIntersectionOfTheirWindows) {
    // The outer window is (10, 10) to (50, 40); the inner one (30, 20) to (80, 60).
    CCScrollView* inner = CCScrollView::create(CCSize(50, 40), nullptr);
    inner->setPosition(CCPoint(20, 10));
    CCLayerColor* red = CCLayerColor::createWithColor(ccColor4B{255, 0, 0, 255});
    // Larger than the inner window, so the edges of the red area come from clipping and not from
    // the layer's size.
    red->setContentSize(CCSize(100, 100));
    inner->addChild(red);
    scroll->addChild(inner);
    drawFrame();

    struct Probe {
        int x, y;
        bool red;
    };
    // The windows share (30, 20) to (50, 40). The first two probes are the corner pixels of that
    // area and the next four lie one pixel outside each side. Of the last two, (70, 50) is in the
    // inner window alone and (15, 15) in the outer one alone.
    const Probe probes[] = {
        {30, 20, true},  {49, 39, true},  {29, 25, false}, {40, 19, false},
        {50, 30, false}, {40, 40, false}, {70, 50, false}, {15, 15, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(gl.readPixel(p.x, p.y) == kRed, p.red) << p.x << ", " << p.y;
    // Each view must take its scissor rect off again, or whatever is drawn next would be clipped
    // too.
    EXPECT_TRUE(director->getOpenGLView()->getScissorStack().empty());
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

}  // namespace
