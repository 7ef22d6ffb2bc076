/*
 * Exercises the scene tree's base node: drawing order, culling, transforms, child lookup, running
 * state and timers. Most tests build a small tree, change it and then call visit(), onEnter() or
 * the scheduler by hand, so no scene or frame loop is involved. Sorting is put off until a visit,
 * and transforms are cached behind dirty flags, so several tests depend on which call came before.
 * A logging node shows what was drawn or fired, and in which order.
 */
#include "engine/CCNode.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/CCTouch.h"
#include "tests/support/EngineTest.h"

namespace {

// A node that writes its name into a shared log when it draws or fires.
class Drawn : public CCNode {
public:
    static Drawn* create(std::vector<std::string>* log, const std::string& name) {
        auto* node = new Drawn();
        node->m_log = log;
        node->m_name = name;
        node->autorelease();
        return node;
    }
    void draw() override { m_log->push_back(m_name); }
    // Takes a float because the scheduler passes the elapsed time to its selectors; the value is
    // not needed here.
    void fire(float) { m_log->push_back(m_name + ".fire"); }

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

using Node = EngineTest;

TEST_F(Node, ChildrenDrawAroundTheParentByZOrderThenArrival) {
    std::vector<std::string> log;
    Drawn* parent = Drawn::create(&log, "parent");
    Drawn* a = Drawn::create(&log, "A");
    Drawn* b = Drawn::create(&log, "B");
    Drawn* c = Drawn::create(&log, "C");
    // Negative z-orders draw before the parent, the others after it, and equal ones in order of
    // arrival: B at -1, the parent, then A and C at 0.
    parent->addChild(a, 0);
    parent->addChild(b, -1);
    parent->addChild(c, 0);
    parent->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "parent", "A", "C"}));

    log.clear();
    parent->reorderChild(a, 0);  // a newer arrival: A now comes after C
    parent->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "parent", "C", "A"}));

    log.clear();
    // A hidden child is skipped without disturbing the order of the rest.
    c->setVisible(false);
    parent->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "parent", "A"}));
}

TEST_F(Node, CullingRectangleSkipsChildrenOutsideItTouchingCounts) {
    std::vector<std::string> log;
    CCNode* parent = CCNode::create();
    Drawn* touching = Drawn::create(&log, "touching");
    Drawn* outside = Drawn::create(&log, "outside");
    touching->setContentSize(CCSize(10, 10));
    touching->setPosition(CCPoint(100, 0));
    outside->setContentSize(CCSize(10, 10));
    outside->setPosition(CCPoint(101, 0));
    parent->addChild(touching);
    parent->addChild(outside);

    // Applied in turn: culling turned on, moved while on, off, and on again.
    struct Case {
        CCRect rect;
        std::vector<std::string> drawn;
    };
    // The children span x 100 to 110 and 101 to 111. A rectangle ending at 100 shares an edge with
    // the first only, and one starting at 111 with the second only. The zero rectangle turns
    // culling off, so both draw again.
    const Case cases[] = {
        {CCRect(0, 0, 100, 100), {"touching"}}, {CCRect(111, 0, 50, 50), {"outside"}},
        {CCRectZero, {"touching", "outside"}},  {CCRect(0, 0, 100, 100), {"touching"}},
        {CCRect(200, 0, 10, 10), {}},
    };
    for (const Case& c : cases) {
        // The parent and its children stay the same through all cases, so the log must be emptied
        // for each to show one visit alone.
        log.clear();
        parent->setChildCullingRect(c.rect);
        EXPECT_TRUE(parent->getChildCullingRect().equals(c.rect)) << c.rect.origin.x;
        parent->visit();
        EXPECT_EQ(log, c.drawn) << c.rect.origin.x;
    }
}

