/*
 * Tests the actions that recoil a node, tween a sprite's colour shift and shake a scroll view, and
 * the helpers that search, mirror or remove nodes in a tree. An action test puts its target into
 * the fixture's scene, runs the action, steps frames and compares the result with worked numbers.
 * The first step after runAction only shows the start, so elapsed time counts from that frame.
 * Shake tests write their layout file before they create the action, because creating it reads the
 * file.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "game/world/CCColorShiftTo.h"
#include "game/world/CCRecoil.h"
#include "game/world/CCShakeScrollView.h"
#include "game/world/collectChildrenByTag.h"
#include "game/world/removeNodeIf.h"
#include "game/world/setFlipXRecursive.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"

namespace {

// A 0.3 s shake whose node wanders (0, 0) → (4, 2) → (-2, 6) → (0, 0).
const char* const kShakeLayout = R"(
sequence 0 shake 0.3
autoplay 0
node CCNode {
  node CCNode {
    timeline 0 {
      animate position position { key 0 0 0 0  key 0.1 0 4 2  key 0.2 0 -2 6  key 0.3 0 0 0 }
    }
  }
}
)";

class CustomActions : public UITest {
protected:
    // Runs frames of kFrameTime until the given time has passed since the first.
    void runFor(float seconds) { frames->step(static_cast<int>(seconds / kFrameTime + 0.5f)); }

    // A view that does not bounce clamps its offset to what its content allows, so the content
    // size is set first and the offset last. The shake tests compare against exactly (-300, -200).
    CCScrollView* scrollView() {
        CCScrollView* view = CCScrollView::create(CCSize(kWidth, kHeight), nullptr);
        view->setContentSize(CCSize(1000, 1000));
        view->setBounceable(false);
        scene->addChild(view);
        view->setContentOffset(CCPoint(-300, -200), false);
        return view;
    }
};

TEST_F(CustomActions, RecoilKicksBackSwingsForwardAndRests) {
    CCNode* barrel = CCNode::create();
    barrel->setPosition(CCPoint(50, 30));
    scene->addChild(barrel);
    barrel->runAction(CCRecoil::create(0.4f, 0, 5, 20, 0.5f));
    struct Sample {
        float at;
        float dx;
        float scale;
    };
    // The first three samples fall on the quarters of the 0.4 s action: 20 back at scale 1.5, 5
    // forward at 0.875, then at rest. The last one, at 0.5 s, lies past the end and shows that no
    // offset or scale is left over.
    const Sample samples[] = {{0.1f, -20, 1.5f}, {0.2f, 5, 0.875f}, {0.3f, 0, 1}, {0.5f, 0, 1}};
    float elapsed = 0;
    frames->step();  // the first step shows the start
    for (const Sample& s : samples) {
        // Sample times count from the start, so only the difference is run: 0.1, 0.1, 0.1, then
        // 0.2 s. runFor rounds to the nearest frame, so a float difference just under 0.1 does not
        // lose one.
        runFor(s.at - elapsed);
        elapsed = s.at;
        EXPECT_NEAR(barrel->getPositionX() - 50, s.dx, 1e-3) << s.at;
        EXPECT_NEAR(barrel->getPositionY(), 30, 1e-3) << s.at;
        EXPECT_NEAR(barrel->getScale(), s.scale, 1e-3) << s.at;
    }
}

TEST_F(CustomActions, RecoilAimedUpKicksDownAndCopiesKeepTheirSettings) {
    CCNode* barrel = CCNode::create();
    scene->addChild(barrel);
    auto* recoil = CCRecoil::create(0.4f, 90, 5, 20, 0);
    // The copy is run instead of the original, so the numbers below hold only if copy() carried
    // over the angle and distances. copy() hands over a reference, which autorelease gives back
    // later.
    auto* copy = static_cast<CCRecoil*>(recoil->copy());
    copy->autorelease();
    barrel->runAction(copy);
    frames->step();
    runFor(0.1f);
    EXPECT_NEAR(barrel->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(barrel->getPositionY(), -20, 1e-3);
    EXPECT_FLOAT_EQ(barrel->getScale(), 1);
}

TEST_F(CustomActions, RecoilWithoutOffsetLeavesItsTargetAlone) {
    CCNode* barrel = CCNode::create();
    barrel->setPosition(CCPoint(7, 8));
    scene->addChild(barrel);
    // The distance is 0 but the scale argument is 0.5: without a distance the scale must stay at 1
    // too, in every frame and not just at the end.
    barrel->runAction(CCRecoil::create(0.4f, 0, 5, 0, 0.5f));
    for (int i = 0; i < 50; ++i) {
        frames->step();
        ASSERT_TRUE(barrel->getPosition().equals(CCPoint(7, 8)));
        ASSERT_FLOAT_EQ(barrel->getScale(), 1);
    }
}

TEST_F(CustomActions, ColorShiftTweensFromTheShiftAtStartAndSkipsOtherNodes) {
    CCSprite* sprite = CCSprite::create();
    sprite->setColorShift(ccColor4F{0, 0.2f, 0, 0});
    scene->addChild(sprite);
    sprite->runAction(CCColorShiftTo::create(0.3f, 0.49f, 0, 0, 0));
    CCNode* plain = CCNode::create();
    scene->addChild(plain);
    plain->runAction(CCColorShiftTo::create(0.3f, 1, 1, 1, 1));
    frames->step();
    // Half of the 0.3 s has passed: red is halfway from 0 to 0.49, at 0.245, and green halfway
    // from 0.2 down to 0, at 0.1. The plain node has no colour shift, so its action only has to
    // run without harm.
    runFor(0.15f);
    EXPECT_NEAR(sprite->getColorShift().r, 0.245f, 1e-4);
    EXPECT_NEAR(sprite->getColorShift().g, 0.1f, 1e-4);
    // 0.35 s in all is past the end, where the target values must be met exactly and not just
    // approached.
    runFor(0.2f);
    EXPECT_FLOAT_EQ(sprite->getColorShift().r, 0.49f);
    EXPECT_FLOAT_EQ(sprite->getColorShift().g, 0);
}

TEST_F(CustomActions, ShakeWandersAndEndsAtItsStartOffsetTakingItsLayoutAlong) {
    writeLayout("eff/eff_shake.ccbi", kShakeLayout);
    CCScrollView* view = scrollView();
    const unsigned int childrenBefore = view->getContainer()->getChildrenCount();
    CCShakeScrollView* shake = CCShakeScrollView::create("eff/eff_shake.ccbi");
    ASSERT_NE(shake, nullptr);
    EXPECT_FLOAT_EQ(shake->getDuration(), 0.3f);
    shake->setTag(5);
    view->runAction(shake);
    frames->step();
    // Movement is gathered over all frames, since the shake ends where it began and a single look
    // at the end could not show it.
    bool moved = false;
    for (int i = 0; i < 25; ++i) {
        frames->step();
        moved = moved || !view->getContentOffset().equals(CCPoint(-300, -200));
    }
    EXPECT_TRUE(moved) << "the offset wanders with the shake node";
    runFor(0.1f);
    EXPECT_EQ(view->getActionByTag(5), nullptr);
    EXPECT_TRUE(view->getContentOffset().equals(CCPoint(-300, -200)));
    EXPECT_EQ(view->getContainer()->getChildrenCount(), childrenBefore)
        << "the layout root leaves with the shake";
}

// Each round cuts the shake before it off after 12 frames, while the offset is displaced. If
// stopping did not put the offset back, the next shake would take the displaced one as its start
// and the error would add up. The last shake runs out within the 0.4 s.
TEST_F(CustomActions, AShakeStoppedEarlyRestoresItsOffsetSoTheNextLeavesNoDrift) {
    writeLayout("eff/eff_shake.ccbi", kShakeLayout);
    CCScrollView* view = scrollView();
    for (int shakes = 0; shakes < 3; ++shakes) {
        view->stopActionByTag(5);
        CCShakeScrollView* shake = CCShakeScrollView::create("eff/eff_shake.ccbi");
        shake->setTag(5);
        view->runAction(shake);
        frames->step(12);
    }
    runFor(0.4f);
    EXPECT_TRUE(view->getContentOffset().equals(CCPoint(-300, -200)));
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 0u);
}

TEST_F(CustomActions, ShakeOfAnUnreadableLayoutIsNullAndAShakeOffAScrollViewTraps) {
    EXPECT_EQ(CCShakeScrollView::create("eff/missing.ccbi"), nullptr);
    writeLayout("eff/empty.ccbi", "sequence 0 shake 0.3\nnode CCNode { }");
    EXPECT_EQ(CCShakeScrollView::create("eff/empty.ccbi"), nullptr) << "a root without a child";
    // The layout is a good one here, so that creation succeeds and the trap can only come from
    // running the shake on a node that is not a scroll view.
    writeLayout("eff/eff_shake.ccbi", kShakeLayout);
    CCShakeScrollView* shake = CCShakeScrollView::create("eff/eff_shake.ccbi");
    CCNode* node = CCNode::create();
    EXPECT_TRAPS(node->runAction(shake));
}

TEST(CollectChildrenByTag, ListsMatchingDescendantsPreOrderLeavingTheRootOut) {
    CCNode* root = CCNode::create();
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    CCNode* c = CCNode::create();
    CCNode* other = CCNode::create();
    // The root carries the tag and must still be left out, while "other" does not carry it and
    // must still be searched, or c would be missed.
    for (CCNode* node : {root, a, b, c}) node->setTag(6);
    root->addChild(a);
    a->addChild(b);
    root->addChild(other);
    other->addChild(c);
    std::vector<CCNode*> found;
    collectChildrenByTag(found, root, 6);
    EXPECT_EQ(found, (std::vector<CCNode*>{a, b, c}));
}

TEST_F(CustomActions, SetFlipXRecursiveFlipsEverySpriteButTheSubtreeUnderATag10Node) {
    CCSprite* root = CCSprite::create();
    CCSprite* child = CCSprite::create();
    CCNode* keep = CCNode::create();
    keep->setTag(kNoFlipTag);
    CCSprite* kept = CCSprite::create();
    // Neither a sprite nor tagged, so it has nothing to flip itself but must pass the flip on to
    // the sprite below it.
    CCNode* plain = CCNode::create();
    CCSprite* deep = CCSprite::create();
    root->addChild(child);
    root->addChild(keep);
    keep->addChild(kept);
    root->addChild(plain);
    plain->addChild(deep);
    setFlipXRecursive(true, root);
    EXPECT_TRUE(root->isFlipX());
    EXPECT_TRUE(child->isFlipX());
    EXPECT_TRUE(deep->isFlipX());
    EXPECT_FALSE(kept->isFlipX());
    setFlipXRecursive(false, root);
    EXPECT_FALSE(deep->isFlipX());
}

TEST_F(CustomActions, RemoveNodeIfStopsAndDetachesOnlyWhenAsked) {
    constexpr int kMoveTag = 7;
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        CCNode* node = CCNode::create();
        CCNode* child = CCNode::create();
        node->addChild(child);
        scene->addChild(node);
        node->runAction(CCMoveBy::create(1.0f, CCPoint(100, 0)))->setTag(kMoveTag);
        child->runAction(CCMoveBy::create(1.0f, CCPoint(0, 100)))->setTag(kMoveTag);
        frames->step(2);
        // Removal may drop the last other reference, so this one keeps the node alive for the
        // checks that follow.
        node->retain();
        removeNodeIf(node, flag);
        // Removed with cleanup: its actions and its children's end, and it leaves the stage.
        EXPECT_EQ(node->getParent() == nullptr, flag);
        EXPECT_EQ(node->isRunning(), !flag);
        EXPECT_EQ(node->getActionByTag(kMoveTag) == nullptr, flag);
        EXPECT_EQ(child->getActionByTag(kMoveTag) == nullptr, flag);
        // A node still on stage keeps moving in x by its action, while a removed one stands still,
        // so an unchanged x goes with flag being true.
        const CCPoint before = node->getPosition();
        frames->step(2);
        EXPECT_EQ(node->getPosition().x == before.x, flag);
        // Clears the stage after the round with flag false; in the other round the node has no
        // parent any more and nothing happens.
        node->removeFromParentAndCleanup(true);
        node->release();
    }
}

}  // namespace
