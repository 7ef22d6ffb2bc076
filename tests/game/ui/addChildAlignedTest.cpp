/*
 * Checks where addChildAligned and its tagged form place a child, and how setZOrderSafe changes a
 * node's order. Alignments 0, 1 and 2 run from left to right and from top to bottom, and an offset
 * moves the child right and down. Positions are read from the child's bounding box, so the
 * expected corners do not depend on the anchor the call leaves on the child. One test swaps the
 * director's window so that the visible area is smaller than the design.
 */
#include "game/ui/addChildAligned.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/TestGLView.h"

namespace {

class Alignment : public UITest {
protected:
    // A 10 x 6 node, autoreleased.
    static CCNode* box() {
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(10, 6));
        return node;
    }
    // The child's box in the parent's space.
    static CCRect placed(CCNode* child) { return child->boundingBox(); }
};

TEST_F(Alignment, EdgesAndCentresOfAPlainParent) {
    CCNode* parent = CCNode::create();
    parent->setContentSize(CCSize(60, 40));
    struct Case {
        int hAlign, vAlign;
        CCPoint offset;
        CCPoint origin;  // the child's bottom-left corner in the parent
    };
    // The top edge puts the corner at y = 40 - 6 = 34, and an offset of 4 lowers it to 30. With
    // the unknown alignment 7 the bottom-left corner itself goes 5 below the top, to 35, so the
    // box reaches 41, past the parent's height.
    const Case cases[] = {
        {0, 0, CCPoint(0, 0), CCPoint(0, 34)},    // top left
        {0, 0, CCPoint(3, 4), CCPoint(3, 30)},    // right and down by the offset
        {1, 1, CCPoint(0, 0), CCPoint(25, 17)},   // centred
        {2, 2, CCPoint(0, 0), CCPoint(50, 0)},    // bottom right
        {2, 2, CCPoint(-3, -4), CCPoint(47, 4)},  // back in by a negative offset
        {7, 7, CCPoint(5, 5), CCPoint(5, 35)},    // unknown: anchor 0, nothing added
    };
    for (const Case& c : cases) {
        CCNode* child = addChildAligned(parent, box(), c.hAlign, c.vAlign, c.offset);
        EXPECT_EQ(child->getParent(), parent);
        EXPECT_FLOAT_EQ(placed(child).origin.x, c.origin.x) << c.hAlign << c.vAlign;
        EXPECT_FLOAT_EQ(placed(child).origin.y, c.origin.y) << c.hAlign << c.vAlign;
    }
}

// The button keeps its anchor at (0.5, 0.5), so its position must allow for half its size: at the
// bottom right the centre is at (55, 5) and the corner at (50, 0).
TEST_F(Alignment, AControlButtonIsCentredWhereAnEdgeAnchoredNodeWouldBe) {
    CCNode* parent = CCNode::create();
    parent->setContentSize(CCSize(60, 40));
    struct Case {
        int hAlign, vAlign;
        CCPoint origin;  // the button's bottom-left corner, as for a node of its size
    };
    for (const Case& c :
         {Case{0, 0, CCPoint(0, 30)}, Case{1, 1, CCPoint(25, 15)}, Case{2, 2, CCPoint(50, 0)}}) {
        CCControlButton* button = CCControlButton::create();
        button->setPreferredSize(CCSize(10, 10));
        // The expected corners assume a 10 x 10 button, so the preferred size must already have
        // become the content size.
        ASSERT_FLOAT_EQ(button->getContentSize().width, 10);
        addChildAligned(parent, button, c.hAlign, c.vAlign, CCPoint(0, 0));
        EXPECT_FLOAT_EQ(button->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(button->getAnchorPoint().y, 0.5f);
        EXPECT_FLOAT_EQ(placed(button).origin.x, c.origin.x) << c.hAlign;
        EXPECT_FLOAT_EQ(placed(button).origin.y, c.origin.y) << c.vAlign;
    }
}

TEST_F(Alignment, AFullScreenLayerAlignsToTheVisibleArea) {
    // A 96 x 48 window over a 96 x 64 design: the visible area is y 8..56.
    auto* window = new TestGLView(96, 48);
    director->setOpenGLView(window);
    window->setDesignResolutionSize(96, 64, kResolutionNoBorder);
    // Created only after the window has its design resolution, because a CCLayer takes the
    // director's window size as its own.
    CCLayer* screen = CCLayer::create();
    ASSERT_FLOAT_EQ(director->getVisibleOrigin().y, 8);

    CCNode* corner = addChildAligned(screen, box(), 2, 2, CCPoint(0, 0));
    EXPECT_FLOAT_EQ(placed(corner).getMaxX(), 96);
    EXPECT_FLOAT_EQ(placed(corner).getMinY(), 8);
    // An offset of 3 down from the visible top at 56 puts the child's top edge at 53.
    CCNode* top = addChildAlignedTagged(screen, box(), 0, 0, CCPoint(2, 3), 77);
    EXPECT_EQ(screen->getChildByTag(77), top);
    EXPECT_EQ(top->getZOrder(), 0);
    EXPECT_FLOAT_EQ(placed(top).getMinX(), 2);
    EXPECT_FLOAT_EQ(placed(top).getMaxY(), 53);

    // A layer 2 points off the window's size is aligned to its own box.
    CCLayer* smaller = CCLayer::create();
    // A width of 94 against 96 is enough to lose the visible-area treatment, so the bottom is y 0
    // and not 8.
    smaller->setContentSize(CCSize(94, 64));
    CCNode* inSmaller = addChildAligned(smaller, box(), 2, 2, CCPoint(0, 0));
    EXPECT_FLOAT_EQ(placed(inSmaller).getMaxX(), 94);
    EXPECT_FLOAT_EQ(placed(inSmaller).getMinY(), 0);
}

TEST_F(Alignment, ZOrderIsResortedUnderAParentAndStoredWithout) {
    CCNode* parent = CCNode::create();
    CCNode* first = box();
    CCNode* second = box();
    parent->addChild(first, 1);
    parent->addChild(second, 2);
    setZOrderSafe(first, 3);
    EXPECT_EQ(first->getZOrder(), 3);
    // Reordering need not move the child in the array at once, so the sort is forced before the
    // index is read.
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren()->objectAtIndex(1), first);

    CCNode* loose = box();
    setZOrderSafe(loose, 5);
    EXPECT_EQ(loose->getZOrder(), 5);
    EXPECT_EQ(loose->getParent(), nullptr);
}

}  // namespace
