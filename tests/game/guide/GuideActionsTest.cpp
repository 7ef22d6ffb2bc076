/*
 * Runs small guide scripts through the real guide and checks what their actions do to touches and
 * to the overlays. A test first arrives in the village, then loads its scripts and starts one by
 * name; time passes only as frames are stepped by hand. The first three tests look at which
 * touches get past the guide, the last two at the text of the small bubble and at the node an
 * animation action puts on the running scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CCActionInterval.h"
#include "engine/CCScene.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/i_instruction_action.h"
#include "game/ui/BubbleLayer.h"
#include "tests/game/guide/GuideTest.h"

namespace {

using Overlay = GuideOverlays::Index;

using GuideActions = GuideTest;

TEST_F(GuideActions, APassHoldsEveryTouchBeganUntilItsRuleHoldsThenTheStepMovesOn) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    loadScripts(script(R"(<call function="pass" jump="time@0.5"/>)" + std::string(kStay)));
    guide->startScript("main", 1);
    // Each tap also steps one frame, so after three taps only about 0.05 of the 0.5 seconds have
    // gone. The 30 frames below carry the pass over its rule, and the stay step that follows holds
    // no touch.
    for (int tap = 0; tap < 3; ++tap) EXPECT_EQ(tapsThrough(CCPoint(100 + tap * 50, 300)), 0);
    frames->step(30);
    EXPECT_EQ(guide->chains()[0].step, 1);
    EXPECT_EQ(tapsThrough(CCPoint(100, 300)), 1);
}

TEST_F(GuideActions, AUIMaskKeepsThePointerOnAMovingTargetAndLetsOnlyItsRectangleThrough) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    CCNode* target = addUINode("card", CCPoint(200, 300), CCSize(100, 60));
    loadScripts(script(R"(<ui_mask target="card" arrow_x="1" arrow_y="0.5" arrow_angle="90")"
                       R"( arrow_type="1" dark_layer="0" jump="time@1000"/>)"));
    guide->startScript("main", 1);
    CCNode* pointer = overlay(Overlay::kPointer1);
    EXPECT_TRUE(pointer->isVisible()) << "the arrow type picks the overlay";
    EXPECT_FALSE(overlay(Overlay::kPointer0)->isVisible());
    // The angle goes to pointer 0 even though pointer 1 is the one shown.
    EXPECT_EQ(overlay(Overlay::kPointer0)->getRotation(), 90);
    // The arrow fractions are taken of the card's size: x is 200 + 1 * 100 and y is 300 + 0.5 *
    // 60.
    EXPECT_TRUE(pointer->getPosition().equals(CCPoint(300, 330)));

    // A scrolling list moves the card: the pointer follows each frame.
    target->runAction(CCMoveBy::create(0.5f, CCPoint(-150, 0)));
    // The move takes 30 frames, so the loop also covers some at rest. The card ends at x = 50 and
    // spans 50 to 150, which is why (100, 320) hits it and (200, 320) no longer does.
    for (int frame = 0; frame < 40; ++frame) {
        frames->step();
        EXPECT_TRUE(pointer->getPosition().equals(
            CCPoint(target->getPositionX() + 100, target->getPositionY() + 30)))
            << frame;
    }
    EXPECT_EQ(tapsThrough(CCPoint(100, 320)), 1) << "on the card";
    EXPECT_EQ(tapsThrough(CCPoint(200, 320)), 0) << "where the card was";
    EXPECT_EQ(tapsThrough(CCPoint(100, 100)), 0);
}

// A mask whose target is not there holds every touch, so that the player cannot leave the
// step before the target shows; a unit mask without a target unit (id below 0) holds none.
TEST_F(GuideActions, AMaskOrAsideWithoutItsTargetHoldsEveryTouch) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    const struct {
        const char* mask;
        int through;
    } masks[] = {
        {R"(<ui_mask target="gone" jump="time@1000"/>)", 0},
        {R"(<jzdl_mask target="3" jump="time@1000"/>)", 0},
        {R"(<unit_mask target="5" id_type="building_type" jump="time@1000"/>)", 0},
        {R"(<unit_mask target="-1" id_type="unit_id" jump="time@1000"/>)", 1},
    };
    for (const auto& m : masks) {
        loadScripts(script(m.mask));
        guide->resetRunState();
        guide->startScript("main", 1);
        EXPECT_EQ(tapsThrough(CCPoint(300, 300)), m.through) << m.mask;
    }
    // An aside with an action text lets only touches on the big bubble's button through, and
    // none while the button is not there.
    AsideAction aside;
    aside.action = "go";
    // True means that the touch is held. The button added next covers 500 to 540 both ways, so
    // (510, 510) gets through while (300, 300) stays held.
    EXPECT_TRUE(aside.filterTouch(CCPoint(300, 300)));
    addUINode("bubble_ok", CCPoint(500, 500), CCSize(40, 40));
    EXPECT_TRUE(aside.filterTouch(CCPoint(300, 300)));
    EXPECT_FALSE(aside.filterTouch(CCPoint(510, 510)));
    aside.action = "";
    EXPECT_FALSE(aside.filterTouch(CCPoint(300, 300)));
}

TEST_F(GuideActions, TwoAsidesWithoutStopLeaveOnlyTheSecondTextInTheSmallBubble) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    loadScripts(script(R"(<aside text="first"/><aside text="second"/>)" + std::string(kStay)));
    guide->startScript("main", 1);
    auto* small = dynamic_cast<BubbleLayer*>(overlay(Overlay::kSmallBubble));
    EXPECT_STREQ(small->messageLabel()->getString(), "second");
    EXPECT_TRUE(small->isVisible());
    // Neither aside waits, so both have run by the time startScript returns. Steps count from 0,
    // which makes 2 the stay step.
    EXPECT_EQ(guide->chains()[0].step, 2);
}

TEST_F(GuideActions, AnAnimCyclesItsFirstTimelineAtItsPointsUntilRemovedInAnyLetterCase) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    writeLayout("layout/common/dianji.ccbi", R"(sequence 0 tap 0.5
sequence 1 other 2.0
node CCNode { size contentSize 10 10 0 })");
    loadScripts(script(R"(<anim file="layout/common/dianji.ccbi" x0="10" y0="20" x1="30" y1="40")"
                       R"( x2="50" y2="60"/>)" +
                       std::string(kStay)) +
                R"(<script name="off"><anim file="LAYOUT/Common/DIANJI.ccbi" play="0"/>)" + kStay +
                "</script>");
    guide->startScript("main", 1);
    CCScene* scene = director->getRunningScene();
    // The tag is derived from the path without regard to letter case. It finds the node here, and
    // the "off" script, which spells the path differently, has to remove that same node.
    const int tag = AnimAction::fileTag("layout/common/dianji.ccbi");
    EXPECT_EQ(tag, AnimAction::fileTag("LAYOUT/COMMON/DIANJI.CCBI"));
    CCNode* node = scene->getChildByTag(tag);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getZOrder(), AnimAction::kAnimZ);
    const CCPoint places[] = {CCPoint(10, 20), CCPoint(30, 40), CCPoint(50, 60)};
    // Halfway through each pass of the half-second timeline.
    frames->step(15);
    // From the middle of one 0.5-second pass, 30 frames lead to the middle of the next, and pass 3
    // is back at the first point. Had the 2-second sequence been played instead, the node would
    // still be at the first point on pass 1.
    for (int pass = 0; pass < 4; ++pass) {
        EXPECT_TRUE(node->getPosition().equals(places[pass % 3]))
            << pass << ": " << node->getPositionX() << ", " << node->getPositionY();
        frames->step(30);
    }
    guide->startScript("off", 1);
    // The second script gets a chain of its own beside that of "main", which is still in its stay
    // step.
    EXPECT_EQ(guide->chains().size(), 2u);
    EXPECT_EQ(scene->getChildByTag(tag), nullptr);
}

}  // namespace
