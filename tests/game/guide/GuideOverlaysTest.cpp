/*
 * Checks where the guide's pointers, dialogue, bubbles and dark layer hang in the node tree, and
 * when they show. Enabling the guide makes them, provided there is a UI root, and disabling it
 * takes them away again. In between, showing a pointer or the dialogue moves it to the running
 * scene, or to a scene held by the clouds during a change, whereas the fading dark layer and the
 * extra pointers belong to the UI root. The tests call the overlays directly or drive them through
 * short scripts, and step frames to see the timelines advance.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/guide/InstructionLayer.h"
#include "game/ui/BubbleLayer.h"
#include "game/ui/CloudScene.h"
#include "tests/game/guide/GuideTest.h"

namespace {

using Overlay = GuideOverlays::Index;

// The fixture's pointer layouts have one child, a colour layer whose opacity falls from 255 to 0
// within a second. Its opacity therefore tells how far the auto-play has got. The result is null
// if that child is of another type.
CCLayerColor* pulseOf(CCNode* pointer) {
    return dynamic_cast<CCLayerColor*>(pointer->getChildren()->objectAtIndex(0));
}

BubbleLayer* bubbleOf(CCNode* node) {
    return dynamic_cast<BubbleLayer*>(node);
}

// The trailing underscore keeps the fixture's name apart from GuideOverlays, whose indexes the
// tests use.
class GuideOverlays_ : public GuideTest {};

TEST_F(GuideOverlays_, WithoutAUIRootNoneIsMadeAndEveryOperationDoesNothing) {
    // There is no arrive() before this, so no UI root exists when the guide is enabled.
    guide->setEnabled(true);
    InstructionOverlays& shown = overlays();
    for (int32_t index = 0; index < GuideOverlays::kCount; ++index)
        EXPECT_EQ(shown.overlay(index), nullptr) << index;
    // With no overlay made, each of these calls has to cope with null nodes and leave no trace,
    // such as a shown arrow or an extra pointer.
    shown.showMask(true, CCPoint(5, 5), Overlay::kPointer1);
    shown.showOverlay(Overlay::kDialogue);
    shown.showExtraArrow(CCPoint(1, 1), 90);
    shown.showDarkLayer(true);
    shown.showAside("text", "act");
    shown.setDialogFlip(true);
    shown.setDialogLayout(1);
    shown.setPointersPosition(CCPoint(3, 3));
    EXPECT_FALSE(shown.isArrowShown());
    EXPECT_TRUE(shown.extraArrows().empty());
    guide->setEnabled(false);
}

TEST_F(GuideOverlays_, EnablingPutsHiddenPointersAndTheDialogueOnTheUIRootWithTheBigBubbleCurrent) {
    // Arriving provides the UI root, without which enabling would make no overlay.
    arrive({at(1, kTowerKind, 1, 20, 20)});
    guide->setEnabled(true);
    CCNode* root = getUIRoot();
    for (int32_t index : {Overlay::kPointer0, Overlay::kPointer1, Overlay::kDialogue}) {
        ASSERT_NE(overlay(index), nullptr) << index;
        EXPECT_EQ(overlay(index)->getParent(), root) << index;
        EXPECT_EQ(overlay(index)->getZOrder(), InstructionOverlays::kOverlayZ) << index;
        EXPECT_FALSE(overlay(index)->isVisible()) << index;
    }
    auto* dialogue = dynamic_cast<InstructionLayer*>(overlay(Overlay::kDialogue));
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->currentBubble(), overlay(Overlay::kBigBubble));
    // Both bubbles start at the first of the dialogue's three places, though only the big one is
    // current.
    EXPECT_EQ(overlay(Overlay::kBigBubble)->getParent(), dialogue->bubblePlace(0));
    EXPECT_EQ(overlay(Overlay::kSmallBubble)->getParent(), dialogue->bubblePlace(0));
    EXPECT_EQ(overlay(Overlay::kDarkLayer)->getParent(), nullptr) << "until it first fades";

    guide->setEnabled(false);
    EXPECT_EQ(overlay(Overlay::kPointer0), nullptr);
    // The overlays were added at a z-order of their own, so a child still found at that z would be
    // one left behind.
    for (CCObject* child : *root->getChildren())
        EXPECT_NE(static_cast<CCNode*>(child)->getZOrder(), InstructionOverlays::kOverlayZ);
}

TEST_F(GuideOverlays_, TheMaskShowsOnePointerOnTheRunningSceneAndRestartsItsAutoPlay) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    guide->setEnabled(true);
    InstructionOverlays& shown = overlays();
    shown.showMask(true, CCPoint(100, 200), Overlay::kPointer0);
    CCNode* pointer0 = overlay(Overlay::kPointer0);
    CCNode* pointer1 = overlay(Overlay::kPointer1);
    // Showing takes the pointer off the UI root, where enabling had put it, and on to the running
    // scene.
    EXPECT_EQ(pointer0->getParent(), director->getRunningScene());
    EXPECT_EQ(pointer0->getZOrder(), InstructionOverlays::kOverlayZ);
    EXPECT_TRUE(pointer0->isVisible());
    EXPECT_TRUE(shown.isArrowShown());

    shown.showMask(true, CCPoint(300, 400), Overlay::kPointer1);
    // Half of the one-second fade brings the opacity to about 127, well below 200.
    frames->step(30);
    EXPECT_LT(pulseOf(pointer1)->getOpacity(), 200) << "half faded";
    // Showing the same pointer again must rewind its timeline. One frame after a restart the
    // opacity is about 251; without one it would have gone on falling from 127 and fail the check
    // for more than 240.
    shown.showMask(true, CCPoint(300, 400), Overlay::kPointer1);
    frames->step();
    EXPECT_FALSE(pointer0->isVisible());
    EXPECT_TRUE(pointer1->isVisible());
    EXPECT_TRUE(pointer1->getPosition().equals(CCPoint(300, 400)));
    EXPECT_EQ(pointer1->getParent(), director->getRunningScene());
    EXPECT_GT(pulseOf(pointer1)->getOpacity(), 240) << "the auto-play started again";

    // Hidden: no pointer shows.
    shown.showMask(false, CCPoint(0, 0), Overlay::kPointer0);
    EXPECT_FALSE(shown.isArrowShown());
}

TEST_F(GuideOverlays_, AMaskIndexOfNoOverlayUsesPointerZeroAndTheDarkLayerRunsNoTimeline) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    guide->setEnabled(true);
    // One index below the range and two above it: all fall back to pointer 0 instead of reaching
    // outside the overlays.
    for (int32_t index : {-1, 6, 42}) {
        overlays().showMask(true, CCPoint(10, 20), index);
        EXPECT_TRUE(overlay(Overlay::kPointer0)->isVisible()) << index;
        EXPECT_TRUE(overlay(Overlay::kPointer0)->getPosition().equals(CCPoint(10, 20))) << index;
    }
    // The dark layer has a valid index but is no pointer, so there is no fallback: pointer 0 is
    // hidden and the layer itself goes to the running scene.
    overlays().showMask(true, CCPoint(0, 0), Overlay::kDarkLayer);
    EXPECT_FALSE(overlay(Overlay::kPointer0)->isVisible());
    EXPECT_EQ(overlay(Overlay::kDarkLayer)->getParent(), director->getRunningScene());
}

TEST_F(GuideOverlays_, TheDarkLayerFadesUnderTheUIRootInOneSecond) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    guide->setEnabled(true);
    auto* dark = dynamic_cast<CCLayerColor*>(overlay(Overlay::kDarkLayer));
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->getColor().r, 64);
    // The sequence fades in, out and in again, so each direction starts from the end of the other.
    for (bool on : {true, false, true}) {
        overlays().showDarkLayer(on);
        EXPECT_EQ(dark->getParent(), getUIRoot());
        EXPECT_EQ(dark->getZOrder(), InstructionOverlays::kDarkLayerZ);
        frames->step(30);
        // Halfway between 0 and 125 is about 62 in both directions, so the same bounds serve for
        // fading in and out.
        EXPECT_GT(dark->getOpacity(), 40);
        EXPECT_LT(dark->getOpacity(), 90);
        // Together with the 30 frames above this makes 62, just past the 60 frames of the fade, so
        // the opacity has reached its end value.
        frames->step(32);
        EXPECT_EQ(dark->getOpacity(), on ? 125 : 0) << on;
    }
}

TEST_F(GuideOverlays_, AFlippedSpokesmanMirrorsTheDialogueWhileTheAsidesTextStaysReadable) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    loadScripts(R"(<script name="main"><spokesman visible="1" flip="1" sprite="1"/>)"
                R"(<aside text="hello"/><call function="pass" jump="time@1000"/></script>)");
    // One start runs the spokesman and the aside and then stops at the pass, whose long rule keeps
    // the dialogue as it is for the checks.
    guide->startScript("main", 1);
    CCNode* dialogue = overlay(Overlay::kDialogue);
    EXPECT_EQ(dialogue->getParent(), director->getRunningScene());
    EXPECT_TRUE(dialogue->isVisible());
    // A scale of -1 mirrors everything inside the dialogue, the text included.
    EXPECT_EQ(dialogue->getScaleX(), -1.0f);
    BubbleLayer* small = bubbleOf(overlay(Overlay::kSmallBubble));
    BubbleLayer* big = bubbleOf(overlay(Overlay::kBigBubble));
    EXPECT_TRUE(small->isVisible());
    EXPECT_FALSE(big->isVisible());
    EXPECT_STREQ(small->messageLabel()->getString(), "hello");
    // The label is mirrored once more inside the mirrored dialogue: it reads as written.
    EXPECT_TRUE(small->messageLabel()->isFlipX());
    EXPECT_TRUE(big->messageLabel()->isFlipX());

    // Unflipping has to undo both the scale and the label's own mirroring; undoing just one would
    // leave the text reversed.
    overlays().setDialogFlip(false);
    EXPECT_EQ(dialogue->getScaleX(), 1.0f);
    EXPECT_FALSE(small->messageLabel()->isFlipX());
    // With an action text the big bubble speaks.
    overlays().showAside("go", "act");
    EXPECT_TRUE(big->isVisible());
    EXPECT_FALSE(small->isVisible());
    EXPECT_STREQ(big->messageLabel()->getString(), "go");
}

TEST_F(GuideOverlays_, TheLayoutsPortraitsFollowTheChosenStartingHero) {
    struct Case {
        int selectedHero;
        int32_t layout;
        std::array<int, 3> frames;
    };
    // Layout n normally uses pictures 3n + 1 to 3n + 3, so layout 1 has 4, 5 and 6. Hero 2 swaps
    // one picture in each layout: the middle one of layout 0 for 12, the first of layout 1 for 11
    // and the first of layout 2 for 10.
    const Case cases[] = {
        {1, 0, {1, 2, 3}},  {1, 1, {4, 5, 6}},  {1, 2, {7, 8, 9}}, {2, 0, {1, 12, 3}},
        {2, 1, {11, 5, 6}}, {2, 2, {10, 8, 9}}, {3, 1, {4, 5, 6}},
    };
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    for (const Case& c : cases) {
        // The names are computed from this stored choice on each call, so neither a UI root nor a
        // loaded dialogue is needed.
        defaults->setIntegerForKey("selected-hero", c.selectedHero);
        const std::array<std::string, 3> names = InstructionLayer::portraitFrameNames(c.layout);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(names[i], "layout/layoutpic/xsyd_zd" + std::to_string(c.frames[i]) + ".png")
                << c.selectedHero << " " << c.layout << " " << i;
    }
}

TEST_F(GuideOverlays_, ALayoutMovesTheCurrentBubbleAndAnUnknownOneKeepsIt) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    guide->setEnabled(true);
    auto* dialogue = dynamic_cast<InstructionLayer*>(overlay(Overlay::kDialogue));
    CCNode* big = overlay(Overlay::kBigBubble);
    // Layout 1 is set first because a wrong fallback to layout 0 could otherwise not be told from
    // keeping the current one.
    overlays().setDialogLayout(1);
    EXPECT_EQ(dialogue->layoutIndex(), 1);
    EXPECT_EQ(big->getParent(), dialogue->bubblePlace(1));
    // Valid layouts are 0 to 2, so 3 is the first value past the end.
    for (int32_t sprite : {-1, 3, 100}) {
        overlays().setDialogLayout(sprite);
        EXPECT_EQ(dialogue->layoutIndex(), 1) << sprite;
        EXPECT_EQ(big->getParent(), dialogue->bubblePlace(1)) << sprite;
    }
}

TEST_F(GuideOverlays_, ExtraPointersStandOnTheUIRootUntilCleared) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    guide->setEnabled(true);
    // Each call adds a further pointer, kept in the order of the calls, unlike the mask, which
    // shows one pointer at a time.
    overlays().showExtraArrow(CCPoint(50, 60), 180);
    overlays().showExtraArrow(CCPoint(70, 80), 90);
    ASSERT_EQ(overlays().extraArrows().size(), 2u);
    CCNode* first = overlays().extraArrows()[0];
    EXPECT_EQ(first->getParent(), getUIRoot());
    EXPECT_EQ(first->getRotation(), 180);
    EXPECT_TRUE(first->getPosition().equals(CCPoint(50, 60)));
    // The script clears the pointers in its first step; the pass after it merely keeps the script
    // from ending.
    loadScripts(R"(<script name="main"><call function="hide_arrow"/>)"
                R"(<call function="pass" jump="time@1000"/></script>)");
    guide->startScript("main", 1);
    EXPECT_TRUE(overlays().extraArrows().empty());
    EXPECT_FALSE(overlays().isArrowShown());
}

TEST_F(GuideOverlays_, DuringASceneChangeTheOverlaysShowInTheSceneTheCloudsHold) {
    arrive({at(1, kTowerKind, 1, 20, 20)});
    guide->setEnabled(true);
    CCScene* village = director->getRunningScene();
    // Kept for comparison, since the clouds become the running scene while the change lasts.
    CCScene* next = nullptr;
    CloudScene::enter(
        [&next] {
            // The clouds call this later, while frames are stepped, so next stays null until the
            // new scene is made.
            next = CCScene::create();
            return next;
        },
        CloudScene::kThroughCloud);
    frames->step();
    auto* cloud = dynamic_cast<CloudScene*>(director->getRunningScene());
    ASSERT_NE(cloud, nullptr);
    ASSERT_EQ(cloud->getOutgoingScene(), village);
    // The running scene is now the cloud scene, yet the pointer has to go to the scene inside it.
    overlays().showMask(true, CCPoint(10, 10), Overlay::kPointer0);
    EXPECT_EQ(overlay(Overlay::kPointer0)->getParent(), village) << "the scene being left";
    // Once the incoming scene exists, it takes over from the outgoing one as the place for
    // overlays.
    ASSERT_TRUE(frames->stepUntil([&] { return cloud->getIncomingScene() != nullptr; }));
    overlays().showOverlay(Overlay::kDialogue);
    EXPECT_EQ(overlay(Overlay::kDialogue)->getParent(), next) << "the scene being entered";
    EXPECT_EQ(overlay(Overlay::kDialogue)->getZOrder(), InstructionOverlays::kOverlayZ);
    // The guide is disabled while the clouds still run, and the change must nevertheless finish
    // with next as the running scene.
    guide->setEnabled(false);
    ASSERT_TRUE(frames->stepUntil([&] { return director->getRunningScene() == next; }));
}

}  // namespace
