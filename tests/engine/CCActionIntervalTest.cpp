/*
 * Checks interval actions in three ways. Compositions run through the frame loop, with probes and
 * listeners writing to a shared log, so the exact order of starts, updates, stops and call-backs
 * can be compared. Property actions are mostly started and updated by hand, which fixes the
 * progress without any timing. Creators and reverses are judged by the durations, types and
 * positions they give. In the frame-driven tests the first step after runAction sets progress 0
 * whatever its length, and time counts from the next step on.
 */
#include "engine/CCActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCActionInstant.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "tests/engine/CCActionTestSupport.h"

namespace {

// Lets a test ask whether its action is still running without holding a pointer that may already
// be freed.
constexpr int kActionIntervalTag = 42;

// A node with a colour and an opacity.
class RgbaNode : public CCNode, public CCRGBAProtocol {
public:
    // Autoreleased, so a test that runs frames has to give the node another owner, such as a
    // parent.
    static RgbaNode* create() {
        auto* node = new RgbaNode();
        node->autorelease();
        return node;
    }
    // Stores the value unchanged, so the tests read back exactly what an action wrote, after its
    // own rounding.
    void setColor(const ccColor3B& color) override { m_color = color; }
    ccColor3B getColor() const override { return m_color; }
    uint8_t getOpacity() const override { return m_opacity; }
    void setOpacity(uint8_t opacity) override { m_opacity = opacity; }
    void setOpacityModifyRGB(bool value) override {}
    bool isOpacityModifyRGB() const override { return false; }

private:
    ccColor3B m_color = {255, 255, 255};
    uint8_t m_opacity = 255;
};

using Composition = ActionTest;

// The sequence lasts about 2 seconds and the long frame 2.5, so one update crosses each boundary.
// The first probe must get its 1 and its stop before "A", and the second must start although no
// frame falls inside its time.
TEST_F(Composition, SequenceJumpedByALongFrameRunsEveryMemberToItsEndAndFinishes) {
    auto* listener = new Listener(&log);
    CCFiniteTimeAction* sequence =
        CCSequence::create(Probe::create(1, &log, "a"), listener->callA(),
                           Probe::create(1, &log, "b"), listener->callB(), nullptr);
    listener->release();
    sequence->setTag(kActionIntervalTag);
    node->runAction(sequence);
    frames->step();
    EXPECT_EQ(log, (ActionLog{"a.start", "a 0"}));

    log.clear();
    frames->stepBy(2.5f);
    EXPECT_EQ(log, (ActionLog{"a 1", "a.stop", "A", "b.start", "b 1", "b.stop", "B"}));
    EXPECT_FALSE(running(kActionIntervalTag));
}

// Two instants have almost no duration, so the whole sequence is over within its first step; the
// three further steps prove that nothing runs twice.
TEST_F(Composition, InstantsInASequenceRunOnceWhenTheirTurnComes) {
    auto* listener = new Listener(&log);
    CCFiniteTimeAction* twoInstants =
        CCSequence::create(listener->callA(), listener->callB(), nullptr);
    twoInstants->setTag(kActionIntervalTag);
    node->runAction(twoInstants);
    frames->step();
    EXPECT_EQ(log, (ActionLog{"A", "B"}));
    frames->step(3);
    EXPECT_EQ(log, (ActionLog{"A", "B"}));
    EXPECT_FALSE(running(kActionIntervalTag));

    // An instant first action runs in the first step, and the second starts at progress 0.
    log.clear();
    node->runAction(CCSequence::create(listener->callA(), Probe::create(1, &log, "p"), nullptr));
    frames->step();
    EXPECT_EQ(log, (ActionLog{"A", "p.start", "p 0"}));
    frames->step(2);
    EXPECT_EQ(log.front(), "A");
    // The front alone would not reveal a second call later in the log, so the calls are counted as
    // well.
    EXPECT_EQ(std::count(log.begin(), log.end(), "A"), 1);
    listener->release();
}

// Recursion with one call per nested pair would be 100000 levels deep here, so running, copying,
// reversing and releasing have to walk the nesting in loops.
TEST_F(Composition, AHundredThousandMembersTakeTheirTurnsAsAPairDoes) {
    // A list nests one pair per member, as a layout's timeline has one per keyframe; the
    // nesting must not run the stack out when the list is run, copied, reversed or released.
    constexpr int kMembers = 100000;
    auto name = [](int i) { return "p" + std::to_string(i); };
    CCArray* members = CCArray::create();
    for (int i = 0; i < kMembers; ++i) members->addObject(Probe::create(1, &log, name(i)));
    auto* sequence = static_cast<CCActionInterval*>(CCSequence::createWithArray(members));
    auto* copy = static_cast<CCActionInterval*>(sequence->copy());
    CCFiniteTimeAction* reversed = sequence->reverse();
    reversed->retain();  // both wait for their turn through frames that drain the pool
    // The sum is exact: a float holds every whole number up to 16777216, so adding 1 a hundred
    // thousand times loses nothing.
    EXPECT_EQ(sequence->getDuration(), kMembers);
    EXPECT_EQ(copy->getDuration(), kMembers);
    EXPECT_EQ(reversed->getDuration(), kMembers);

    sequence->setTag(kActionIntervalTag);
    node->runAction(sequence);
    frames->step();
    EXPECT_EQ(log, (ActionLog{"p0.start", "p0 0"}));
    log.clear();
    // After 3.5 seconds three members are complete and the fourth is halfway, although this is
    // only a 0.000035 part of the whole. The progress has to survive being passed down through the
    // nested pairs.
    frames->stepBy(3.5f);
    EXPECT_EQ(log, (ActionLog{"p0 1", "p0.stop", "p1.start", "p1 1", "p1.stop", "p2.start", "p2 1",
                              "p2.stop", "p3.start", "p3 0.5"}));

    // One frame past the end: every member left starts, ends with update(1) and stops, in turn.
    log.clear();
    // Twice the total length is sure to pass the end, wherever the sequence stands.
    frames->stepBy(2.0f * kMembers);
    ActionLog expected = {"p3 1", "p3.stop"};
    for (int i = 4; i < kMembers; ++i) {
        expected.push_back(name(i) + ".start");
        expected.push_back(name(i) + " 1");
        expected.push_back(name(i) + ".stop");
    }
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(running(kActionIntervalTag));

    // The copy plays the same members; the reverse plays them from the last.
    for (CCFiniteTimeAction* other : {static_cast<CCFiniteTimeAction*>(copy), reversed}) {
        log.clear();
        node->runAction(other);
        frames->step();
        frames->stepBy(2.0f * kMembers);
        // Each member logs a start, an update(1) and a stop; the one extra entry is the first
        // member's update(0) from the step before the long frame.
        ASSERT_EQ(log.size(), 3u * kMembers + 1);
        const bool back = other == reversed;
        // A reversed probe logs under its name with an apostrophe added, which shows that the
        // members themselves were reversed and not just their order.
        EXPECT_EQ(log.front(), back ? name(kMembers - 1) + "'.start" : "p0.start");
        EXPECT_EQ(log.back(), back ? "p0'.stop" : name(kMembers - 1) + ".stop");
        // Balances the reference owned from copy() for the one and the retain() above for the
        // other.
        other->release();
    }
}

// At 1.05 seconds the first round gets its 1 and its stop, and the second starts and receives the
// remaining 0.05 in the same frame. A round that begins this way gets no separate update(0).
TEST_F(Composition, RepeatEndsEachRepetitionAtItsBoundary) {
    CCRepeat* repeat = CCRepeat::create(Probe::create(1, &log, "p"), 3);
    repeat->setTag(kActionIntervalTag);
    node->runAction(repeat);
    // The first of these steps only sets progress 0, so eight count: 2.8 seconds, short of 3. The
    // tenth step makes it 3.15 and ends the repeat.
    for (int i = 0; i < 9; ++i) frames->stepBy(0.35f);
    EXPECT_TRUE(running(kActionIntervalTag));
    frames->stepBy(0.35f);
    EXPECT_FALSE(running(kActionIntervalTag));
    EXPECT_EQ(log, (ActionLog{"p.start", "p 0", "p 0.35", "p 0.7", "p 1", "p.stop", "p.start",
                              "p 0.05", "p 0.4", "p 0.75", "p 1", "p.stop", "p.start", "p 0.1",
                              "p 0.45", "p 0.8", "p 1", "p.stop",
                              "p.stop"}));  // the repeat's own stop reaches the inner action
}

// Durations such as 0.1 and 1/3 have no exact float form, so a boundary computed from progress can
// land just beside the true one. That must neither drop a round nor add one.
TEST_F(Composition, RepeatRunsExactlyTheCountUpToProgressOne) {
    struct Case {
        float innerDuration;
        unsigned int times;
        float frame;
    };
    // The cases vary what can go wrong: many frames per round, a count that makes the total
    // inexact, frames of 0.07 that do not divide the round of 0.1, and a single round with no
    // inner boundary.
    const Case cases[] = {{0.1f, 10, 1.0f / 60},
                          {0.1f, 11, 1.0f / 60},
                          {1.0f / 3, 11, 1.0f / 60},
                          {0.1f, 10, 0.07f},
                          {1, 1, 0.25f}};
    for (const Case& c : cases) {
        log.clear();
        CCRepeat* repeat = CCRepeat::create(Probe::create(c.innerDuration, &log, "p"), c.times);
        repeat->setTag(kActionIntervalTag);
        node->runAction(repeat);
        // The cap only guards against a repeat that never ends: the longest case takes 11/3
        // seconds, about 220 frames.
        for (int frame = 0; frame < 1000 && running(kActionIntervalTag); ++frame)
            frames->stepBy(c.frame);
        SCOPED_TRACE(testing::Message() << c.innerDuration << " x " << c.times);
        EXPECT_FALSE(running(kActionIntervalTag));
        // The log, cut where the inner action starts: one piece per repetition.
        std::vector<ActionLog> repetitions;
        for (const std::string& event : log) {
            // The log has to begin with a start, as back() on an empty list would be undefined.
            if (event == "p.start") repetitions.emplace_back();
            repetitions.back().push_back(event);
        }
        ASSERT_EQ(repetitions.size(), c.times);
        for (unsigned int i = 0; i + 1 < c.times; ++i)
            EXPECT_EQ(ActionLog(repetitions[i].end() - 2, repetitions[i].end()),
                      (ActionLog{"p 1", "p.stop"}));
        // The last: one update of 1, its stop, then the repeat's own stop.
        const ActionLog& last = repetitions.back();
        // Reaching the end must not deliver 1 twice, once as a boundary and once as the final
        // progress.
        EXPECT_EQ(std::count(last.begin(), last.end(), "p 1"), 1);
        EXPECT_EQ(ActionLog(last.end() - 3, last.end()), (ActionLog{"p 1", "p.stop", "p.stop"}));
    }
}

// An instant has no length to divide time by, so the count must not depend on frames: seven calls
// fit into four steps, and a count of 0 calls nothing yet still finishes.
TEST_F(Composition, RepeatOfAnInstantRunsItExactlyTheCount) {
    auto* listener = new Listener(&log);
    for (unsigned int times : {0u, 1u, 2u, 3u, 7u}) {
        log.clear();
        CCRepeat* repeat = CCRepeat::create(listener->callA(), times);
        repeat->setTag(kActionIntervalTag);
        node->runAction(repeat);
        frames->step(4);
        EXPECT_EQ(log.size(), times);
        EXPECT_FALSE(running(kActionIntervalTag));
    }
    listener->release();
}

// The rounds restart without a stop in between: the log has "p.start" directly after "p 1".
TEST_F(Composition, RepeatForeverCarriesTheOvershootIntoTheNextRound) {
    node->runAction(CCRepeatForever::create(Probe::create(1, &log, "p")));
    frames->step();
    log.clear();
    // The probe reaches 1.3, so 0.3 is left over. It is passed on at once after the restart;
    // dropping it would make a loop lag a little more with each round.
    frames->stepBy(1.3f);
    EXPECT_EQ(log, (ActionLog{"p 1", "p.start", "p 0", "p 0.3"}));

    // Longer than two rounds: the round ends at 1 in this frame, and restarts in the next.
    log.clear();
    // The probe goes from 0.3 to 2.8, leaving 1.8 for the new round, which is cut to progress 1.
    frames->stepBy(2.5f);
    EXPECT_EQ(log, (ActionLog{"p 1", "p.start", "p 0", "p 1"}));
    log.clear();
    // The uncut 1.8 was kept as elapsed time: 0.1 more makes 1.9, so the next round starts 0.9 in.
    frames->stepBy(0.1f);
    EXPECT_EQ(log, (ActionLog{"p 1", "p.start", "p 0", "p 0.9"}));
    // This action has no end of its own, so it must be taken off the node by hand.
    node->stopAllActions();
}

// The move is filled up with a 2 second delay to match the fade's 3 seconds, and x must stay at 30
// while that delay runs.
TEST_F(Composition, SpawnPadsTheShorterActionAndHoldsItsEnd) {
    RgbaNode* card = RgbaNode::create();
    node->addChild(card);
    card->setOpacity(0);
    CCFiniteTimeAction* spawn =
        CCSpawn::create(CCMoveTo::create(1, CCPoint(30, 0)), CCFadeIn::create(3), nullptr);
    EXPECT_EQ(spawn->getDuration(), 3);
    spawn->setTag(kActionIntervalTag);
    card->runAction(spawn);
    std::vector<float> xs;
    std::vector<int> opacities;
    // Seven steps give the times 0, 0.5 and so on to 3, as the first adds no time.
    for (int i = 0; i < 7; ++i) {
        frames->stepBy(0.5f);
        xs.push_back(card->getPositionX());
        opacities.push_back(card->getOpacity());
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 15, 30, 30, 30, 30, 30}));
    // Opacity is cut to a whole number, not rounded: 0.5 / 3 * 255 is 42.5 and gives 42.
    EXPECT_EQ(opacities, (std::vector<int>{0, 42, 85, 127, 170, 212, 255}));
    EXPECT_EQ(card->getActionByTag(kActionIntervalTag), nullptr);
}

