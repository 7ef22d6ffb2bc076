/*
 * Draws red layers through clipping nodes and reads single pixels back to see where the stencil
 * let them through. The fixture runs a scene and steps it once, so a node added later enters at
 * once, and tests that look at pixels must step another frame first. RectNode supplies stencil
 * shapes whose edges are known exactly, so sample points can sit a few pixels to either side of
 * them. The remaining tests check the GL stencil state after a frame and the stencil's own enter
 * and exit.
 */
#include "engine/nodes/CCClippingNode.h"

#include <optional>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/render/CCDrawingPrimitives.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"

namespace {

constexpr Rgba kRed{255, 0, 0, 255};

// A stencil shape: its content rectangle, filled.
class RectNode : public CCNode {
public:
    static RectNode* create(float x, float y, float width, float height) {
        // The new node's one reference goes to the autorelease pool, so the caller must hand it to
        // an owner before the pool drains. A stencil that no clipping node takes needs no cleanup.
        auto* node = new RectNode();
        node->setPosition(CCPoint(x, y));
        node->setContentSize(CCSize(width, height));
        node->autorelease();
        return node;
    }
    void draw() override {
        ccDrawSolidRect(CCPointZero, CCPoint(m_obContentSize.width, m_obContentSize.height),
                        ccColor4F{1, 1, 1, 1});
    }
};

class ClippingNode : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scene = CCScene::create();
        director->runWithScene(scene);
        frames.emplace();
        frames->step();  // the scene starts running
    }
    void TearDown() override {
        // The stepper is made after the base set-up, so it goes before the base tear-down; left to
        // the destructor, it would outlive what the base takes down.
        frames.reset();
        ViewTest::TearDown();
    }
    static CCLayerColor* redLayer() { return CCLayerColor::createWithColor(ccc4(255, 0, 0, 255)); }
    bool red(int x, int y) const { return gl.readPixel(x, y) == kRed; }

    CCScene* scene = nullptr;
    std::optional<FrameStepper> frames;
};

TEST_F(ClippingNode, ContentShowsOnlyInsideTheStencilOrInvertedOnlyOutside) {
    CCClippingNode* clip = CCClippingNode::create(RectNode::create(10, 10, 20, 20));
    clip->addChild(redLayer());
    // The stencil now spans x 40 to 60 and y 10 to 30. The layer is a child and shifts too, so the
    // inverted samples below stay at x 30 or more, where there is red to see.
    clip->setPosition(CCPoint(30, 0));  // the stencil moves with the clipping node
    scene->addChild(clip);
    frames->step();
    EXPECT_TRUE(red(45, 25));
    EXPECT_FALSE(red(35, 25));
    EXPECT_FALSE(red(65, 25));
    EXPECT_FALSE(red(45, 35));

    clip->setInverted(true);
    frames->step();
    EXPECT_FALSE(red(45, 25));
    EXPECT_TRUE(red(35, 25));
    EXPECT_TRUE(red(65, 25));
    EXPECT_TRUE(red(35, 5));
}

TEST_F(ClippingNode, AnInvisibleStencilHidesEverythingUnlessInverted) {
    struct Case {
        bool inverted;
        bool stencil;
        bool shown;
    };
    // In each row shown equals inverted: a hidden stencil and a null one both count as an empty
    // shape. The stencil covers the sampled point, so drawing it by mistake would flip the result.
    const Case cases[] = {
        {false, true, false}, {true, true, true}, {false, false, false}, {true, false, true}};
    for (const Case& c : cases) {
        CCNode* stencil = RectNode::create(0, 0, 96, 64);
        stencil->setVisible(false);
        CCClippingNode* clip = CCClippingNode::create(c.stencil ? stencil : nullptr);
        clip->setInverted(c.inverted);
        clip->addChild(redLayer());
        // The previous case's node has to go first, or its red could show through where this case
        // expects none.
        scene->removeAllChildrenWithCleanup(true);
        scene->addChild(clip);
        frames->step();
        EXPECT_EQ(red(40, 30), c.shown) << c.inverted << c.stencil;
    }
}

TEST_F(ClippingNode, NestingUsesOneStencilBitPerLevelAndTheNinthDrawsUnclipped) {
    // Level i (1 to 9) clips to x < 96 - 4 i: the eighth to x < 64, the ninth to x < 60.
    CCNode* parent = scene;
    for (int level = 1; level <= 9; ++level) {
        CCClippingNode* clip = CCClippingNode::create(RectNode::create(0, 0, 96 - 4 * level, 64));
        parent->addChild(clip);
        parent = clip;
    }
    parent->addChild(redLayer());
    frames->step();
    // The pixel checks below rest on this depth: with fewer bits an earlier level would be the
    // last to clip.
    EXPECT_EQ(CCClippingNode::stencilBits(), 8);
    EXPECT_TRUE(red(10, 10));
    EXPECT_TRUE(red(62, 10));   // beyond the ninth's stencil: it does not clip
    // x = 65 lies inside the seventh stencil, which ends at 68, so only the eighth can hide it.
    EXPECT_FALSE(red(65, 10));  // the eighth still does
    EXPECT_FALSE(red(90, 10));
}

TEST_F(ClippingNode, TheStencilStateIsTheSameAfterwards) {
    CCClippingNode* outer = CCClippingNode::create(RectNode::create(0, 0, 50, 50));
    CCClippingNode* inner = CCClippingNode::create(RectNode::create(10, 10, 50, 50));
    inner->setInverted(true);
    inner->addChild(redLayer());
    outer->addChild(inner);
    scene->addChild(outer);

    // None of these are GL defaults, so a node that merely reset the state instead of restoring it
    // would fail below.
    glStencilFunc(GL_LEQUAL, 3, 0x0F);
    glStencilOp(GL_INCR, GL_DECR, GL_INVERT);
    glStencilMask(0xF0);
    frames->step();

    GLint value;
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    const std::pair<GLenum, GLint> expected[] = {
        {GL_STENCIL_FUNC, GL_LEQUAL},          {GL_STENCIL_REF, 3},
        {GL_STENCIL_VALUE_MASK, 0x0F},         {GL_STENCIL_FAIL, GL_INCR},
        {GL_STENCIL_PASS_DEPTH_FAIL, GL_DECR}, {GL_STENCIL_PASS_DEPTH_PASS, GL_INVERT},
        {GL_STENCIL_WRITEMASK, 0xF0}};
    for (const auto& [name, want] : expected) {
        glGetIntegerv(name, &value);
        EXPECT_EQ(value, want) << std::hex << name;
    }
    GLboolean depthWrite;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_TRUE(depthWrite);
    // Inside the outer stencil but outside the inverted inner one.
    EXPECT_TRUE(red(5, 5));
    // (20, 20) is in both rectangles and the inverted inner one removes it; (55, 5) is past the
    // outer edge at 50.
    EXPECT_FALSE(red(20, 20));
    EXPECT_FALSE(red(55, 5));
    // The checks above do not stop the test on failure, so this is reached either way and the
    // unusual state does not outlast the test.
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(0xFF);
}

TEST_F(ClippingNode, TheStencilFollowsEnterAndExitWithoutBeingAChild) {
    CCNode* stencil = RectNode::create(0, 0, 10, 10);
    CCClippingNode* clip = CCClippingNode::create(stencil);
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_EQ(clip->getChildrenCount(), 0u);
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    scene->removeChild(clip, true);
    // No frame has been stepped since the stencil was made, so its autoreleased reference still
    // keeps the pointer valid here.
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ(stencil->getParent(), nullptr);
}

}  // namespace
