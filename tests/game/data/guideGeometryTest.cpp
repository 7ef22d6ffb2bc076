/*
 * Checks how a node's rectangle, and a point given as fractions of it, turn into world
 * coordinates, and what a missing node or parent gives.
 */
#include "game/data/guideGeometry.h"

#include <gtest/gtest.h>

#include "engine/CCNode.h"
#include "tests/support/ViewTest.h"

namespace {

class GuideGeometry : public ViewTest {};

// Through the parent's transform (moved and doubled), without the node's own scale.
TEST_F(GuideGeometry, TheRectangleGoesThroughTheParentWithoutTheNodesOwnScale) {
    CCNode* parent = CCNode::create();
    parent->setPosition(CCPoint(100, 50));
    parent->setScale(2);
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(40, 20));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(CCPoint(30, 10));
    node->setScale(3);
    parent->addChild(node);

    // The centred anchor puts the lower left corner at (30 - 20, 10 - 10) = (10, 0) in the parent;
    // doubled and moved by (100, 50) that is (120, 50). The node's own scale of 3 would have made
    // the width 240.
    const CCRect rect = guide::nodeWorldRect(node);
    EXPECT_FLOAT_EQ(rect.origin.x, 100 + 2 * 10);
    EXPECT_FLOAT_EQ(rect.origin.y, 50 + 2 * 0);
    EXPECT_FLOAT_EQ(rect.size.width, 80);
    EXPECT_FLOAT_EQ(rect.size.height, 40);
    // Middle of the top edge: 120 + 0.5 * 80 = 160 and 50 + 1 * 40 = 90.
    const CCPoint top = guide::nodeWorldPoint(node, CCPoint(0.5f, 1));
    EXPECT_FLOAT_EQ(top.x, 160);
    EXPECT_FLOAT_EQ(top.y, 90);
}

TEST_F(GuideGeometry, NoNodeOrNoParentGivesTheEmptyRectangle) {
    CCNode* alone = CCNode::create();
    alone->setContentSize(CCSize(40, 20));
    alone->setPosition(CCPoint(5, 5));
    // The cast gives both list elements one type, without which the list's type could not be
    // deduced.
    for (CCNode* node : {static_cast<CCNode*>(nullptr), alone}) {
        const CCRect rect = guide::nodeWorldRect(node);
        EXPECT_EQ(rect.origin.x, 0);
        EXPECT_EQ(rect.origin.y, 0);
        EXPECT_EQ(rect.size.width, 0);
        EXPECT_EQ(rect.size.height, 0);
    }
    const CCPoint none = guide::nodeWorldPoint(nullptr, CCPoint(0.5f, 0.5f));
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

}  // namespace