using CompositionCreators = EngineTest;

// One action appears in several compositions here. That works because only durations and pointers
// are read; nothing is started, so no shared progress can clash.
TEST_F(CompositionCreators, ListsNestPairwiseAndASingleActionComesBackAsItIs) {
    CCDelayTime* a = CCDelayTime::create(1);
    CCDelayTime* b = CCDelayTime::create(2);
    CCDelayTime* c = CCDelayTime::create(4);
    EXPECT_EQ(CCSequence::create(a, nullptr), a);
    // The closing null is optional: a list may simply end with its last action.
    EXPECT_EQ(CCSequence::create(a), a);
    EXPECT_EQ(CCSpawn::create(a, nullptr), a);
    EXPECT_EQ(CCSequence::create(nullptr), nullptr);
    EXPECT_EQ(CCSequence::create(a, b, nullptr, c)->getDuration(), 3);  // stops at the null
    EXPECT_EQ(CCSequence::create(a, b, c, nullptr)->getDuration(), 7);
    // A spawn lasts as long as its longest member, here 4, wherever that stands in the list.
    EXPECT_EQ(CCSpawn::create(a, c, b, nullptr)->getDuration(), 4);

    CCArray* one = CCArray::create();
    one->addObject(b);
    EXPECT_EQ(CCSequence::createWithArray(one), b);
    CCArray* three = CCArray::createWithObjects(a, b, c, nullptr);
    EXPECT_EQ(CCSequence::createWithArray(three)->getDuration(), 7);

    // Durations go through initWithDuration: a zero sum becomes FLT_EPSILON.
    EXPECT_EQ(CCSequence::createWithTwoActions(CCShow::create(), CCHide::create())->getDuration(),
              FLT_EPSILON);
    EXPECT_EQ(CCRepeat::create(a, 3)->getDuration(), 3);
    // A repeat without end has no total length to report, so its duration stays 0 and is not
    // raised to FLT_EPSILON like the others.
    EXPECT_EQ(CCRepeatForever::create(a)->getDuration(), 0);
    EXPECT_EQ(CCDelayTime::create(0)->getDuration(), FLT_EPSILON);
}