TEST_F(Node, ACopiedTreeCullsWithItsOwnRectangle) {
    CCNode* original = CCNode::create();
    original->addChild(CCNode::create());
    original->setChildCullingRect(CCRect(5, 5, 20, 20));
    CCNode* copy = original->copyTree();
    ASSERT_NE(copy, nullptr);
    // Moving the original's rectangle, and then turning its culling off, would both show in the
    // copy if the two shared it.
    original->setChildCullingRect(CCRect(1, 1, 2, 2));
    EXPECT_TRUE(copy->getChildCullingRect().equals(CCRect(5, 5, 20, 20)));
    original->setChildCullingRect(CCRectZero);
    EXPECT_TRUE(copy->getChildCullingRect().equals(CCRect(5, 5, 20, 20)));
    // A node that was never given a rectangle reports the zero one, and so does its copy.
    EXPECT_TRUE(CCNode::create()->copyTree()->getChildCullingRect().equals(CCRectZero));
}

TEST_F(Node, BoundingBoxFollowsTheTransform) {
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(100, 50));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(CCPoint(200, 100));
    node->setRotation(90);
    // A quarter turn makes the 100 by 50 node 50 wide and 100 high around (200, 100), so the box
    // starts at 200 - 25 and 100 - 50. The result is held by reference, so it is read before the
    // node changes and not used afterwards.
    const CCRect& box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, 175, 1e-3);
    EXPECT_NEAR(box.origin.y, 50, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);

    node->setPosition(CCPoint(0, 0));
    EXPECT_NEAR(node->boundingBox().origin.x, -25, 1e-3);  // right after the move

    node->setRotation(0);
    node->ignoreAnchorPointForPosition(true);
    // The anchor no longer shifts the node. If it still did, the box would start at -50, half the
    // unrotated width.
    EXPECT_NEAR(node->boundingBox().origin.x, 0, 1e-3);
}

TEST_F(Node, SettingTheSameAnchorPointLeavesTheTransformClean) {
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(10, 10));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // These two calls are made for their side effect: working out both transforms clears the dirty
    // flags. Otherwise the flags would still be set from the changes above and the checks would
    // say nothing about the repeated anchor.
    node->boundingBox();
    node->parentToNodeTransform();
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    EXPECT_FALSE(node->isTransformDirty());
    EXPECT_FALSE(node->isInverseDirty());
    EXPECT_EQ(node->getAnchorPointInPoints().x, 5);
    node->setVertexZ(3);  // vertex z is not part of the affine transform
    EXPECT_FALSE(node->isTransformDirty());
}

TEST_F(Node, SkewAndSpaceConversions) {
    CCNode* parent = CCNode::create();
    CCNode* child = CCNode::create();
    parent->addChild(child);
    parent->setPosition(CCPoint(10, 20));
    parent->setScale(2);
    child->setPosition(CCPoint(5, 5));
    const CCPoint world = child->convertToWorldSpace(CCPoint(1, 1));
    // The parent's scale applies to the child's position as well as to the point inside it: 10 + 2
    // * 6 = 22 and 20 + 2 * 6 = 32.
    EXPECT_FLOAT_EQ(world.x, 10 + 2 * (5 + 1));
    EXPECT_FLOAT_EQ(world.y, 20 + 2 * (5 + 1));
    const CCPoint back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);

    // Touches count y downwards, so the conversion needs the window height: 100 - 68 = 32. That is
    // the world point from above, and it must lead back to (1, 1).
    CCDirector::sharedDirector()->setWinSize(CCSize(100, 100));
    CCTouch touch;
    touch.setTouchInfo(0, 22, 100 - 32);  // the world point (22, 32) seen from the top
    const CCPoint touched = child->convertTouchToNodeSpace(&touch);
    EXPECT_NEAR(touched.x, 1, 1e-5);
    EXPECT_NEAR(touched.y, 1, 1e-5);

    CCNode* skewed = CCNode::create();
    skewed->setSkewX(45);
    const CCAffineTransform t = skewed->nodeToParentTransform();
    EXPECT_NEAR(t.c, 1.0f, 1e-5);  // x moves by y times tan(45 degrees)
    EXPECT_NEAR(t.b, 0.0f, 1e-6);
}

