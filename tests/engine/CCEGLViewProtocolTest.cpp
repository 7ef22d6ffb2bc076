/*
 * Checks the view's arithmetic and its handling of fingers: scaling to a design resolution,
 * viewport and scissor boxes, nested clips, touch slots and the name field. Boxes are read back
 * from GL after each call, so the tests see what the driver was given and not just what the view
 * reports. Touches go in through the injector in surface pixels and come out at a recording
 * delegate as slots and design points. A test that needs another frame size goes through
 * installView, because the injector is tied to the view it was made for.
 */
#include "engine/CCEGLViewProtocol.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCSet.h"
#include "tests/support/ViewTest.h"

namespace {

struct Box {
    int x, y, w, h;
    bool operator==(const Box& other) const {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }
};

// Lets the test framework print a box as numbers when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.x << ", " << box.y << ", " << box.w << ", " << box.h << ")";
}

Box glBox(GLenum which) {
    // Room for four integers, which is what GL writes for the viewport and for the scissor box.
    // The zeros remain if the query fails.
    GLint v[4] = {};
    glGetIntegerv(which, v);
    return {v[0], v[1], v[2], v[3]};
}

// Writes every touch set the view hands over: the phase and each touch's slot id and location
// in view.
class TouchRecorder : public EGLTouchDelegate {
public:
    struct Call {
        std::string phase;
        std::vector<int> ids;
        std::vector<CCPoint> locations;
    };
    void touchesBegan(CCSet* touches, CCEvent*) override { record("began", touches); }
    void touchesMoved(CCSet* touches, CCEvent*) override { record("moved", touches); }
    void touchesEnded(CCSet* touches, CCEvent*) override { record("ended", touches); }
    void touchesCancelled(CCSet* touches, CCEvent*) override { record("cancelled", touches); }

    std::vector<Call> calls;

private:
    // Copies the values during the callback, so later moves or ends of the same touches cannot
    // change what was recorded.
    void record(const char* phase, CCSet* touches) {
        Call call{phase, {}, {}};
        for (CCObject* object : *touches) {
            auto* touch = static_cast<CCTouch*>(object);
            call.ids.push_back(touch->getID());
            call.locations.push_back(touch->getLocationInView());
        }
        // Sorted so that a comparison does not depend on the order of the set. The locations keep
        // the set's order, so the two lists pair up by index only when a call holds a single
        // touch.
        std::sort(call.ids.begin(), call.ids.end());
        calls.push_back(call);
    }
};

class GLView : public ViewTest {
protected:
    // Installs a view of the given frame in the director in place of the test's own.
    TestGLView* installView(float width, float height) {
        // The old injector goes first: its destruction cancels touches through the view it was
        // made for, so that view must still be there. The new one is then bound to the new view.
        touches.reset();
        auto* frame = new TestGLView(width, height);
        director->setOpenGLView(frame);
        touches.emplace(frame);
        return frame;
    }
    TouchRecorder recorder;  // outlives the injector's last cancel
};

