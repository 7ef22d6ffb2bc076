/*
 * Drives a control button with simulated touches and checks its events, click callbacks, states,
 * titles, backgrounds and drawing. The fixture puts the button over a full-window control, and
 * both write to one log, so a test can tell whether the button took a touch or let it pass. Clicks
 * are counted apart from the log because a silent event is still sent. Checks of pixels need a
 * drawn frame after each change.
 */
#include "engine/extension/CCControlButton.h"

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/render/CCSpriteFrame.h"
#include "tests/engine/extension/ControlTestSupport.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

// Sets one bit for each event: with a total of 3 this would be 8 - 1 = 7, the bits 1, 2 and 4.
constexpr CCControlEvent kAllEvents = (1u << kControlEventTotalNumber) - 1;
const SEL_CCControlHandler onEvent = cccontrol_selector(Handler::onEvent);

// The click callback is a plain function with no place for a test object, so its count lives
// outside the fixture and SetUp resets it.
int g_clicks = 0;
void countClick() {
    ++g_clicks;
}

// A 40 x 20 button centred in the window, over a receiver at a lower priority that takes
// what the button leaves.
class Buttons : public SpriteTest {
protected:
    // The box follows from the centred anchor: 48 - 20 = 28 to 68 across and 32 - 10 = 22 to 42
    // up. Tests below rely on these edges.
    void SetUp() override {
        SpriteTest::SetUp();
        g_clicks = 0;
        CCControlButton::setClickCallback(&countClick);
        below = LoggingControl::create(&log, "below", CCSize(kWidth, kHeight));
        below->setDefaultTouchPriority(5);
        scene->addChild(below);
        button = CCControlButton::create(solid(kBlue));
        button->setPreferredSize(CCSize(40, 20));
        button->setPosition(CCPoint(48, 32));  // covers (28, 22) to (68, 42)
        scene->addChild(button);
    }
    // The callback belongs to the class, not to the button, so it would stay set for later tests
    // if it were not cleared here.
    void TearDown() override {
        CCControlButton::setClickCallback(nullptr);
        SpriteTest::TearDown();
    }
    // A background of one colour.
    static CCScale9Sprite* solid(const Rgba& colour) {
        return CCScale9Sprite::createWithSpriteFrame(
            CCSpriteFrame::create(texture(3, 3, std::vector<Rgba>(9, colour)), CCRect(0, 0, 3, 3)));
    }
    // Whether the frame holds a pixel of exactly the colour inside the button's box.
    bool inkOf(const Rgba& colour) const {
        for (int y = 22; y < 42; ++y)
            for (int x = 28; x < 68; ++x)
                if (gl.readPixel(x, y) == colour) return true;
        return false;
    }

    // Shared by the handler and the control below, so the log also keeps the order between them.
    EventLog log;
    Handler handler{&log, "h"};
    LoggingControl* below = nullptr;
    CCControlButton* button = nullptr;
};

// The two ways of creating a button differ in their title defaults: with a background it is Arial
// 30, with none Helvetica 12.
TEST_F(Buttons, MadeCentredWhiteOpaqueAndTouchable) {
    EXPECT_TRUE(button->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_FALSE(button->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(button->getContentSize().equals(CCSize(40, 20)));
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_TRUE(SameColour(button->getColor(), ccColor3B{255, 255, 255}));
    EXPECT_TRUE(button->isOpacityModifyRGB());
    EXPECT_TRUE(button->getZoomOnTouchDown());
    EXPECT_EQ(button->getHorizontalMargin(), 8);
    EXPECT_EQ(button->getVerticalMargin(), 2);
    EXPECT_STREQ(button->getTitleTTFForState(CCControlStateNormal), "Arial");
    EXPECT_EQ(button->getTitleTTFSizeForState(CCControlStateNormal), 30);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "");

    CCControlButton* plain = CCControlButton::create();
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->getTitleTTFForState(CCControlStateNormal), "Helvetica");
    EXPECT_EQ(plain->getTitleTTFSizeForState(CCControlStateNormal), 12);
}

