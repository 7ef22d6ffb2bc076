/*
 * Checks the state machine that turns finger events into clicks, drags, pinches and fast clicking.
 * Engine touches reach it through a feeder layer, or a test passes its own touches and events
 * directly. The machine answers through signals, which the fixture writes to a log as short texts,
 * and tests compare that log along with the active state. Time passes for the machine only through
 * EvUpdate events, so a held press never ages by itself. Reading the log empties it, so each check
 * covers just what happened since the previous one.
 */
#include "game/world/MapTouchLogicImpl.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "tests/game/ui/UITest.h"

namespace {

// Feeds the machine as the map's owning layers do: every new finger is offered through
// touchDown, and only the offered ones are followed; a cancel counts as an up.
class MachineFeeder : public CCLayer {
public:
    // Follows whatever machine the pointer holds.
    explicit MachineFeeder(MapTouchLogicImpl* const& logic) : m_logic(logic) {}
    // Registers as a targeted delegate at priority 3 that does not swallow touches, so a touch
    // claimed here still reaches delegates further down.
    void registerWithTouchDispatcher() override {
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 3, false);
    }
    // The machine's answer doubles as the claim on the touch: the dispatcher sends later moves and
    // the end of a finger only if this returned true.
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override { return m_logic->touchDown(touch); }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override {
        m_logic->process_event(EvTouchMove(touch));
    }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override {
        m_logic->process_event(EvTouchUp(touch));
    }
    void ccTouchCancelled(CCTouch* touch, CCEvent*) override {
        m_logic->process_event(EvTouchUp(touch));
    }

private:
    // A reference to the fixture's pointer, not a copy, so events go to the new machine when a
    // test destroys the old one and creates another.
    MapTouchLogicImpl* const& m_logic;
};

class MapTouches : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        logic = createMapTouchLogic();
        logic->click.connect([this](CCTouch* touch) { log.push_back("click " + finger(touch)); });
        logic->drag.connect([this](CCTouch* touch) { log.push_back("drag " + finger(touch)); });
        logic->pinch.connect([this](CCTouch* first, CCTouch* second) {
            log.push_back("pinch " + finger(first) + finger(second));
        });
        logic->fastClickMode.connect(
            [this](bool on) { log.push_back(on ? "fast on" : "fast off"); });
        auto* feeder = new MachineFeeder(logic);
        feeder->init();
        feeder->setTouchEnabled(true);
        feeder->autorelease();
        scene->addChild(feeder);
    }
    // The fingers are cancelled while the machine still exists, because the feeder passes each
    // cancel on to it.
    void TearDown() override {
        touches->cancelAll();
        destroyMapTouchLogic(logic);
        UITest::TearDown();
    }

    // The platform finger of an engine touch: slot 0 is finger 1, slot 1 finger 2.
    static std::string finger(CCTouch* touch) {
        return touch ? std::to_string(touch->getID() + 1) : "-";
    }
    // Casting to a pointer type yields null when the state is not active, so asking is harmless in
    // every state.
    template <class State>
    bool in() const {
        return logic->state_cast<const State*>() != nullptr;
    }
    // The log since the last call.
    std::vector<std::string> taken() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    void update(float dt) { logic->process_event(EvUpdate(dt)); }

    MapTouchLogicImpl* logic = nullptr;  // owned
    std::vector<std::string> log;
    using Log = std::vector<std::string>;
};

TEST_F(MapTouches, TheMoveThatLeavesTheSquareDragsNothingTheNextDrags) {
    touches->down(1, CCPoint(100, 100));
    EXPECT_TRUE(in<StateHold>());
    EXPECT_TRUE(logic->startPoint.equals(CCPoint(100, 100)));
    // The finger is 20 points off on both axes, exactly on the edge, and still holds. At x = 121
    // it is 21 off and the drag begins, but that move itself is not reported.
    touches->moveTo(1, CCPoint(120, 80));
    EXPECT_TRUE(in<StateHold>()) << "the square's bounds are inside";
    touches->moveTo(1, CCPoint(121, 100));
    EXPECT_TRUE(in<StateDrag>());
    EXPECT_EQ(taken(), Log{});
    touches->moveTo(1, CCPoint(130, 100));
    EXPECT_EQ(taken(), Log{"drag 1"});
    touches->up(1, CCPoint(130, 100));
    EXPECT_TRUE(in<StateIdle>());
    EXPECT_EQ(taken(), Log{}) << "a drag ends without a click";
}