TEST_F(GLView, DesignResolutionPolicies) {
    struct Case {
        float frameW, frameH;
        ResolutionPolicy policy;
        float scaleX, scaleY;
        CCRect viewPort;
        CCPoint visibleOrigin;
        CCSize visibleSize;
        Box glViewPort;  // what the director's projection sets for the whole window
    };
    // The show-all scale for a 960x640 frame: the smaller of 960 / 1024 and 640 / 768, so the
    // whole design fits. The width becomes 853.33, which leaves a bar of (960 - 853.33) / 2 =
    // 53.33 on each side. GL gets both cut to 53 and 853.
    const float third = 640.0f / 768;
    // No-border takes the larger scale. For 960x640 that is 0.9375, so the design is 768 × 0.9375
    // = 720 high and starts at (640 - 720) / 2 = -40. The cropped strip is 40 / 0.9375 = 42.67
    // points, cut to 42, and 768 - 2 × 42 = 684 stay visible. Exact fit scales each axis on its
    // own, and the unknown policy gives the same numbers.
    const Case cases[] = {
        {960,
         640,
         kResolutionNoBorder,
         0.9375f,
         0.9375f,
         {0, -40, 960, 720},
         {0, 42},
         {1024, 684},
         {0, -40, 960, 720}},
        {1136,
         640,
         kResolutionNoBorder,
         1.109375f,
         1.109375f,
         {0, -106, 1136, 852},
         {0, 95},
         {1024, 578},
         {0, -106, 1136, 852}},
        {2048,
         1536,
         kResolutionNoBorder,
         2,
         2,
         {0, 0, 2048, 1536},
         {0, 0},
         {1024, 768},
         {0, 0, 2048, 1536}},
        {960,
         640,
         kResolutionShowAll,
         third,
         third,
         {160.0f / 3, 0, 2560.0f / 3, 640},
         {0, 0},
         {1024, 768},
         {53, 0, 853, 640}},
        {960,
         640,
         kResolutionExactFit,
         0.9375f,
         third,
         {0, 0, 960, 640},
         {0, 0},
         {1024, 768},
         {0, 0, 960, 640}},
        {960,
         640,
         kResolutionUnKnown,
         0.9375f,
         third,
         {0, 0, 960, 640},
         {0, 0},
         {1024, 768},
         {0, 0, 960, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH << " policy " << c.policy);
        // A new view for each case, so no scale or policy carries over from the case before.
        TestGLView* frame = installView(c.frameW, c.frameH);
        frame->setDesignResolutionSize(1024, 768, c.policy);
        EXPECT_FLOAT_EQ(frame->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(frame->getScaleY(), c.scaleY);
        const CCRect& viewPort = frame->getViewPortRect();
        // The show-all values are thirds that a float cannot hold exactly, so the rectangle is
        // compared with a tolerance.
        EXPECT_NEAR(viewPort.origin.x, c.viewPort.origin.x, 1e-3);
        EXPECT_NEAR(viewPort.origin.y, c.viewPort.origin.y, 1e-3);
        EXPECT_NEAR(viewPort.size.width, c.viewPort.size.width, 1e-3);
        EXPECT_NEAR(viewPort.size.height, c.viewPort.size.height, 1e-3);
        EXPECT_TRUE(frame->getVisibleOrigin().equals(c.visibleOrigin));
        EXPECT_TRUE(frame->getVisibleSize().equals(c.visibleSize));
        EXPECT_TRUE(director->getVisibleSize().equals(c.visibleSize));
        EXPECT_TRUE(director->getWinSize().equals(CCSize(1024, 768)));
        EXPECT_EQ(glBox(GL_VIEWPORT), c.glViewPort);
    }
}

TEST_F(GLView, AZeroDesignSideIsIgnored) {
    TestGLView* frame = installView(960, 640);
    frame->setDesignResolutionSize(1024, 768, kResolutionNoBorder);
    // Both calls must be dropped whole: the size stays, and so does the no-border policy, although
    // each call passes another one.
    frame->setDesignResolutionSize(0, 768, kResolutionShowAll);
    frame->setDesignResolutionSize(1024, 0, kResolutionShowAll);
    EXPECT_TRUE(frame->getDesignResolutionSize().equals(CCSize(1024, 768)));
    EXPECT_EQ(frame->getResolutionPolicy(), kResolutionNoBorder);
    EXPECT_FLOAT_EQ(frame->getScaleX(), 0.9375f);
}

TEST_F(GLView, ViewportAndScissorInPointsBecomeWholeSurfacePixels) {
    TestGLView* frame = installView(960, 640);
    frame->setDesignResolutionSize(1024, 768, kResolutionNoBorder);
    struct Case {
        float x, y, w, h;
        Box pixels;
    };
    // Scale 0.9375, viewport y -40; every value is cut toward zero, negative ones included.
    const Case cases[] = {
        {0, 0, 1024, 768, {0, -40, 960, 720}},
        {100, 100, 200, 100, {93, 53, 187, 93}},
        {-10, 0, 10, 10, {-9, -40, 9, 9}},
    };
    for (const Case& c : cases) {
        // For the second case x is 100 × 0.9375 = 93.75, cut to 93, y is 93.75 - 40 = 53.75, cut
        // to 53, and the width is 187.5, cut to 187. In the third, -9.375 becomes -9 and not -10.
        frame->setViewPortInPoints(c.x, c.y, c.w, c.h);
        EXPECT_EQ(glBox(GL_VIEWPORT), c.pixels);
        frame->setScissorInPoints(c.x, c.y, c.w, c.h);
        EXPECT_EQ(glBox(GL_SCISSOR_BOX), c.pixels);
    }
    // Overrides of the scale and origin factor, which nothing in the game sets.
    frame->setViewPortScale(2, 3);
    frame->setViewPortOriginFactor(0.5f, 0.5f);
    // With the viewport origin at (0, -40), x is 10 × 2 + 0 = 20 and y is 10 × 3 - 40 × 0.5 = 10.
    // The sides take the scale alone: 20 and 30.
    frame->setViewPortInPoints(10, 10, 10, 10);
    EXPECT_EQ(glBox(GL_VIEWPORT), (Box{20, 10, 20, 30}));
}

TEST_F(GLView, ScissorValuesBeyondAnySurfaceAreClamped) {
    // A clipping view that a layout placed at 1e30 or at NaN, or made 3.6e20 wide.
    constexpr int kFar = 1 << 30;
    struct Case {
        float x, y, w, h;
        Box pixels;
    };
    // Converting a float that does not fit an int is undefined in C++, so the values must be
    // limited before the cast. An infinity lands on the limit of its sign, NaN becomes 0 and a
    // side of -5 becomes 0.
    const Case cases[] = {
        {1e30f, 0, 10, 10, {kFar, 0, 10, 10}},
        {-1e30f, NAN, 3.6e20f, INFINITY, {-kFar, 0, kFar, kFar}},
        {5, -INFINITY, NAN, -5, {5, -kFar, 0, 0}},  // no negative sides
    };
    for (const Case& c : cases) {
        view->setScissorInPoints(c.x, c.y, c.w, c.h);
        EXPECT_EQ(glBox(GL_SCISSOR_BOX), c.pixels) << c.x << " " << c.y << " " << c.w << " " << c.h;
    }
    // Pushed the same way.
    glEnable(GL_SCISSOR_TEST);
    view->pushScissorInPoints(NAN, 1e30f, 3.6e20f, 10);
    EXPECT_EQ(glBox(GL_SCISSOR_BOX).x, 0);
    view->popScissor();
}

TEST_F(GLView, NestedScissorsIntersectAndTheLastPopSwitchesTheTestOff) {
    glEnable(GL_SCISSOR_TEST);
    view->pushScissorInPoints(0, 0, 100, 100);
    view->pushScissorInPoints(50, 50, 100, 100);
    // The second clip spans 50 to 150 and the first ends at 100, so 50 pixels are left on each
    // axis.
    EXPECT_EQ(glBox(GL_SCISSOR_BOX), (Box{50, 50, 50, 50}));
    view->pushScissorInPoints(200, 200, 10, 10);  // outside: nothing left
    // Clips that do not meet give an empty box and not a negative size. It is pushed all the same,
    // so every push keeps its own pop.
    EXPECT_EQ(glBox(GL_SCISSOR_BOX), (Box{200, 200, 0, 0}));
    EXPECT_EQ(view->getScissorStack().size(), 3u);

    view->popScissor();
    EXPECT_EQ(glBox(GL_SCISSOR_BOX), (Box{50, 50, 50, 50}));
    view->popScissor();
    EXPECT_EQ(glBox(GL_SCISSOR_BOX), (Box{0, 0, 100, 100}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    view->popScissor();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // Switched on again by hand, or the check below would pass without the pop doing anything.
    glEnable(GL_SCISSOR_TEST);
    view->popScissor();  // an empty stack: off all the same
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(GLView, TheScissorClipsDrawing) {
    glClearColor(0, 0, 0, 1);
    // glClear obeys the scissor, so the black background is laid down before the test is enabled.
    // The red clear below then fills only the overlap, x from 30 to 50 and y from 20 to 50.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    view->pushScissorInPoints(10, 10, 40, 40);
    view->pushScissorInPoints(30, 20, 40, 40);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    view->popScissor();
    view->popScissor();
    EXPECT_EQ(gl.readPixel(35, 25), (Rgba{255, 0, 0, 255}));  // inside both
    EXPECT_EQ(gl.readPixel(15, 15), (Rgba{0, 0, 0, 255}));    // the outer clip only
    EXPECT_EQ(gl.readPixel(60, 25), (Rgba{0, 0, 0, 255}));    // the inner clip only
}

TEST_F(GLView, FiveFingersTakeFiveSlotsAndAFreedSlotIsReused) {
    view->setTouchDelegate(&recorder);
    touches->begin({{101, 1, 1}, {102, 2, 2}, {103, 3, 3}, {104, 4, 4}, {105, 5, 5}});
    ASSERT_EQ(recorder.calls.size(), 1u);
    // The delegate sees slots counted from 0, not the finger ids 101 to 105, and the five fingers
    // arrive in one call.
    EXPECT_EQ(recorder.calls[0].ids, (std::vector<int>{0, 1, 2, 3, 4}));

    // A sixth finger is never reported: not at its begin, its moves or its end.
    touches->down(106, CCPoint(6, 6));
    touches->moveTo(106, CCPoint(7, 7));
    EXPECT_EQ(recorder.calls.size(), 1u);
    touches->up(106, CCPoint(7, 7));
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[1].phase, "ended");
    EXPECT_TRUE(recorder.calls[1].ids.empty());  // an end of unknown ids still reports

    touches->end({{103, 3, 3}});
    // Finger 103 came third and held slot 2. That is now the only free slot, so finger 107 gets it
    // next.
    EXPECT_EQ(recorder.calls[2].ids, (std::vector<int>{2}));
    touches->begin({{107, 9, 9}});
    EXPECT_EQ(recorder.calls[3].ids, (std::vector<int>{2}));

    // A begin of ids already down reports nothing.
    touches->begin({{101, 1, 1}, {107, 9, 9}});
    EXPECT_EQ(recorder.calls.size(), 4u);

    touches->cancelAll();
    EXPECT_EQ(recorder.calls[4].phase, "cancelled");
    // One call covers all the fingers still down, with 107 in the slot that 103 gave up.
    EXPECT_EQ(recorder.calls[4].ids, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(GLView, TouchPositionsAreConvertedIntoDesignPoints) {
    TestGLView* frame = installView(960, 640);
    frame->setDesignResolutionSize(1024, 768, kResolutionNoBorder);
    frame->setTouchDelegate(&recorder);
    // x is 480 / 0.9375 = 512. For y the 40 cropped pixels are added first: (320 + 40) / 0.9375 =
    // 384.
    touches->begin({{7, 480, 320}});
    touches->move({{7, 0, 0}});
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_TRUE(recorder.calls[0].locations[0].equals(CCPoint(512, 384)));
    // The view's top edge is cropped by 40 pixels: its top left pixel lies below the design top.
    EXPECT_TRUE(recorder.calls[1].locations[0].equals(CCPoint(0, 40 / 0.9375f)));
    touches->cancelAll();

    // The injector maps GL points back to surface pixels as the inverse of the view.
    const TouchInjector::Finger centre = touches->fingerAt(1, CCPoint(512, 384));
    // The reverse way: 512 × 0.9375 = 480 and 384 × 0.9375 - 40 = 320. The centre is half of 768
    // high, so flipping y from GL leaves it at 384.
    EXPECT_FLOAT_EQ(centre.x, 480);
    EXPECT_FLOAT_EQ(centre.y, 320);
}

TEST_F(GLView, ViewNameIsCutToItsField) {
    view->setViewName("game");
    EXPECT_STREQ(view->getViewName(), "game");
    // Neither this call nor the next may replace the name that is already set.
    view->setViewName(nullptr);
    view->setViewName("");
    EXPECT_STREQ(view->getViewName(), "game");
    const std::string longName(200, 'x');
    view->setViewName(longName.c_str());
    // One byte of the field is kept for the terminator. The 200 characters must be more than the
    // field holds, or nothing would be cut.
    EXPECT_EQ(std::string(view->getViewName()),
              longName.substr(0, CCEGLViewProtocol::kViewNameSize - 1));
}

}  // namespace
