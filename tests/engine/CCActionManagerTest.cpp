/*
 * Drives the director's action manager by hand with fixed frame times and checks when a node's
 * actions start, step, finish and get removed. Probe stands in for a real action: its updates go
 * both to its own progress list and, by name, to a log shared within a test, so the order of steps
 * across actions can be compared. Hooks on a probe's step let a test change the node's actions
 * while the manager is still walking through them. Nodes enter by a direct onEnter call, without a
 * scene, so the tests end by stopping the actions and calling onExit themselves.
 */
#include "engine/CCActionManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCAction.h"
#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCNode.h"
#include "tests/support/EngineTest.h"

namespace {

// An interval action that records the progress of every update and can run a hook on a step.
class Probe : public CCActionInterval {
public:
    // A null log is allowed: update then records progress only. The result is autoreleased, so a
    // test that also retains it sees a retain count of 2 once the manager has let go.
    static Probe* create(float duration, std::vector<std::string>* log, std::string name) {
        auto* probe = new Probe();
        probe->initWithDuration(duration);
        probe->m_log = log;
        probe->m_name = std::move(name);
        probe->autorelease();
        return probe;
    }
    void update(float t) override {
        progress.push_back(t);
        if (m_log) m_log->push_back(m_name);
    }
    // The hook runs after the base step, so this step's update is already logged when the hook
    // starts or stops other actions.
    void step(float dt) override {
        CCActionInterval::step(dt);
        if (onStep) onStep();
    }
    void stop() override {
        ++stops;
        CCActionInterval::stop();
    }
    std::vector<float> progress;
    std::function<void()> onStep;
    int stops = 0;

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

class ActionManager : public EngineTest {
protected:
    CCActionManager* manager() { return CCDirector::sharedDirector()->getActionManager(); }
    // A running node, as if it were on the running scene.
    CCNode* runningNode() {
        CCNode* node = CCNode::create();
        node->onEnter();
        return node;
    }
    std::vector<std::string> log;
};

TEST_F(ActionManager, ActionOnANodeNotRunningWaitsForItToEnter) {
    CCNode* node = CCNode::create();
    Probe* probe = Probe::create(1, &log, "p");
    node->runAction(probe);
    manager()->update(0.5f);
    EXPECT_TRUE(probe->progress.empty());
    node->onEnter();
    manager()->update(0.5f);
    manager()->update(0.5f);
    // The half second before onEnter leaves no trace. The first step reports 0 whatever its frame
    // time, and the second reports 0.5 / 1 = 0.5.
    EXPECT_EQ(probe->progress, (std::vector<float>{0.0f, 0.5f}));
    node->stopAllActions();  // the manager's entry and the node hold each other
    node->onExit();
}

TEST_F(ActionManager, TwoActionsFinishingInOneFrameAreBothSteppedStoppedAndRemoved) {
    CCNode* node = runningNode();
    Probe* a = Probe::create(0.5f, &log, "a");
    Probe* b = Probe::create(0.5f, &log, "b");
    // The manager releases an action when it finishes; these references keep the counters readable
    // afterwards.
    a->retain();
    b->retain();
    node->runAction(a);
    node->runAction(b);
    manager()->update(0.5f);
    // The first pass reported 0 for both; this one reaches 0.5 / 0.5 = 1 and ends both. Removing a
    // in mid-pass must not make the loop skip b, which would leave the log at a, b, a.
    manager()->update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(b->stops, 1);
    EXPECT_EQ(a->retainCount(), 2u);  // ours and the autorelease pool's: the manager let go
    EXPECT_EQ(node->getActionByTag(kCCActionTagInvalid), nullptr);
    a->release();
    b->release();
    node->onExit();
}

TEST_F(ActionManager, ActionStoppingAllActionsOfItsNodeFinishesItsStepUnstopped) {
    CCNode* node = runningNode();
    node->retain();
    Probe* a = Probe::create(1, &log, "a");
    Probe* b = Probe::create(1, &log, "b");
    a->retain();
    // This runs inside a's own step and empties the list the manager is walking through. The
    // action has to stay alive until that step returns, because the hook being executed is stored
    // in it.
    a->onStep = [node] { node->stopAllActions(); };
    node->runAction(a);
    node->runAction(b);
    // Counted after both runAction calls, so it includes the reference held by the manager's
    // entry. Two actions share that one entry, hence a drop of one and not two below.
    const unsigned int nodeRefs = node->retainCount();
    manager()->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));  // b is not stepped in that frame
    EXPECT_EQ(a->stops, 0);
    EXPECT_EQ(a->retainCount(), 2u);               // ours and the pool's: released after its step
    EXPECT_EQ(node->retainCount(), nodeRefs - 1);  // the entry is gone, with its reference
    a->release();
    node->onExit();
    node->release();
}

