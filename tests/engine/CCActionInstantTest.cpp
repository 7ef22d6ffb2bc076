/*
 * Runs instant actions on a node through the frame loop and checks when they act, how often, and
 * what they keep alive. A listener supplies the call-back actions and writes each call to the
 * shared log, so the order of calls can be compared with that of timed actions. Tags tell whether
 * an action is still running after a frame.
 */
#include "engine/CCActionInstant.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/CCActionTestSupport.h"

namespace {

constexpr int kTag = 7;

using InstantActions = ActionTest;

// runAction only registers the action; the effect waits for the next frame, so the log is still
// empty right after it.
TEST_F(InstantActions, RunDirectlyItActsAtTheNextUpdateOnceAndIsRemovedThere) {
    auto* listener = new Listener(&log);
    CCCallFunc* call = listener->callA();
    call->setTag(kTag);
    node->runAction(call);
    EXPECT_TRUE(log.empty());
    frames->step();
    EXPECT_EQ(log, (ActionLog{"A"}));
    EXPECT_FALSE(running(kTag));
    frames->step(2);
    EXPECT_EQ(log, (ActionLog{"A"}));

    node->runAction(CCHide::create());
    frames->step();
    EXPECT_FALSE(node->isVisible());
    node->runAction(CCShow::create());
    frames->step();
    EXPECT_TRUE(node->isVisible());
    listener->release();
}

TEST_F(InstantActions, CallBackAfterAFadeGetsTheNodeOnceWhenTheFadeEnds) {
    auto* listener = new Listener(&log);
    node->runAction(CCSequence::create(Probe::create(1, &log, "fade"), listener->callWithNode(),
                                       listener->callWithNodeAndData("ND"), nullptr));
    frames->step();
    frames->stepBy(0.5f);
    // Brings the time to 1.1, past the fade's end. The fade still gets exactly 1 and its stop
    // before the call-backs, and both of those run in this same frame.
    frames->stepBy(0.6f);
    frames->step(2);
    EXPECT_EQ(log,
              (ActionLog{"fade.start", "fade 0", "fade 0.5", "fade 1", "fade.stop", "N", "ND"}));
    EXPECT_EQ(listener->nodes, (std::vector<CCNode*>{node, node}));
    listener->release();
}

TEST_F(InstantActions, CallBackKeepsItsSelectorTargetAliveUntilTheActionGoes) {
    bool destroyed = false;
    auto* listener = new Listener(&log, &destroyed);
    CCCallFunc* call = listener->callA();
    // The copy must hold the listener by its own reference, or the first action's removal would
    // destroy it while the copy still needs it.
    auto* copy = static_cast<CCCallFunc*>(call->copy());
    listener->release();  // the actions are its only owners now
    EXPECT_FALSE(destroyed);

    node->runAction(call);
    frames->step();  // runs and is removed; the pool lets the action go at the frame's end
    EXPECT_EQ(log, (ActionLog{"A"}));
    EXPECT_FALSE(destroyed);  // the copy still holds it

    node->runAction(copy);
    copy->release();
    frames->step(2);
    EXPECT_EQ(log, (ActionLog{"A", "A"}));
    EXPECT_TRUE(destroyed);
}

TEST_F(InstantActions, NullCallBackIsDoneAtItsFirstStepCallingNothing) {
    auto* listener = new Listener(&log);
    // The makers capture the bare listener pointer, so the listener is released only after the
    // loop.
    const std::function<CCAction*()> makers[] = {
        [=] { return CCCallFunc::create(listener, nullptr); },
        [=] { return CCCallFuncN::create(listener, nullptr); },
        [=] { return CCCallFuncND::create(listener, nullptr, nullptr); },
    };
    for (const auto& make : makers) {
        CCAction* action = make();
        action->setTag(kTag);
        node->runAction(action);
        frames->step();
        EXPECT_FALSE(running(kTag));
    }
    EXPECT_TRUE(log.empty());
    listener->release();
}

TEST_F(InstantActions, Reverses) {
    EXPECT_NE(dynamic_cast<CCHide*>(CCShow::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCShow*>(CCHide::create()->reverse()), nullptr);

    // The reverse of a call-back is a copy that calls the same call-back.
    auto* listener = new Listener(&log);
    // The data must survive the copying too: "data" in the log below comes from the reversed
    // action.
    CCFiniteTimeAction* reversed = listener->callWithNodeAndData("data")->reverse();
    ASSERT_NE(dynamic_cast<CCCallFuncND*>(reversed), nullptr);
    node->runAction(reversed);
    node->runAction(listener->callB()->reverse());
    frames->step();
    EXPECT_EQ(log, (ActionLog{"data", "B"}));
    EXPECT_EQ(listener->nodes, (std::vector<CCNode*>{node}));
    listener->release();
}

}  // namespace
