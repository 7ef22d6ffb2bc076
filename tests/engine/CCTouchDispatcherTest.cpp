/*
 * Receivers log the touches they get while the tests play fingers through the view and change
 * registrations on the director's dispatcher. A touch is offered to targeted receivers by
 * priority, and one that claims it in its began call hears its later phases; if it was registered
 * as swallowing, the touch goes no further. What is left reaches the standard receivers as a set.
 * Changes made from inside a callback wait for the end of the dispatch, so several tests compare
 * the log of one touch with the handler lists afterwards.
 */
#include "engine/CCTouchDispatcher.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCTouchHandler.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCSet.h"
#include "tests/support/ViewTest.h"

namespace {

using Log = std::vector<std::string>;

// A touch receiver that writes each call into a shared log as "name.phase" (single touches)
// or "name.phases:count" (sets), claims beginning touches when asked to, and runs a hook on
// every began call.
class Receiver : public CCObject, public CCTouchDelegate {
public:
    // The receiver is autoreleased, so it is the dispatcher's registration that keeps it alive
    // once the pool is emptied.
    static Receiver* create(Log* log, const std::string& name, bool claims = true) {
        auto* receiver = new Receiver();
        receiver->m_log = log;
        receiver->m_name = name;
        receiver->m_claims = claims;
        receiver->autorelease();
        return receiver;
    }
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        write("began");
        // Runs after the entry is logged and before the claim is returned, so changes made by the
        // hook fall in the middle of a dispatch.
        if (onBegan) onBegan();
        return m_claims;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { write("moved"); }
    void ccTouchEnded(CCTouch*, CCEvent*) override { write("ended"); }
    void ccTouchCancelled(CCTouch*, CCEvent*) override { write("cancelled"); }
    void ccTouchesBegan(CCSet* set, CCEvent*) override { write("began", set); }
    void ccTouchesMoved(CCSet* set, CCEvent*) override { write("moved", set); }
    void ccTouchesEnded(CCSet* set, CCEvent*) override { write("ended", set); }
    void ccTouchesCancelled(CCSet* set, CCEvent*) override { write("cancelled", set); }

