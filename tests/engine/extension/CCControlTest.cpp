/*
 * Checks how a CCControl keeps its target and action pairs, sends events to them, tests touches
 * against its box and holds its state flags. The fixture owns one bare control and two handlers
 * that write to one shared log, so the event tests register handlers, send a mask of events and
 * compare the log with the expected order. The later tests put controls under a parent, give them
 * children or add them to the scene, where position, colour and touch priority come into play.
 */
#include "engine/extension/CCControl.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/CCTouchHandler.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"
#include "tests/engine/extension/ControlTestSupport.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

// Holds the control through the one reference that new gives, so a test may hand it to a parent
// node and the release in TearDown still balances.
class Controls : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        control = new CCControl();
        // A failure here skips the test body but TearDown still runs, so the control is released
        // either way.
        ASSERT_TRUE(control->init());
    }
    void TearDown() override {
        // The control goes before the base tears down what its SetUp prepared; the handlers are
        // members and outlive both steps.
        control->release();
        SpriteTest::TearDown();
    }
    // A touch whose GL location is the point.
    static CCTouch* touchAt(const CCPoint& glPoint) {
        auto* touch = new CCTouch();
        const float height = CCDirector::sharedDirector()->getWinSize().height;
        // A touch stores y downwards from the top of the window while GL counts upwards, hence the
        // flip: in a window 100 high, GL y 15 is stored as 85.
        touch->setTouchInfo(0, glPoint.x, height - glPoint.y);
        touch->autorelease();
        return touch;
    }

    // Declared before the handlers that point to it, so it is built before them and destroyed
    // after them.
    EventLog log;
    Handler a{&log, "a"};
    Handler b{&log, "b"};
    CCControl* control = nullptr;
};

const SEL_CCControlHandler controlOnEvent = cccontrol_selector(Handler::onEvent);
const SEL_CCControlHandler onOther = cccontrol_selector(Handler::onOther);

TEST_F(Controls, InitCompletesTheControl) {
    EXPECT_EQ(control->getState(), CCControlStateNormal);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(control->isSelected());
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(control->getDefaultTouchPriority(), 1);
    EXPECT_EQ(control->getOpacity(), 0);
    EXPECT_TRUE(SameColour(control->getColor(), ccColor3B{0, 0, 0}));
}

TEST_F(Controls, EventsGoLowestBitFirstAndTheAnswerSaysWhetherAnyoneListened) {
    // The handler for the higher bit is registered first, so the order in the log can come from
    // the bits alone and not from the registration.
    control->addTarget(&a, controlOnEvent, CCControlEventTouchUpInside);
    control->addTarget(&b, controlOnEvent, CCControlEventTouchDown);

    EXPECT_FALSE(control->sendActionsForControlEvents(CCControlEventTouchDragInside));
    // An event without listeners yields an empty list, not a null one, so the count can be read
    // directly.
    EXPECT_EQ(control->dispatchListForControlEvent(CCControlEventTouchDragInside)->count(), 0u);

    EXPECT_TRUE(control->sendActionsForControlEvents(CCControlEventTouchDown |
                                                     CCControlEventTouchUpInside));
    EXPECT_EQ(log, (EventLog{"b:down", "a:upInside"}));

    // A pair without a target still counts as a listener; a pair added twice runs twice.
    log.clear();
    control->addTarget(nullptr, controlOnEvent, CCControlEventTouchCancel);
    EXPECT_TRUE(control->sendActionsForControlEvents(CCControlEventTouchCancel));
    control->addTarget(&a, controlOnEvent, CCControlEventValueChanged);
    control->addTarget(&a, controlOnEvent, CCControlEventValueChanged);
    control->sendActionsForControlEvents(CCControlEventValueChanged);
    // The pair without a target wrote nothing to the log, so both entries come from the pair added
    // twice.
    EXPECT_EQ(log, (EventLog{"a:valueChanged", "a:valueChanged"}));
}

TEST_F(Controls, BitsAboveTheNinthAreIgnoredByEveryOperation) {
    // Bit index 9, value 512, is the first one above the nine event bits.
    const CCControlEvent tenth = 1u << 9;
    control->addTarget(&a, controlOnEvent, tenth | CCControlEventTouchDown);
    EXPECT_FALSE(control->sendActionsForControlEvents(tenth));
    // Both bits lie out of range, so this removes nothing, and the touch down registration must
    // still answer below.
    control->removeTarget(&a, controlOnEvent, tenth | (1u << 31));
    EXPECT_TRUE(control->sendActionsForControlEvents(CCControlEventTouchDown | tenth));
    EXPECT_EQ(log, (EventLog{"a:down"}));
}