// A click sounds only if an event is both listened for and missing from the silent mask. With down
// (1) and up inside (32) listened, a mask of 32 leaves one click of two.
TEST_F(Buttons, ATapClicksForEachListenedEventThatIsNotSilent) {
    struct Case {
        const char* what;
        CCControlEvent listened;
        int silent;
        int clicks;
    };
    const Case cases[] = {
        {"down and up inside", CCControlEventTouchDown | CCControlEventTouchUpInside, 0, 2},
        {"up inside silent", CCControlEventTouchDown | CCControlEventTouchUpInside, 32, 1},
        {"down silent", CCControlEventTouchDown | CCControlEventTouchUpInside, 1, 1},
        {"up inside only", CCControlEventTouchUpInside, 0, 1},
        {"no handler for either", CCControlEventTouchCancel, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Null target and selector match every registration, so the handler of the previous row
        // does not answer in this one.
        button->removeTarget(nullptr, nullptr, kAllEvents);
        button->addTarget(&handler, onEvent, c.listened);
        button->setSilentEvent(c.silent);
        g_clicks = 0;
        touches->tap(1, CCPoint(48, 32));
        EXPECT_EQ(g_clicks, c.clicks);
    }
    // The log is not cleared between rows, so it holds 2 + 2 + 2 + 1 + 0 = 7 events.
    EXPECT_TRUE(log.size() == 7u) << log.size();  // the events were sent all the same
}

TEST_F(Buttons, TapOnlyButtonsSendTouchUpInsideOnlyForAFingerThatStayedWithin10Points) {
    struct Case {
        CCPoint away;
        bool sent;
    };
    // The limit is inclusive and counts whole points from where the finger went down: 58 is 10
    // away and passes, while 59 and 37 are 11 away and fail.
    const Case cases[] = {
        {CCPoint(58, 32), true},    {CCPoint(59, 32), false}, {CCPoint(48, 22), true},
        {CCPoint(48, 21.5f), true},  // the finger left the button: outside, but 10.5 truncates
        {CCPoint(37, 32), false},
    };
    button->addTarget(&handler, onEvent, CCControlEventTouchUpInside);
    button->setTapOnly(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away.x);
        log.clear();
        g_clicks = 0;
        touches->down(1, CCPoint(48, 32));
        touches->moveTo(1, c.away);
        // The finger returns to the start before it lifts, so a refused tap shows that the button
        // remembers the farthest move and not just the last position.
        touches->moveTo(1, CCPoint(48, 32));
        touches->up(1, CCPoint(48, 32));
        EXPECT_EQ(log.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(g_clicks, c.sent ? 1 : 0);
    }
    // Without tap only, a wandering finger still presses the button.
    button->setTapOnly(false);
    log.clear();
    touches->down(1, CCPoint(48, 32));
    // This is 17 points across, well past the tap limit, yet still inside the box that ends at 68
    // by 42.
    touches->moveTo(1, CCPoint(65, 40));
    touches->up(1, CCPoint(65, 40));
    EXPECT_EQ(log, (EventLog{"h:upInside"}));
}

// The box ends at x 68. Moving from 50 to 80 crosses the edge and sends an exit, 80 to 85 stays
// outside, and 85 to 50 sends an enter. The final lift at 90 sends only an up outside, since no
// move came before it.
TEST_F(Buttons, DraggingOutAndBackSendsExitOutsideEnterAndInside) {
    button->addTarget(&handler, onEvent, kAllEvents);
    touches->down(1, CCPoint(48, 32));
    EXPECT_EQ(button->getState(), CCControlStateHighlighted);
    EXPECT_TRUE(button->isPushed());
    touches->moveTo(1, CCPoint(50, 32));
    touches->moveTo(1, CCPoint(80, 32));
    EXPECT_EQ(button->getState(), CCControlStateNormal);
    EXPECT_FALSE(button->isHighlighted());
    touches->moveTo(1, CCPoint(85, 32));
    touches->moveTo(1, CCPoint(50, 32));
    EXPECT_EQ(button->getState(), CCControlStateHighlighted);
    touches->moveTo(1, CCPoint(51, 32));
    touches->up(1, CCPoint(90, 32));
    EXPECT_EQ(log, (EventLog{"h:down", "h:dragInside", "h:dragExit", "h:dragOutside", "h:dragEnter",
                             "h:dragInside", "h:upOutside"}));
    EXPECT_EQ(g_clicks, 1);  // touch down only
    EXPECT_EQ(button->getState(), CCControlStateNormal);
    EXPECT_FALSE(button->isPushed());

    log.clear();
    touches->down(1, CCPoint(48, 32));
    touches->cancelAll();
    EXPECT_EQ(log, (EventLog{"h:down", "h:cancel"}));
    // The second touch down adds the second click. Every event is listened for here, so the count
    // also shows that drags, a cancel and an up outside make no click.
    EXPECT_EQ(g_clicks, 2);
    EXPECT_EQ(button->getState(), CCControlStateNormal);
}

// Four taps each miss for a different reason: x 69 is just past the edge at 68, then the button is
// hidden, then disabled, then the parent of another button is hidden. Each must reach the control
// below and leave no "h:" entry.
TEST_F(Buttons, AButtonOutsideTheFingerHiddenOrDisabledLetsTheTouchPass) {
    CCNode* parent = CCNode::create();
    scene->addChild(parent);
    CCControlButton* inner = CCControlButton::create(solid(kBlue));
    inner->setPreferredSize(CCSize(20, 20));
    inner->setPosition(CCPoint(10, 10));
    parent->addChild(inner);
    inner->addTarget(&handler, onEvent, kAllEvents);
    button->addTarget(&handler, onEvent, kAllEvents);

    touches->tap(1, CCPoint(69, 32));  // just beside the button
    button->setVisible(false);
    touches->tap(1, CCPoint(48, 32));
    // Shown again before it is disabled, so that the next tap tests the disabled state alone.
    button->setVisible(true);
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), CCControlStateDisabled);
    touches->tap(1, CCPoint(48, 32));
    // The inner button itself stays visible and enabled; hiding its parent must be enough to stop
    // it.
    parent->setVisible(false);
    touches->tap(1, CCPoint(10, 10));
    EXPECT_EQ(log, (EventLog{"below.began", "below.began", "below.began", "below.began"}));
    EXPECT_EQ(g_clicks, 0);
}