// Property actions: the node stands at (10, 20), scale 1, opacity 200, colour (200, 100, 50)
// when the action starts; the table gives the node after update(t).
using PropertyActions = EngineTest;

// Each row starts a new action on a new node, so no row depends on another. Fields an action does
// not own are compared as well, which catches an action that writes more than its property.
TEST_F(PropertyActions, ValuesAtGivenProgress) {
    struct NodeState {
        float x, y, scaleX, scaleY;
        int opacity;
        ccColor3B color;
    };
    struct Case {
        const char* what;
        std::function<CCActionInterval*()> make;
        float t;
        NodeState expected;
    };
    const ccColor3B colour = {200, 100, 50};
    // Moves, scales, tints and fade to start from the node's current value: fade to 100 at 0.333
    // gives 200 - 33.3 = 166.7, cut to 166. Fade in and fade out ignore the opacity of 200 and use
    // the full range: fade out at 0.25 gives 255 * 0.75 = 191. Before its start, fade in gives
    // -25.5, cut to -25, whose low byte is 231.
    const Case cases[] = {
        {"move to",
         [] { return CCMoveTo::create(1, CCPoint(30, -20)); },
         0.5f,
         {20, 0, 1, 1, 200, colour}},
        {"move to at 0",
         [] { return CCMoveTo::create(1, CCPoint(30, -20)); },
         0,
         {10, 20, 1, 1, 200, colour}},
        {"move by",
         [] { return CCMoveBy::create(1, CCPoint(5, -5)); },
         0.5f,
         {12.5f, 17.5f, 1, 1, 200, colour}},
        {"scale to",
         [] { return CCScaleTo::create(1, 2, 3); },
         0.5f,
         {10, 20, 1.5f, 2, 200, colour}},
        {"scale to, both axes",
         [] { return CCScaleTo::create(1, 0.5f); },
         0.25f,
         {10, 20, 0.875f, 0.875f, 200, colour}},
        {"fade in", [] { return CCFadeIn::create(1); }, 0.5f, {10, 20, 1, 1, 127, colour}},
        {"fade out", [] { return CCFadeOut::create(1); }, 0.25f, {10, 20, 1, 1, 191, colour}},
        {"fade to", [] { return CCFadeTo::create(1, 100); }, 0.5f, {10, 20, 1, 1, 150, colour}},
        {"fade to, truncated",
         [] { return CCFadeTo::create(1, 100); },
         0.333f,
         {10, 20, 1, 1, 166, colour}},
        {"fade in before its start keeps the low byte",
         [] { return CCFadeIn::create(1); },
         -0.1f,
         {10, 20, 1, 1, 231, colour}},
        {"tint to",
         [] { return CCTintTo::create(1, 100, 200, 50); },
         0.25f,
         {10, 20, 1, 1, 200, {175, 125, 50}}},
        {"tint to, truncated",
         [] { return CCTintTo::create(1, 0, 255, 0); },
         0.5f,
         {10, 20, 1, 1, 200, {100, 177, 25}}},
        {"delay", [] { return CCDelayTime::create(1); }, 0.5f, {10, 20, 1, 1, 200, colour}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RgbaNode* target = RgbaNode::create();
        target->setPosition(10, 20);
        target->setOpacity(200);
        target->setColor(colour);
        CCActionInterval* action = c.make();
        // Has to follow the setters above: the start is when an action reads the values it will
        // work from.
        action->startWithTarget(target);
        action->update(c.t);
        EXPECT_FLOAT_EQ(target->getPositionX(), c.expected.x);
        EXPECT_FLOAT_EQ(target->getPositionY(), c.expected.y);
        EXPECT_FLOAT_EQ(target->getScaleX(), c.expected.scaleX);
        EXPECT_FLOAT_EQ(target->getScaleY(), c.expected.scaleY);
        EXPECT_EQ(target->getOpacity(), c.expected.opacity);
        EXPECT_EQ(target->getColor().r, c.expected.color.r);
        EXPECT_EQ(target->getColor().g, c.expected.color.g);
        EXPECT_EQ(target->getColor().b, c.expected.color.b);
    }
}

using PropertyRuns = ActionTest;

// Each run must take a new start position and begin its time again: (10, 10) plus twice (20, 5) is
// (50, 20).
TEST_F(PropertyRuns, MoveByRunTwiceMovesOnFromWhereTheNodeStands) {
    node->setPosition(10, 10);
    CCMoveBy* move = CCMoveBy::create(0.5f, CCPoint(20, 5));
    // Without this reference the action could be freed when the first run removes it, and the
    // second run needs the same object.
    move->retain();
    move->setTag(kActionIntervalTag);
    for (int run = 0; run < 2; ++run) {
        node->runAction(move);
        frames->step();
        frames->stepBy(0.5f);
        EXPECT_FALSE(running(kActionIntervalTag));
    }
    EXPECT_TRUE(node->getPosition().equals(CCPoint(50, 20)));
    move->release();
}

// These actions write through the colour interface, which this plain node lacks. They must do
// nothing to it and still run out their time.
TEST_F(PropertyRuns, ColourActionsLeaveANodeWithoutColourUnchanged) {
    node->setPosition(3, 4);
    CCFiniteTimeAction* all =
        CCSpawn::create(CCFadeIn::create(1), CCFadeOut::create(1), CCFadeTo::create(1, 7),
                        CCTintTo::create(1, 1, 2, 3), nullptr);
    all->setTag(kActionIntervalTag);
    node->runAction(all);
    frames->step(3);
    frames->stepBy(1);
    EXPECT_FALSE(running(kActionIntervalTag));
    EXPECT_TRUE(node->getPosition().equals(CCPoint(3, 4)));
    EXPECT_TRUE(node->isVisible());
}

// Both run at the same time on different nodes. Had they shared an inner move, one start would
// have replaced the other's target and start position.
TEST_F(PropertyRuns, ACopySharesNoActionWithItsSource) {
    auto* listener = new Listener(&log);
    CCFiniteTimeAction* original =
        CCSequence::create(CCMoveBy::create(1, CCPoint(10, 0)), listener->callWithNode(), nullptr);
    auto* copy = static_cast<CCFiniteTimeAction*>(original->copy());
    CCNode* other = CCNode::create();
    // The second node joins the tree beside the first, so the same frames drive both.
    node->getParent()->addChild(other);
    node->runAction(original);
    other->runAction(copy);
    copy->release();
    frames->step();
    frames->stepBy(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    EXPECT_FLOAT_EQ(other->getPositionX(), 5);
    frames->stepBy(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(other->getPositionX(), 10);
    // Each call-back reports the node its own action runs on, in the order the actions were added.
    EXPECT_EQ(listener->nodes, (std::vector<CCNode*>{node, other}));
    listener->release();
}

// Reverses: each is run on a node at (0, 0) and compared at a progress t and at its end.
using Reverses = EngineTest;

// Most expected positions are negative because the reversed move starts from (0, 0), not from
// where a forward run would have ended.
TEST_F(Reverses, EveryActionWithAReversePlaysItBackwards) {
    struct Case {
        const char* what;
        std::function<CCFiniteTimeAction*()> make;
        float t;
        CCPoint atT, end;
    };
    // The compositions below capture these makers by reference, which works because the table is
    // used only within this function.
    const auto moveX = [] { return CCMoveBy::create(1, CCPoint(8, 0)); };
    const auto moveY = [] { return CCMoveBy::create(1, CCPoint(0, 8)); };
    // A quarter of the 2 second sequence is 0.5 seconds, half of the reversed second move, so y is
    // -4. The spawn at 0.75 is at 1.5 seconds: 1 second of delay, then half of the move, so x is
    // -4. The repeat at 0.25 is halfway through its first round.
    const Case cases[] = {
        {"move by", moveX, 0.25f, {-2, 0}, {-8, 0}},
        {"sequence: the second reversed first",
         [&] { return CCSequence::create(moveX(), moveY(), nullptr); },
         0.25f,
         {0, -4},
         {-8, -8}},
        {"spawn: the padding delay comes first",
         [&] { return CCSpawn::create(moveX(), CCDelayTime::create(2), nullptr); },
         0.75f,
         {-4, 0},
         {-8, 0}},
        {"repeat", [&] { return CCRepeat::create(moveX(), 2); }, 0.25f, {-4, 0}, {-16, 0}},
        {"reverse time: the action itself",
         [&] { return CCReverseTime::create(moveX()); },
         0.25f,
         {2, 0},
         {8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCNode* target = CCNode::create();
        auto* reversed = static_cast<CCActionInterval*>(c.make()->reverse());
        ASSERT_NE(reversed, nullptr);
        reversed->startWithTarget(target);
        reversed->update(c.t);
        EXPECT_TRUE(target->getPosition().equals(c.atT))
            << target->getPositionX() << ", " << target->getPositionY();
        // Jumps from t straight to the end, so compositions must complete the members in between
        // and start those not yet reached.
        reversed->update(1);
        EXPECT_TRUE(target->getPosition().equals(c.end))
            << target->getPositionX() << ", " << target->getPositionY();
    }

    // The reverse of a plain reverse time is the held action played forwards.
    CCNode* target = CCNode::create();
    CCActionInterval* reverseTime = CCReverseTime::create(moveX());
    reverseTime->startWithTarget(target);
    reverseTime->update(0.25f);  // the held move at 0.75
    EXPECT_FLOAT_EQ(target->getPositionX(), 6);

    EXPECT_NE(dynamic_cast<CCFadeOut*>(CCFadeIn::create(2)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCFadeIn*>(CCFadeOut::create(2)->reverse()), nullptr);
    EXPECT_EQ(CCFadeIn::create(2)->reverse()->getDuration(), 2);
    EXPECT_NE(dynamic_cast<CCDelayTime*>(CCDelayTime::create(2)->reverse()), nullptr);
    EXPECT_EQ(CCDelayTime::create(2)->reverse()->getDuration(), 2);
    ActionLog log;
    // The probe keeps a pointer to the log, which is declared before it and lasts until the end of
    // the test.
    auto* forever = dynamic_cast<CCRepeatForever*>(
        CCRepeatForever::create(Probe::create(1, &log, "p"))->reverse());
    ASSERT_NE(forever, nullptr);
    // Updates the inner action directly, as the wrapper's type alone would not show that the probe
    // itself was reversed.
    forever->getInnerAction()->update(0.5f);
    EXPECT_EQ(log, (ActionLog{"p' 0.5"}));

    // Absolute actions have none, and neither has a composition holding one.
    EXPECT_EQ(CCMoveTo::create(1, CCPoint(1, 1))->reverse(), nullptr);
    EXPECT_EQ(CCScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(CCFadeTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(CCTintTo::create(1, 1, 2, 3)->reverse(), nullptr);
    // The member without a reverse stands second here and first in the spawn below, so both places
    // are checked for passing the null on.
    EXPECT_EQ(CCSequence::create(moveX(), CCMoveTo::create(1, CCPoint(1, 1)), nullptr)->reverse(),
              nullptr);
    EXPECT_EQ(CCSpawn::create(CCScaleTo::create(1, 2), moveX(), nullptr)->reverse(), nullptr);
    EXPECT_EQ(CCRepeat::create(CCFadeTo::create(1, 2), 2)->reverse(), nullptr);
}

}  // namespace