TEST_F(Controls, RemovalMatchesWhatIsGivenPerEvent) {
    // A null target or action works as a wildcard, and removal touches just the events named in
    // the mask.
    struct Case {
        const char* what;
        CCObject* target;
        SEL_CCControlHandler action;
        CCControlEvent events;
        EventLog left;  // after sending touch down and touch up inside
    };
    // The three pairs registered on two events give six entries when nothing is removed. The first
    // row takes away one and leaves five, the second takes the shared action from both handlers on
    // both events and leaves two, the third takes both actions of one handler from touch down and
    // leaves four, and the last empties touch down and leaves three.
    const Case cases[] = {
        {"another event only",
         &a,
         controlOnEvent,
         CCControlEventTouchUpInside,
         {"a:down", "a.other:down", "b:down", "a.other:upInside", "b:upInside"}},
        {"an action of every target",
         nullptr,
         controlOnEvent,
         CCControlEventTouchDown | CCControlEventTouchUpInside,
         {"a.other:down", "a.other:upInside"}},
        {"every action of a target",
         &a,
         nullptr,
         CCControlEventTouchDown,
         {"b:down", "a:upInside", "a.other:upInside", "b:upInside"}},
        {"everything of an event",
         nullptr,
         nullptr,
         CCControlEventTouchDown,
         {"a:upInside", "a.other:upInside", "b:upInside"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new control for each row keeps the removals from adding up.
        auto* fresh = new CCControl();
        fresh->init();
        const CCControlEvent both = CCControlEventTouchDown | CCControlEventTouchUpInside;
        fresh->addTarget(&a, controlOnEvent, both);
        fresh->addTarget(&a, onOther, both);
        fresh->addTarget(&b, controlOnEvent, both);
        fresh->removeTarget(c.target, c.action, c.events);
        // The log is shared by all rows, so the entries of the row before must go first.
        log.clear();
        fresh->sendActionsForControlEvents(both);
        EXPECT_EQ(log, c.left);
        fresh->release();
    }
}

TEST_F(Controls, ATargetThatIsDestroyedLeavesItsControls) {
    // Made on the heap so that the release below really destroys it. If a control retained its
    // targets, the handler would live on and still be logged.
    auto* gone = new Handler(&log, "gone");
    control->addTarget(gone, controlOnEvent, CCControlEventTouchDown | CCControlEventTouchUpInside);
    control->addTarget(&a, controlOnEvent, CCControlEventTouchDown);
    // A second control shows that a dying target leaves each control it was added to, not just one
    // of them.
    auto* other = new CCControl();
    other->init();
    other->addTarget(gone, controlOnEvent, CCControlEventTouchDown);
    gone->release();

    EXPECT_TRUE(control->sendActionsForControlEvents(CCControlEventTouchDown));
    EXPECT_EQ(log, (EventLog{"a:down"}));
    EXPECT_EQ(control->dispatchListForControlEvent(CCControlEventTouchDown)->count(), 1u);
    // Nothing listens any more: no click sound would follow.
    EXPECT_FALSE(control->sendActionsForControlEvents(CCControlEventTouchUpInside));
    EXPECT_FALSE(other->sendActionsForControlEvents(CCControlEventTouchDown));
    other->release();
}

TEST_F(Controls, AHandlerMayDropItsOwnControl) {
    // The control's last owner lets go while it sends: it lives until sending ends.
    struct Dropper : CCObject {
        // The sole reference to the control, so releasing it inside the handler drops the last
        // owner while the send is still running.
        CCControl* held = nullptr;
        int calls = 0;
        void drop(CCObject*, CCControlEvent) {
            ++calls;
            // The second event finds null here and releases nothing, so the reference is given
            // back once.
            if (held) held->release();
            held = nullptr;
        }
    } dropper;
    dropper.held = new CCControl();
    dropper.held->init();
    dropper.held->addTarget(&dropper, cccontrol_selector(Dropper::drop),
                            CCControlEventTouchDown | CCControlEventTouchUpInside);
    dropper.held->sendActionsForControlEvents(CCControlEventTouchDown |
                                              CCControlEventTouchUpInside);
    // The second call comes after the release in the first, which works only if the control keeps
    // itself alive for the whole send.
    EXPECT_EQ(dropper.calls, 2);
}

TEST_F(Controls, ATouchIsInsideTheBoundingBoxInTheParentsSpaceEdgesIncluded) {
    EXPECT_FALSE(control->isTouchInside(touchAt(CCPoint(0, 0))));  // no parent

    CCNode* parent = CCNode::create();
    parent->setPosition(CCPoint(10, 5));
    parent->addChild(control);
    // With the parent at (10, 5) the box covers (20, 15) to (40, 35) in the world. The first two
    // touches hit its opposite corners, the next two miss it by half a point and by one point.
    control->setPosition(CCPoint(10, 10));
    control->setContentSize(CCSize(20, 20));
    scene->addChild(parent);
    EXPECT_TRUE(control->isTouchInside(touchAt(CCPoint(20, 15))));
    EXPECT_TRUE(control->isTouchInside(touchAt(CCPoint(40, 35))));
    EXPECT_FALSE(control->isTouchInside(touchAt(CCPoint(40.5f, 35))));
    EXPECT_FALSE(control->isTouchInside(touchAt(CCPoint(19, 15))));
    // Measured from the control's own corner: (25, 20) less (20, 15) is (5, 5).
    EXPECT_TRUE(control->getTouchLocation(touchAt(CCPoint(25, 20))).equals(CCPoint(5, 5)));
}

TEST_F(Controls, EnablingSetsTheStateHighlightAndSelectionDoNot) {
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), CCControlStateDisabled);
    control->setHighlighted(true);
    control->setSelected(true);
    // Both flags were stored, as the end of the test shows, but the state follows setEnabled
    // alone.
    EXPECT_EQ(control->getState(), CCControlStateDisabled);
    control->setEnabled(true);
    EXPECT_EQ(control->getState(), CCControlStateNormal);
    EXPECT_TRUE(control->isHighlighted());
    EXPECT_TRUE(control->isSelected());
}