// The first press shows the normal zoom to 1.1 and back, which gives the selected case something
// to differ from. The steps give the zoom time to finish before the scale is read.
TEST_F(Buttons, ASelectedButtonOnlyDropsItsHighlightAndNeverZooms) {
    button->addTarget(&handler, onEvent, kAllEvents);
    touches->down(1, CCPoint(48, 32));
    frames->step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    touches->up(1, CCPoint(48, 32));
    frames->step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    button->setSelected(true);
    log.clear();
    touches->down(1, CCPoint(48, 32));
    EXPECT_TRUE(button->isHighlighted());
    frames->step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    touches->moveTo(1, CCPoint(80, 32));
    EXPECT_FALSE(button->isHighlighted());
    touches->moveTo(1, CCPoint(48, 32));
    touches->up(1, CCPoint(48, 32));
    // Leaving and coming back sent no drag events, although all are listened for. The lift inside
    // still counts as a press.
    EXPECT_EQ(log, (EventLog{"h:down", "h:upInside"}));
}

TEST_F(Buttons, TitlesColoursAndLabelsFallBackToTheNormalState) {
    button->setTitleForState(CCString::create("Go"), CCControlStateNormal);
    button->setTitleColorForState(ccColor3B{1, 2, 3}, CCControlStateNormal);
    EXPECT_STREQ(button->getTitleForState(CCControlStateDisabled)->getCString(), "Go");
    EXPECT_TRUE(
        SameColour(button->getTitleColorForState(CCControlStateHighlighted), ccColor3B{1, 2, 3}));
    // A state without a label of its own returns the very label of the normal state, not a copy.
    EXPECT_EQ(button->getTitleLabelForState(CCControlStateDisabled),
              button->getTitleLabelForState(CCControlStateNormal));
    // A null title for the normal state is kept as null, and the fallback passes it on. The empty
    // default text does not come back.
    button->setTitleForState(nullptr, CCControlStateNormal);
    EXPECT_EQ(button->getTitleForState(CCControlStateDisabled), nullptr);
    button->setTitleColorForState(ccColor3B{1, 2, 3}, CCControlStateDisabled);
    // Setting a state's colour twice must replace the first value, not keep it.
    button->setTitleColorForState(ccColor3B{4, 5, 6}, CCControlStateDisabled);
    EXPECT_TRUE(
        SameColour(button->getTitleColorForState(CCControlStateDisabled), ccColor3B{4, 5, 6}));

    // Made with new alone, so the getters have to answer with defaults: an empty title, white and
    // no background. The test owns this one and releases it.
    CCControlButton* bare = new CCControlButton();  // never initialised: no tables
    EXPECT_STREQ(bare->getTitleForState(CCControlStateNormal)->getCString(), "");
    EXPECT_TRUE(
        SameColour(bare->getTitleColorForState(CCControlStateNormal), ccColor3B{255, 255, 255}));
    EXPECT_EQ(bare->getBackgroundSpriteForState(CCControlStateNormal), nullptr);
    bare->release();
}

