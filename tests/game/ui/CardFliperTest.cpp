/*
 * Turns a card over on a hand-driven frame clock and checks when its two faces swap and when the
 * turn counts as finished. The fixture gives the fliper two plain nodes, the back one hidden, and
 * a duration of 0.5 s, so the swap is due at 0.25 s.
 */
#include "game/ui/CardFliper.h"

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"

namespace {

class CardFlipping : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        front = CCNode::create();
        back = CCNode::create();
        back->setVisible(false);
        scene->addChild(front);
        scene->addChild(back);
        fliper = CardFliper::create();
        // The fliper is not added to the scene, so this reference keeps it alive over the frames;
        // TearDown gives it back.
        fliper->retain();
        fliper->setFront(front);
        fliper->setBack(back);
        fliper->setDuration(0.5f);
    }
    void TearDown() override {
        fliper->release();
        UITest::TearDown();
    }

    CCNode* front = nullptr;
    CCNode* back = nullptr;
    CardFliper* fliper = nullptr;
};

TEST_F(CardFlipping, TheFacesSwapAtHalfTimeAndTheTurnEndsAtFullTime) {
    fliper->flip();
    EXPECT_TRUE(fliper->isFlipping());
    frames->step();  // the turn's first frame, at its start
    frames->stepBy(0.24f);
    EXPECT_TRUE(front->isVisible());
    EXPECT_FALSE(back->isVisible());
    frames->stepBy(0.02f);
    EXPECT_FALSE(front->isVisible());
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(fliper->isFlipping());
    // The visible face changes at 0.25 s, but isFrontShown keeps its old answer until the turn
    // ends: at 0.26 s the back is visible and this is still true.
    EXPECT_TRUE(fliper->isFrontShown());
    frames->stepBy(0.23f);
    EXPECT_TRUE(fliper->isFlipping());
    frames->stepBy(0.02f);
    EXPECT_FALSE(fliper->isFlipping());
    EXPECT_FALSE(fliper->isFrontShown());

    // And back again: now the back leaves.
    fliper->flip();
    frames->step();
    frames->stepBy(0.26f);
    EXPECT_TRUE(front->isVisible());
    EXPECT_FALSE(back->isVisible());
    frames->stepBy(0.25f);
    EXPECT_FALSE(fliper->isFlipping());
    EXPECT_TRUE(fliper->isFrontShown());
}

TEST_F(CardFlipping, ACardWithoutItsFacesIsAProgrammingError) {
    EXPECT_TRAPS({
        CardFliper* bare = CardFliper::create();
        bare->setFront(front);
        bare->flip();
    });
}

}  // namespace