TEST_F(MapTouches, ATapClicksOnceOnTheUp) {
    touches->down(1, CCPoint(40, 30));
    // Five points of drift stay within the hold square, so this remains a tap, and nothing is
    // reported until the finger lifts.
    touches->moveTo(1, CCPoint(45, 35));
    EXPECT_EQ(taken(), Log{});
    touches->up(1, CCPoint(45, 35));
    EXPECT_EQ(taken(), Log{"click 1"});
    EXPECT_TRUE(in<StateIdle>());
    EXPECT_EQ(logic->touch1, nullptr);
}

TEST_F(MapTouches, AHeldPressClicksAfterTheHoldTimeThenEveryRepeatInterval) {
    touches->down(1, CCPoint(40, 30));
    update(0.1f);
    update(0.1f);
    EXPECT_EQ(taken(), Log{}) << "0.2 s is not past the hold time";
    // The third update brings the press to 0.3 s, past the hold time. The click comes first and
    // the mode signal after it, and listeners can rely on that order.
    update(0.1f);
    EXPECT_EQ(taken(), (Log{"click 1", "fast on"}));
    EXPECT_TRUE(in<StateFastClick>());
    update(0.1f);
    update(0.1f);
    EXPECT_EQ(taken(), Log{"click 1"});
    touches->up(1, CCPoint(40, 30));
    EXPECT_EQ(taken(), Log{"fast off"}) << "lifting fires no further click";
    EXPECT_TRUE(in<StateIdle>());

    // An interval of 0 turns repeating off instead of clicking on every update: a full second of
    // updates gives just the first click.
    logic->repeatInterval = 0;
    touches->down(1, CCPoint(40, 30));
    for (int i = 0; i < 10; ++i) update(0.1f);
    EXPECT_EQ(taken(), (Log{"click 1", "fast on"})) << "no repeating without an interval";
}

TEST_F(MapTouches, WithoutUpdatesAHeldPressClicksWhenLifted) {
    touches->down(1, CCPoint(40, 30));
    // A hundred frames pass, but no EvUpdate is sent, so the press never counts as held and ends
    // as an ordinary tap.
    frames->step(100);
    touches->up(1, CCPoint(40, 30));
    EXPECT_EQ(taken(), Log{"click 1"});
}

TEST_F(MapTouches, TwoFingersPinchAndTheOneLeftDrags) {
    touches->down(1, CCPoint(20, 30));
    touches->down(2, CCPoint(70, 30));
    EXPECT_TRUE(in<StateScale>());
    // Moves both fingers in one batch. Touch 1's move pinches, and touch 2's adds no second pinch
    // because touch 1 has moved as well.
    touches->move({touches->fingerAt(1, CCPoint(15, 30)), touches->fingerAt(2, CCPoint(75, 30))});
    EXPECT_EQ(taken(), Log{"pinch 12"}) << "both fingers moving in one frame pinch once";
    // Touch 1 still carries its last step from x = 20 to 15. While that step is not zero, a move
    // of touch 2 is taken as part of the same pinch and reports nothing.
    touches->moveTo(2, CCPoint(80, 30));
    EXPECT_EQ(taken(), Log{}) << "touch 1's last move was not zero-length";

    // Lifting touch 1 moves the remaining finger into its place, so the drag continues with finger
    // 2 and the second slot becomes empty.
    touches->up(1, CCPoint(15, 30));
    EXPECT_TRUE(in<StateDrag>());
    EXPECT_EQ(finger(logic->touch1), "2");
    EXPECT_EQ(logic->touch2, nullptr);
    touches->moveTo(2, CCPoint(60, 30));
    EXPECT_EQ(taken(), Log{"drag 2"});
    touches->up(2, CCPoint(60, 30));
    EXPECT_TRUE(in<StateIdle>());
    EXPECT_EQ(taken(), Log{});
}