// The highlighted state has its own text but no label, so the one label changes its words on the
// press and back on the lift.
TEST_F(Buttons, AStateShowsItsOwnTitleOnlyOnceTheButtonIsInIt) {
    button->setTitleForState(CCString::create("Go"), CCControlStateNormal);
    button->setTitleForState(CCString::create("Going"), CCControlStateHighlighted);
    auto* label = static_cast<CCLabelTTF*>(button->getTitleLabel());
    EXPECT_STREQ(label->getString(), "Go");
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "Go");
    touches->down(1, CCPoint(48, 32));
    EXPECT_STREQ(label->getString(), "Going");
    touches->up(1, CCPoint(48, 32));
    EXPECT_STREQ(label->getString(), "Go");

    // A font for a state gives that state its own label. It takes the normal title "Go", as the
    // state has none, and stays hidden until the button is disabled.
    button->setTitleTTFForState("DejaVu Sans", CCControlStateDisabled);
    auto* disabledLabel =
        static_cast<CCLabelTTF*>(button->getTitleLabelForState(CCControlStateDisabled));
    EXPECT_NE(disabledLabel, label);
    EXPECT_STREQ(disabledLabel->getString(), "Go");
    EXPECT_FALSE(disabledLabel->isVisible());
    button->setTitleTTFSizeForState(20, CCControlStateDisabled);
    EXPECT_EQ(button->getTitleTTFSizeForState(CCControlStateDisabled), 20);
    button->setEnabled(false);
    EXPECT_EQ(button->getTitleLabel(), disabledLabel);
    EXPECT_TRUE(disabledLabel->isVisible());
    EXPECT_FALSE(label->isVisible());
}

// Margins count on both sides: the default 8 and 2 add 16 to the width and 4 to the height. After
// setMargins(2, 1) they add 4 and 2.
TEST_F(Buttons, WithoutAPreferredSizeTheBackgroundFollowsTheTitleAndItsMargins) {
    button->setTitleForState(CCString::create("Wide title"), CCControlStateNormal);
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(CCSize(40, 20)));
    // A zero size lifts the fixed 40 x 20, which had held even against a longer title.
    button->setPreferredSize(CCSizeZero);
    const CCSize title = button->getTitleLabel()->getContentSize();
    ASSERT_GT(title.width, 0);
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(
        CCSize(title.width + 16, title.height + 4)));
    EXPECT_TRUE(button->getContentSize().equals(CCSize(title.width + 16, title.height + 4)));
    button->setMargins(2, 1);
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(
        CCSize(title.width + 4, title.height + 2)));

    // A preferred width alone: the height follows the title.
    button->setPreferredSize(CCSize(80, 0));
    // With one side preferred, the other is the bare title height, with no margin added.
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(CCSize(80, title.height)));
}

