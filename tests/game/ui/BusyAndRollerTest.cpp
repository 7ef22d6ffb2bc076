/*
 * Tests a roller that counts a label's number towards a target, and a busy popup that holds back
 * touches until it is closed. The roller tests mostly step frames by fixed times, so the number
 * expected at each moment is the start plus speed times time. The popup test places a touch probe
 * beneath and counts the taps that get through.
 */
#include "game/ui/NumberRoller.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/ui/ScreenMutexLayer.h"
#include "game/ui/openPopup.h"
#include "tests/game/ui/TouchProbe.h"
#include "tests/game/ui/UIRootScene.h"
#include "tests/game/ui/UITest.h"

namespace {

class Roller : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        label = CCLabelTTF::create("", "DejaVuSans", 12);
        scene->addChild(label);
    }
    NumberRoller* roll(int value) {
        NumberRoller* roller = NumberRoller::create(label, value);
        scene->addChild(roller);
        // A frame without elapsed time lets the new roller run once before a test starts its
        // timing.
        frames->stepBy(0);
        return roller;
    }
    std::string shown() const { return label->getString(); }

    CCLabelTTF* label = nullptr;
};

TEST_F(Roller, LargeChangesTakeHalfASecondSmallOnesRunAtTenASecond) {
    NumberRoller* roller = roll(100);
    // A change of 100 in half a second is 200 a second, so 0.25 seconds show 50.
    EXPECT_FLOAT_EQ(roller->speed(), 200);
    frames->stepBy(0.25f);
    EXPECT_EQ(shown(), "50");
    frames->stepBy(0.25f);
    EXPECT_EQ(shown(), "100");

    roller->setTarget(110);
    // A change of 10 runs at 10 a second and takes a full second: 105 at the half, 110 at the end,
    // and no further.
    EXPECT_FLOAT_EQ(roller->speed(), 10);
    frames->stepBy(0.5f);
    EXPECT_EQ(shown(), "105");
    frames->stepBy(0.5f);
    EXPECT_EQ(shown(), "110");
    frames->stepBy(1);
    EXPECT_EQ(shown(), "110");
}

TEST_F(Roller, ASmallDecreaseShowsAtTheNextFrame) {
    NumberRoller* roller = roll(10);
    frames->stepBy(1);
    EXPECT_EQ(shown(), "10");
    roller->setTarget(5);
    // A decrease of 5 is not counted down; one frame shows the target.
    frames->step();
    EXPECT_EQ(shown(), "5");
    roller->setTarget(-100);
    // From 5 to -100 is -105, spread over half a second: -210 a second.
    EXPECT_FLOAT_EQ(roller->speed(), -210);
    frames->stepBy(0.5f);
    EXPECT_EQ(shown(), "-100");
}

TEST_F(Roller, ANewTargetStartsFromThePreviousTargetAndDigitsAreGrouped) {
    NumberRoller* roller = roll(1000);
    frames->stepBy(0.1f);
    // 1000 in half a second is 2000 a second, so 0.1 seconds show 200.
    EXPECT_EQ(shown(), "200");
    roller->setTarget(2500000);
    EXPECT_FLOAT_EQ(roller->current(), 1000) << "from the last target, not from 200";
    frames->stepBy(0.5f);
    EXPECT_EQ(shown(), "2 500 000");
    roller->setTarget(2500000);
    EXPECT_FLOAT_EQ(roller->current(), 2500000);
    roller->setTarget(INT32_MAX);
    // The distance between these two does not fit a 32-bit integer, yet the roll has to end on the
    // target.
    roller->setTarget(INT32_MIN);
    frames->stepBy(0.5f);
    EXPECT_EQ(shown(), "-2 147 483 648");
}

// A roll ends on its target exactly, also where the float it runs in cannot hold the target
// (above 2^24) or cannot tell it from the last one.
TEST_F(Roller, ARollEndsOnItsTargetExactly) {
    // As a float this rounds up to 2147483648, which is past the integer range, so the end value
    // cannot be taken from the float.
    NumberRoller* roller = roll(INT32_MAX);
    frames->stepBy(0.5f);
    EXPECT_EQ(shown(), "2 147 483 647");
    // 2^24 + 1, which a float rounds to 16777216.
    roller->setTarget(16777217);
    frames->stepBy(0.5f);
    EXPECT_EQ(shown(), "16 777 217");
    roller->setTarget(16777216);  // the same float
    frames->step();
    EXPECT_EQ(shown(), "16 777 216");
}

TEST_F(Roller, TheLabelLivesAsLongAsTheRoller) {
    NumberRoller* roller = roll(100);
    // The scene gives up its reference here; the roller's own keeps the label alive, and with it
    // the pointer that shown() reads.
    label->removeFromParentAndCleanup(true);  // the label's owner lets it go
    frames->stepBy(0.5f);
    EXPECT_EQ(shown(), "100");
    roller->setTarget(7000);
    frames->stepBy(0.5f);
    EXPECT_EQ(shown(), "7 000");
}

// The busy popup over a UI root, with a full-window 20 x 20 panel and a touch handler beneath.
class Busy : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeLayout("layout/interface/eff_loading.ccbi", R"(
node ScreenMutexLayer {
  size contentSize 100 100 1
  node CCLayerColor { integer tag 9999 size contentSize 20 20 0 position position 38 22 0 }
}
)");
        director->replaceScene(UIRootScene::create());
        frames->step();
        beneath = TouchProbe::create(3, kWidth, kHeight);
        beneath->ignoreAnchorPointForPosition(true);
        // Covers the window beneath the popup, so a tap that is let through raises its count.
        getUIRoot()->addChild(beneath);
    }
    TouchProbe* beneath = nullptr;
};

TEST_F(Busy, SwallowsEveryTouchAndStaysUntilClosed) {
    ScreenMutexLayer* busy = openScreenMutex(getUIRoot());
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->popsIn());
    EXPECT_EQ(busy->getOpacity(), PopLayer::kDefaultDim);
    EXPECT_EQ(busy->getZOrder(), 2);
    // A second call returns the popup already open.
    EXPECT_EQ(openScreenMutex(getUIRoot()), busy);
    frames->step();
    // One tap on the panel and two beside it; neither kind closes the popup.
    for (const CCPoint& at : {centre(), CCPoint(2, 2), CCPoint(90, 60)}) touches->tap(0, at);
    frames->step();
    EXPECT_EQ(findPopup("ScreenMutexLayer", nullptr), busy);
    EXPECT_EQ(beneath->claimed, 0);

    closeScreenMutex();
    EXPECT_EQ(findPopup("ScreenMutexLayer", nullptr), nullptr);
    // Closing with no popup open does nothing.
    closeScreenMutex();
    touches->tap(0, centre());
    // The same probe now gets the tap, so the earlier 0 was the popup's doing.
    EXPECT_EQ(beneath->claimed, 1);
    EXPECT_EQ(openScreenMutex(nullptr), nullptr) << "no parent";
}

}  // namespace