TEST_F(MapTouches, TouchTwoAlonePinchesEachTimeWhileTouchOneStaysPut) {
    CCTouch first, second;
    // The repeated call makes the previous position equal the current one. With touch 1 at rest,
    // each move of touch 2 has to report the pinch itself.
    first.setTouchInfo(0, 20, 30);
    first.setTouchInfo(0, 20, 30);  // reported again where it was: no delta
    second.setTouchInfo(1, 70, 30);
    ASSERT_TRUE(logic->touchDown(&first));
    ASSERT_TRUE(logic->touchDown(&second));
    for (float x : {75.0f, 80.0f}) {
        second.setTouchInfo(1, x, 30);
        logic->process_event(EvTouchMove(&second));
    }
    EXPECT_EQ(taken(), (Log{"pinch 12", "pinch 12"}));
    logic->process_event(EvTouchUp(&second));
    EXPECT_TRUE(in<StateDrag>());
    EXPECT_EQ(logic->touch1, &first) << "lifting touch 2 keeps touch 1";
    // Brings the machine back to idle before the two touches, which are local to this test and
    // tracked by pointer, go out of scope.
    logic->process_event(EvTouchUp(&first));
}

TEST_F(MapTouches, ASecondFingerIsRefusedWhileDraggingPinchingOrFastClicking) {
    struct Case {
        const char* name;
        std::function<void()> reach;
    };
    // Each entry leads from a hold to another state: a move of 30 points leaves the square, a
    // second finger starts a pinch, and 0.3 s passes the hold time.
    const Case cases[] = {
        {"drag", [&] { touches->moveTo(1, CCPoint(70, 30)); }},
        {"scale", [&] { touches->down(2, CCPoint(60, 30)); }},
        {"fast click", [&] { update(0.3f); }},
    };
    for (const Case& c : cases) {
        touches->down(1, CCPoint(40, 30));
        c.reach();
        ASSERT_FALSE(in<StateHold>()) << c.name;
        // A refused touch must not end up in either slot, or the machine would go on following a
        // finger it turned down.
        CCTouch stray;
        EXPECT_FALSE(logic->touchDown(&stray)) << c.name;
        EXPECT_NE(logic->touch1, &stray) << c.name;
        EXPECT_NE(logic->touch2, &stray) << c.name;
        // In the pinch case two fingers are down, and both must be cancelled before the next case
        // can start from idle.
        touches->cancelAll();
        EXPECT_TRUE(in<StateIdle>()) << c.name << ": cancelling every finger ends the gesture";
        taken();
    }
    CCTouch first, second;
    EXPECT_TRUE(logic->touchDown(&first));
    EXPECT_TRUE(logic->touchDown(&second)) << "a second finger joins a hold";
}

TEST_F(MapTouches, EventsOfUntrackedFingersChangeNothing) {
    CCTouch stranger;
    logic->process_event(EvTouchUp(&stranger));
    logic->process_event(EvTouchMove(&stranger));
    // A whole second is well past the hold time, yet with no finger tracked it must not start a
    // click.
    update(1.0f);
    EXPECT_TRUE(in<StateIdle>());
    touches->down(1, CCPoint(40, 30));
    // Now a finger is held, and the stranger's move and up must neither start a drag nor end the
    // hold as a tap.
    logic->process_event(EvTouchMove(&stranger));
    logic->process_event(EvTouchUp(&stranger));
    EXPECT_TRUE(in<StateHold>());
    EXPECT_EQ(taken(), Log{});
}

TEST_F(MapTouches, DestroyingInFastClickReachesNoListener) {
    touches->down(1, CCPoint(40, 30));
    update(0.3f);
    ASSERT_TRUE(in<StateFastClick>());
    taken();
    // Lifting the finger here would log "fast off". Destruction leaves the same state but must not
    // call listeners, which may already be gone by then.
    destroyMapTouchLogic(logic);
    EXPECT_EQ(taken(), Log{}) << "fast-click mode ends unheard";
    // The new machine has no listeners and does not know the finger, so the cancel sent during
    // teardown changes nothing in it.
    logic = createMapTouchLogic();  // for the finger still down and TearDown
}

}  // namespace