TEST_F(Buttons, EachStateDrawsItsOwnBackgroundAndTitleColour) {
    constexpr Rgba kYellow = {255, 255, 0, 255};
    constexpr Rgba kMagenta = {255, 0, 255, 255};
    // Without the zoom the button keeps its size while pressed, so the sampled points mean the
    // same in each state.
    button->setZoomOnTouchDown(false);
    button->setBackgroundSpriteForState(solid(kGreen), CCControlStateHighlighted);
    button->setBackgroundSpriteForState(solid(kRed), CCControlStateDisabled);
    EXPECT_TRUE(button->getBackgroundSpriteForState(CCControlStateDisabled)
                    ->getContentSize()
                    .equals(CCSize(40, 20)));  // takes the preferred size
    button->setTitleForState(CCString::create("MM"), CCControlStateNormal);
    button->setTitleTTFSizeForState(16, CCControlStateNormal);
    button->setTitleColorForState(ccColor3B{255, 255, 0}, CCControlStateNormal);
    button->setTitleColorForState(ccColor3B{255, 0, 255}, CCControlStateHighlighted);

    drawFrame();
    // The point (30, 24) lies two pixels in from the lower left corner, clear of the centred
    // title, so it shows the background alone.
    EXPECT_EQ(gl.readPixel(30, 24), kBlue);
    EXPECT_TRUE(inkOf(kYellow));
    EXPECT_FALSE(inkOf(kMagenta));

    touches->down(1, CCPoint(48, 32));
    drawFrame();
    EXPECT_EQ(gl.readPixel(30, 24), kGreen);
    EXPECT_TRUE(inkOf(kMagenta));
    EXPECT_FALSE(inkOf(kYellow));
    touches->up(1, CCPoint(48, 32));

    button->setEnabled(false);
    drawFrame();
    EXPECT_EQ(gl.readPixel(30, 24), kRed);
    EXPECT_TRUE(inkOf(kYellow));  // the normal colour: the disabled state has none

    button->setGrayScale(true);
    EXPECT_TRUE(button->isGrayScale());
    drawFrame();
    const Rgba grey = gl.readPixel(30, 24);
    // Equal channels mean grey. The check above zero rules out black, which would also have equal
    // channels.
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r > 0) << grey;
    // Back to the normal state with the grey setting untouched: its blue background must turn grey
    // too, not just the one that was on show when the setting was made.
    button->setEnabled(true);
    drawFrame();
    const Rgba normalGrey = gl.readPixel(30, 24);
    EXPECT_TRUE(normalGrey.r == normalGrey.g && normalGrey.g == normalGrey.b) << normalGrey;
}

// The pressed background is not on show when the opacity is set. It must take the value at once,
// or the button would jump to full opacity on a press.
TEST_F(Buttons, OpacityReachesEveryBackgroundOnShowOrNot) {
    CCScale9Sprite* pressed = solid(kGreen);
    button->setBackgroundSpriteForState(pressed, CCControlStateHighlighted);
    button->setOpacity(100);
    EXPECT_EQ(pressed->getOpacity(), 100);
    EXPECT_EQ(button->getBackgroundSpriteForState(CCControlStateNormal)->getOpacity(), 100);
    EXPECT_EQ(static_cast<CCLabelTTF*>(button->getTitleLabel())->getOpacity(), 100);
}

// The window spans y 10 to 40 and the row 30 to 50, so 35 hits the visible half and 45 the hidden
// one.
TEST_F(Buttons, AButtonScrolledOutOfAClippingListDoesNotReact) {
    // A 40 x 30 window at (10, 10) onto a list whose button shows only its lower half.
    CCScrollView* list = CCScrollView::create(CCSize(40, 30), nullptr);
    list->setPosition(CCPoint(10, 10));
    list->setContentSize(CCSize(40, 60));
    scene->addChild(list);
    CCControlButton* row = CCControlButton::create(solid(kGreen));
    row->setPreferredSize(CCSize(40, 20));
    list->addChild(row);
    row->setPosition(CCPoint(0, 20));  // the world's (10, 30) to (50, 50)
    row->addTarget(&handler, onEvent, CCControlEventTouchDown);
    touches->tap(1, CCPoint(30, 45));  // on the hidden half: still pressed
    EXPECT_EQ(log, (EventLog{"h:down"}));

    // Clipping on screen does not limit touches until this call. The same tap at 45 then goes to
    // the control below instead of the row.
    list->updateTouchRects();
    touches->tap(1, CCPoint(30, 45));
    touches->tap(1, CCPoint(30, 35));  // on the visible half
    EXPECT_EQ(log, (EventLog{"h:down", "below.began", "h:down"}));
    // One click for each of the two touch downs the row received; the tap that passed through made
    // none.
    EXPECT_EQ(g_clicks, 2);
}

}  // namespace