    std::function<void()> onBegan;

private:
    void write(const char* phase) { m_log->push_back(m_name + "." + phase); }
    void write(const char* phase, CCSet* set) {
        // The added "s" turns "began" into "begans", which tells a set call from a single touch in
        // the log, as in "all.begans:1".
        m_log->push_back(m_name + "." + phase + "s:" + std::to_string(set->count()));
    }
    Log* m_log = nullptr;
    std::string m_name;
    bool m_claims = true;
};

// Holds back the touches left of a line from the targeted receivers, and logs every question.
class LeftHalfFilter : public CCTargetedTouchFilterDelegate {
public:
    LeftHalfFilter(Log* log, float line) : m_log(log), m_line(line) {}
    // Returning true holds the touch back. The phase is logged as a number: the filter test sees 0
    // for a beginning touch and 2 for an ending one.
    bool filterTouch(int phase, CCTouch* touch) override {
        m_log->push_back("filter." + std::to_string(phase));
        return touch->getLocation().x < m_line;
    }

private:
    Log* m_log;
    float m_line;
};

class TouchDispatch : public ViewTest {
protected:
    void SetUp() override {
        // Has to come first: the director used on the next line is set up by the base fixture.
        ViewTest::SetUp();
        dispatcher = director->getTouchDispatcher();
    }
    Receiver* receiver(const std::string& name, bool claims = true) {
        return Receiver::create(&log, name, claims);
    }
    // Lists priorities in the order the dispatcher keeps its handlers, so a test can check sorting
    // and membership together.
    std::vector<int> targetedPriorities() const {
        std::vector<int> priorities;
        for (CCObject* handler : *dispatcher->getTargetedHandlers())
            priorities.push_back(static_cast<CCTouchHandler*>(handler)->getPriority());
        return priorities;
    }
    CCTouchDispatcher* dispatcher = nullptr;
    Log log;
};

TEST_F(TouchDispatch, TargetedReceiversByPriorityAndTheLatestFirstAmongEquals) {
    dispatcher->addTargetedDelegate(receiver("a", false), 0, true);
    dispatcher->addTargetedDelegate(receiver("b", false), -5, true);
    dispatcher->addTargetedDelegate(receiver("c", false), 0, true);
    dispatcher->addTargetedDelegate(receiver("d", false), 5, true);
    EXPECT_EQ(targetedPriorities(), (std::vector<int>{-5, 0, 0, 5}));
    // All four were registered as swallowing, but they decline the touch, and without a claim
    // nothing is swallowed: d is still asked.
    touches->tap(1, CCPoint(10, 10));
    // Nobody claimed the touch, so nobody hears of its end.
    EXPECT_EQ(log, (Log{"b.began", "c.began", "a.began", "d.began"}));
}

TEST_F(TouchDispatch, ASwallowedTouchGoesNoFurther) {
    dispatcher->addTargetedDelegate(receiver("early"), 0, true);
    // With equal priorities the later registration is asked first, so this one takes the touch and
    // neither "early" nor "all" hears of it.
    dispatcher->addTargetedDelegate(receiver("late"), 0, true);
    dispatcher->addStandardDelegate(receiver("all"), 0);
    touches->down(1, CCPoint(10, 10));
    touches->moveTo(1, CCPoint(20, 20));
    touches->up(1, CCPoint(20, 20));
    EXPECT_EQ(log, (Log{"late.began", "late.moved", "late.ended"}));
}

TEST_F(TouchDispatch, ATouchClaimedWithoutSwallowingReachesEveryone) {
    // Claims without swallowing, so the touch is still offered to "second", which declines, and
    // then to the standard receiver.
    dispatcher->addTargetedDelegate(receiver("first"), 0, false);
    dispatcher->addTargetedDelegate(receiver("second", false), 1, true);
    dispatcher->addStandardDelegate(receiver("all"), 0);
    touches->down(1, CCPoint(10, 10));
    touches->up(1, CCPoint(10, 10));
    // Later phases go only to receivers that claimed the touch.
    EXPECT_EQ(log,
              (Log{"first.began", "second.began", "all.begans:1", "first.ended", "all.endeds:1"}));
}

TEST_F(TouchDispatch, TheTouchAreaIsTestedAtTheBeginningOnlyEdgesIncluded) {
    Receiver* area = receiver("area");
    // Covers 10 to 30 on both axes. The corner (30, 30) still counts as inside; 31 on either axis
    // does not.
    area->setTouchRect(CCRect(10, 10, 20, 20));
    dispatcher->addTargetedDelegate(area, 0, true);
    struct Case {
        CCPoint at;
        bool offered;
    };
    const Case cases[] = {
        {{10, 10}, true}, {{30, 30}, true},  {{20, 20}, true},
        {{9, 20}, false}, {{31, 20}, false}, {{20, 31}, false},
    };
    for (const Case& c : cases) {
        log.clear();
        touches->tap(1, c.at);
        EXPECT_EQ(!log.empty(), c.offered) << c.at.x << ", " << c.at.y;
    }

    // Once claimed, the touch is followed wherever it goes.
    log.clear();
    touches->down(1, CCPoint(15, 15));
    // This point is well outside the area, yet the move is delivered because the claim was made at
    // (15, 15).
    touches->moveTo(1, CCPoint(60, 50));
    touches->up(1, CCPoint(60, 50));
    EXPECT_EQ(log, (Log{"area.began", "area.moved", "area.ended"}));
}

TEST_F(TouchDispatch, TheFilterIsAskedFirstAndHoldsTouchesBackFromTargetedReceiversOnly) {
    LeftHalfFilter filter(&log, 48);
    dispatcher->setTargetedTouchFilter(&filter);
    dispatcher->addTargetedDelegate(receiver("targeted"), 0, true);
    dispatcher->addStandardDelegate(receiver("standard"), 0);

    // The filter is asked again when the touch ends, even though no targeted receiver had claimed
    // it.
    touches->tap(1, CCPoint(10, 10));  // held back: only the standard receiver sees it
    touches->tap(2, CCPoint(60, 10));  // passes: claimed and swallowed
    EXPECT_EQ(log, (Log{"filter.0", "standard.begans:1", "filter.2", "standard.endeds:1",
                        "filter.0", "targeted.began", "filter.2", "targeted.ended"}));
    // The filter is a local of this test, so the dispatcher must drop its pointer before the test
    // returns.
    dispatcher->setTargetedTouchFilter(nullptr);
}

TEST_F(TouchDispatch, StandardReceiversGetWhatTheTargetedOnesLeft) {
    Receiver* right = receiver("right");
    right->setTouchRect(CCRect(48, 0, 48, 64));
    dispatcher->addTargetedDelegate(right, 0, true);
    dispatcher->addStandardDelegate(receiver("s1"), 2);
    // Added after s1 but with the lower priority, so it is called first.
    dispatcher->addStandardDelegate(receiver("s0"), 1);
    // Both fingers begin in one set. The one at x 60 lies in the right area and is swallowed, so
    // the standard receivers get a set of one.
    touches->begin({touches->fingerAt(1, CCPoint(10, 10)), touches->fingerAt(2, CCPoint(60, 10))});
    EXPECT_EQ(log, (Log{"right.began", "s0.begans:1", "s1.begans:1"}));

    // When every touch of a phase is swallowed, standard receivers are not called at all.
    log.clear();
    touches->moveTo(2, CCPoint(62, 12));
    EXPECT_EQ(log, (Log{"right.moved"}));
}

TEST_F(TouchDispatch, RemovingAndAddingAgainInsideACallbackKeepsTheOldRegistration) {
    Receiver* self = receiver("self", false);
    dispatcher->addTargetedDelegate(self, 3, true);
    // The removal and the new registration arrive within one dispatch and cancel out: the receiver
    // stays targeted at priority 3, and the standard registration at 9 is not made.
    self->onBegan = [&] {
        dispatcher->removeDelegate(self);
        dispatcher->addStandardDelegate(self, 9);
    };
    touches->tap(1, CCPoint(10, 10));
    EXPECT_EQ(targetedPriorities(), (std::vector<int>{3}));
    EXPECT_EQ(dispatcher->getStandardHandlers()->count(), 0u);
}

TEST_F(TouchDispatch, AddingAndRemovingANewReceiverInsideACallbackLeavesNone) {
    Receiver* host = receiver("host", false);
    Receiver* guest = receiver("guest");
    dispatcher->addTargetedDelegate(host, 0, true);
    // The reverse order: the guest is still waiting to be added when it is removed, so it must not
    // turn up once the dispatch ends.
    host->onBegan = [&] {
        dispatcher->addTargetedDelegate(guest, -1, true);
        dispatcher->removeDelegate(guest);
    };
    touches->tap(1, CCPoint(10, 10));
    EXPECT_EQ(targetedPriorities(), (std::vector<int>{0}));
}

TEST_F(TouchDispatch, ChangesInsideACallbackTakeEffectAtTheEndOfTheDispatch) {
    Receiver* first = receiver("first", false);
    Receiver* second = receiver("second", false);
    Receiver* newcomer = receiver("newcomer", false);
    dispatcher->addTargetedDelegate(first, 0, true);
    dispatcher->addTargetedDelegate(second, 1, true);
    first->onBegan = [&] {
        dispatcher->removeDelegate(second);
        dispatcher->addTargetedDelegate(newcomer, -1, true);
        // Cleared so that the second tap does not repeat the changes.
        first->onBegan = nullptr;
    };
    touches->tap(1, CCPoint(10, 10));
    // The removed receiver still hears this dispatch; the newcomer only the next one.
    EXPECT_EQ(log, (Log{"first.began", "second.began"}));
    log.clear();
    // The newcomer's priority of -1 now puts it ahead of "first", and "second" is gone.
    touches->tap(1, CCPoint(10, 10));
    EXPECT_EQ(log, (Log{"newcomer.began", "first.began"}));
}

TEST_F(TouchDispatch, RemoveAllInsideACallbackEmptiesBothListsAfterTheDispatch) {
    Receiver* quitter = receiver("quitter", false);
    dispatcher->addTargetedDelegate(quitter, 0, true);
    dispatcher->addStandardDelegate(receiver("standard"), 0);
    // The removal covers the receiver that is still waiting to be added as well as the registered
    // ones. The standard receiver nevertheless hears the touch being dispatched.
    quitter->onBegan = [&] {
        dispatcher->addTargetedDelegate(receiver("late"), 0, true);
        dispatcher->removeAllDelegates();
    };
    touches->tap(1, CCPoint(10, 10));
    EXPECT_EQ(log, (Log{"quitter.began", "standard.begans:1"}));
    EXPECT_EQ(dispatcher->getTargetedHandlers()->count(), 0u);
    EXPECT_EQ(dispatcher->getStandardHandlers()->count(), 0u);
}

TEST_F(TouchDispatch, WithDispatchOffTouchSetsAreDropped) {
    dispatcher->addTargetedDelegate(receiver("claimer"), 0, true);
    touches->down(1, CCPoint(10, 10));
    dispatcher->setDispatchEvents(false);
    // The move and the end of the claimed touch are lost, not delivered later: the log has no
    // "ended" for finger 1.
    touches->moveTo(1, CCPoint(20, 20));
    touches->up(1, CCPoint(20, 20));
    touches->tap(2, CCPoint(30, 30));
    dispatcher->setDispatchEvents(true);
    // A new touch is claimed and ended as usual, although the receiver never heard the first one
    // end.
    touches->tap(3, CCPoint(30, 30));
    EXPECT_EQ(log, (Log{"claimer.began", "claimer.began", "claimer.ended"}));
}

TEST_F(TouchDispatch, RegistrationRetainsTheReceiverAndIgnoresASecondOfTheSameKind) {
    // Created without autorelease, so the test owns one reference and the retain counts below are
    // exact.
    auto* r = new Receiver();
    dispatcher->addTargetedDelegate(r, 0, true);
    // Ignored as a second targeted registration: the priority stays 0 and does not become -7. The
    // standard one that follows is of another kind and is accepted.
    dispatcher->addTargetedDelegate(r, -7, false);
    dispatcher->addStandardDelegate(r, 0);
    CCPoolManager::sharedPoolManager()->pop();  // the dropped handler goes
    EXPECT_EQ(targetedPriorities(), (std::vector<int>{0}));
    EXPECT_EQ(dispatcher->getStandardHandlers()->count(), 1u);
    // One reference is the test's own, and the targeted and the standard registration hold one
    // each.
    EXPECT_EQ(r->retainCount(), 3u);
    dispatcher->removeDelegate(r);  // from both lists
    // Removing a receiver that is no longer registered, or null, changes nothing; the count of 1
    // below shows that no extra release was made.
    dispatcher->removeDelegate(r);
    dispatcher->removeDelegate(nullptr);
    EXPECT_EQ(r->retainCount(), 1u);
    EXPECT_EQ(dispatcher->getTargetedHandlers()->count(), 0u);
    EXPECT_EQ(dispatcher->getStandardHandlers()->count(), 0u);
    r->release();
}

}  // namespace