TEST_F(ActionManager, ActionRunInsideAStepStartsAtOnceAndStepsLaterInTheSamePass) {
    CCNode* node = runningNode();
    Probe* a = Probe::create(1, &log, "a");
    Probe* added = Probe::create(1, &log, "added");
    bool ran = false;
    // The hook fires after every step of a, so the flag keeps the same action object from being
    // run a second time.
    a->onStep = [node, added, &ran] {
        if (ran) return;
        ran = true;
        node->runAction(added);
    };
    node->runAction(a);
    manager()->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "added"}));
    // The new action was appended behind a, and the running pass still reached it. Its first step
    // reports 0, so the 0.1 of this frame is not counted.
    EXPECT_EQ(added->progress, (std::vector<float>{0.0f}));
    node->stopAllActions();
    node->onExit();
}

TEST_F(ActionManager, ActionRestartingItsNodeKeepsTheEntryAndStepsTheNewActionNextFrame) {
    CCNode* node = runningNode();
    Probe* a = Probe::create(1, &log, "a");
    Probe* fresh = Probe::create(1, &log, "fresh");
    // The entry becomes empty and is filled again within one step. If the manager dropped it after
    // the step because it had once been emptied, fresh would be lost with it.
    a->onStep = [node, fresh] {
        node->stopAllActions();
        node->runAction(fresh);
    };
    node->runAction(a);
    manager()->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // Clearing the log makes the second frame stand alone: a lone "fresh" shows both that the new
    // action started and that the old one is gone.
    log.clear();
    manager()->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"fresh"}));
    node->stopAllActions();
    node->onExit();
}

TEST_F(ActionManager, TagsFindAndRemoveTheFirstInArrayOrder) {
    CCNode* node = runningNode();
    Probe* first = Probe::create(1, &log, "first");
    Probe* second = Probe::create(1, &log, "second");
    first->setTag(7);
    second->setTag(7);
    node->runAction(first);
    node->runAction(second);
    EXPECT_EQ(node->getActionByTag(7), first);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), second);
    EXPECT_EQ(first->stops, 0);  // removal never stops
    node->stopAllActions();
    node->onExit();
}

TEST_F(ActionManager, PausingANodeWithoutActionsIsForgotten) {
    CCNode* node = runningNode();
    // There is no entry for the node yet, so the pause has nothing to mark. The action added next
    // therefore steps in the first frame.
    manager()->pauseTarget(node);
    Probe* probe = Probe::create(1, &log, "p");
    node->runAction(probe);
    manager()->update(0.1f);
    EXPECT_EQ(log.size(), 1u);
    node->stopAllActions();
    node->onExit();
}

TEST_F(ActionManager, SpeedScalesFrameTime) {
    CCNode* node = runningNode();
    Probe* inner = Probe::create(1, &log, "inner");
    // At speed 2 a frame of 0.25 reaches the inner action as 0.5, so its duration of 1 takes two
    // counted frames after the starting one.
    CCSpeed* fast = CCSpeed::create(inner, 2);
    fast->retain();
    node->runAction(fast);
    manager()->update(0.25f);  // first step: progress 0, frame time not counted
    manager()->update(0.25f);
    EXPECT_FALSE(fast->isDone());
    manager()->update(0.25f);
    EXPECT_TRUE(fast->isDone());
    EXPECT_EQ(inner->progress, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(inner->stops, 1);

    // At speed 0 the inner action receives no time, so even ten frames of one second leave it
    // unfinished.
    CCSpeed* still = CCSpeed::create(Probe::create(1, nullptr, ""), 0);
    node->runAction(still);
    for (int i = 0; i < 10; ++i) manager()->update(1);
    EXPECT_FALSE(still->isDone());
    fast->release();
    node->stopAllActions();
    node->onExit();
}

TEST_F(ActionManager, CopiesCarryTheTagAndTheDurationButNoTarget) {
    CCNode* node = runningNode();
    Probe* original = Probe::create(2, nullptr, "");
    original->setTag(3);
    // Running the original first gives it a target; otherwise the null target of the copy would
    // prove nothing.
    node->runAction(original);
    // The copy comes back with a single reference that belongs to the caller and is not in the
    // autorelease pool, so it is released by hand.
    auto* copy = static_cast<CCActionInterval*>(original->CCActionInterval::copyWithZone(nullptr));
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_EQ(copy->getDuration(), 2);
    EXPECT_EQ(copy->getTarget(), nullptr);
    EXPECT_EQ(copy->retainCount(), 1u);
    copy->release();
    node->stopAllActions();
    node->onExit();
}

}  // namespace