TEST_F(Controls, ColourAndOpacityReachTheDirectChildrenThatHaveThem) {
    CCSprite* child = CCSprite::create();
    // A plain node has neither colour nor opacity, so it must be passed over, and nothing may
    // reach the sprite below it.
    CCNode* plain = CCNode::create();
    CCSprite* grandchild = CCSprite::create();
    plain->addChild(grandchild);
    control->addChild(child);
    control->addChild(plain);

    // The default is read from a sprite and its opposite is set, so the check cannot pass by
    // leaving the flag as it was.
    const bool modifies = grandchild->isOpacityModifyRGB();
    control->setOpacityModifyRGB(!modifies);
    control->setOpacity(100);
    control->setColor(ccColor3B{10, 20, 30});
    EXPECT_EQ(control->getOpacity(), 100);
    EXPECT_EQ(child->getOpacity(), 100);
    EXPECT_TRUE(SameColour(child->getColor(), ccColor3B{10, 20, 30}));
    EXPECT_EQ(child->isOpacityModifyRGB(), !modifies);
    EXPECT_EQ(grandchild->getOpacity(), 255);
    EXPECT_TRUE(SameColour(grandchild->getColor(), ccColor3B{255, 255, 255}));
    EXPECT_EQ(grandchild->isOpacityModifyRGB(), modifies);
}

TEST_F(Controls, AControlClaimsAndSwallowsAtItsDefaultPriority) {
    LoggingControl* front = LoggingControl::create(&log, "front", CCSize(20, 20));
    LoggingControl* back = LoggingControl::create(&log, "back", CCSize(40, 40));
    // A lower number is served earlier. The back control joins the scene first, so the front one
    // heads the list by priority and not by order of adding.
    back->setDefaultTouchPriority(2);
    scene->addChild(back);
    scene->addChild(front);
    auto* first = static_cast<CCTargetedTouchHandler*>(
        director->getTouchDispatcher()->getTargetedHandlers()->objectAtIndex(0));
    EXPECT_EQ(first->getDelegate(), front);
    EXPECT_EQ(first->getPriority(), 1);
    EXPECT_TRUE(first->isSwallowsTouches());

    // Both sizes cover this point; the back control would log as well if the front one did not
    // swallow the touch.
    touches->tap(1, CCPoint(10, 10));
    EXPECT_EQ(log, (EventLog{"front.began"}));
}

}  // namespace