TEST_F(Node, ChildrenByTagAndRemoval) {
    CCNode* parent = CCNode::create();
    CCNode* first = CCNode::create();
    CCNode* second = CCNode::create();
    parent->addChild(first, 1, 5);
    parent->addChild(second, 0, 5);
    EXPECT_EQ(parent->getChildByTag(5), first);  // current order, before any sort
    parent->visit();
    EXPECT_EQ(parent->getChildByTag(5), second);  // sorted by z-order
    EXPECT_EQ(parent->getChildByTag(9), nullptr);

    // Two children carry the tag, but only the first match in the current order goes. After the
    // visit that is second, so first remains.
    parent->removeChildByTag(5, true);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(second->getParent(), nullptr);
    first->removeFromParentAndCleanup(true);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->removeChild(first, true);  // not a child any more: nothing happens
}

TEST_F(Node, EnteringAndLeavingARunningParent) {
    CCNode* parent = CCNode::create();
    CCNode* child = CCNode::create();
    // Called by hand in place of a scene. A child added to a running parent starts running at
    // once.
    parent->onEnter();
    parent->addChild(child);
    EXPECT_TRUE(child->isRunning());
    // Removed without cleanup, the child still stops running: leaving and cleaning up are separate
    // steps.
    parent->removeChild(child, false);
    EXPECT_FALSE(child->isRunning());
    parent->onExit();
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(Node, ScheduleOnceOnANodeNotRunningFiresAfterEnteringAndTheDelay) {
    std::vector<std::string> log;
    Drawn* node = Drawn::create(&log, "n");
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    node->scheduleOnce(schedule_selector(Drawn::fire), 0.5f);
    // A full second passes, twice the delay, but the timer of a node that is not running stands
    // still.
    for (int i = 0; i < 4; ++i) scheduler->update(0.25f);
    EXPECT_TRUE(log.empty());
    node->onEnter();
    for (int i = 0; i < 3; ++i) scheduler->update(0.25f);  // start, 0.25, 0.5
    EXPECT_EQ(log, (std::vector<std::string>{"n.fire"}));
    // Another second goes by without a second call, so the timer has ended itself.
    for (int i = 0; i < 4; ++i) scheduler->update(0.25f);
    EXPECT_EQ(log.size(), 1u);
    node->onExit();
}

TEST_F(Node, CleanupEndsTimersAndActionsOfTheWholeSubtree) {
    std::vector<std::string> log;
    CCNode* parent = CCNode::create();
    Drawn* child = Drawn::create(&log, "c");
    parent->addChild(child);
    parent->onEnter();
    child->schedule(schedule_selector(Drawn::fire));
    // Taken after scheduling, so it includes the reference the scheduler holds on its target.
    // Cleaning up the parent must reach the child and give back exactly that one.
    const unsigned int scheduledRefs = child->retainCount();
    parent->cleanup();
    EXPECT_EQ(child->retainCount(), scheduledRefs - 1);
    // Two updates are needed: a timer's first update only starts it, so a timer left behind would
    // fire no sooner than the second.
    CCDirector::sharedDirector()->getScheduler()->update(0.1f);
    CCDirector::sharedDirector()->getScheduler()->update(0.1f);
    EXPECT_TRUE(log.empty());
    parent->onExit();
}

TEST_F(Node, AncestorsVisibility) {
    CCNode* root = CCNode::create();
    CCNode* middle = CCNode::create();
    CCNode* leaf = CCNode::create();
    root->addChild(middle);
    middle->addChild(leaf);
    leaf->setVisible(false);
    EXPECT_TRUE(leaf->areAncestorsVisible());  // its own visibility does not count
    // The middle node stays visible, so a check of the direct parent alone would miss this; the
    // answer has to come from further up.
    root->setVisible(false);
    EXPECT_FALSE(leaf->areAncestorsVisible());
}

}  // namespace
