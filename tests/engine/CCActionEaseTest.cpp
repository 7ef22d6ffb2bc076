/*
 * Checks ease actions by giving them progress values and looking at what reaches the action
 * inside. Small factories wrap each ease class and its optional parameter, so that tables can mix
 * forms with different constructors. The value tests skip starting and timing altogether: they
 * build a fresh ease around a recording action, update it once and read the recorded number. The
 * reverse test goes through a real move instead, because it needs an inner action that can be
 * reversed. The last test runs an ease on a node through the frame loop, where starting, timing
 * and stopping count too.
 */
#include "engine/CCActionEase.h"

#include <cmath>
#include <functional>
#include <typeinfo>
#include <utility>

#include <gtest/gtest.h>

#include "tests/engine/CCActionTestSupport.h"

namespace {

// An interval action that keeps the progress values it is given.
class Recorder : public CCActionInterval {
public:
    // The new reference goes to the autorelease pool, so callers own nothing and must retain a
    // recorder that has to outlive a drain of the pool.
    static Recorder* create(float duration = 1) {
        auto* recorder = new Recorder();
        recorder->initWithDuration(duration);
        recorder->autorelease();
        return recorder;
    }
    // The base update is not called: the raw value is the result, including values below 0 or
    // above 1.
    void update(float t) override { values.push_back(t); }
    std::vector<float> values;
};

using MakeEase = std::function<CCActionEase*(CCActionInterval*)>;

// Erases the ease class behind one signature. Each call of the returned maker builds a new ease,
// so no state passes from one check to the next.
template <typename Ease>
MakeEase ease() {
    return [](CCActionInterval* inner) -> CCActionEase* { return Ease::create(inner); };
}

// An ease with a rate or a period.
template <typename Ease>
MakeEase ease(float parameter) {
    // The parameter is captured by value, because the maker sits in a table and is called long
    // after this function has returned.
    return [parameter](CCActionInterval* inner) -> CCActionEase* {
        return Ease::create(inner, parameter);
    };
}

// The value the inner action receives from a fresh ease at progress t.
float eased(const MakeEase& make, float t) {
    // The inner action is never started, so this suits eases whose update needs no target. The
    // pool keeps the recorder alive until its value is read, and back() relies on the ease having
    // passed on at least one update.
    Recorder* inner = Recorder::create();
    make(inner)->update(t);
    return inner->values.back();
}

using Easing = EngineTest;

// Zero is compared exactly and one with a tolerance, as powers and sines may miss 1 by a rounding
// error.
TEST_F(Easing, EveryFormMapsZeroToZeroAndOneToOne) {
    const std::pair<const char*, MakeEase> forms[] = {
        {"linear", ease<CCActionEase>()},
        {"in 2", ease<CCEaseIn>(2)},
        {"out 3", ease<CCEaseOut>(3)},
        {"in-out 2", ease<CCEaseInOut>(2)},
        {"elastic in 0.3", ease<CCEaseElasticIn>(0.3f)},
        {"elastic out 0.3", ease<CCEaseElasticOut>(0.3f)},
        {"elastic in-out 0.45", ease<CCEaseElasticInOut>(0.45f)},
        {"bounce in", ease<CCEaseBounceIn>()},
        {"bounce out", ease<CCEaseBounceOut>()},
        {"bounce in-out", ease<CCEaseBounceInOut>()},
        {"back in", ease<CCEaseBackIn>()},
        {"back out", ease<CCEaseBackOut>()},
        {"back in-out", ease<CCEaseBackInOut>()},
    };
    for (const auto& [name, make] : forms) {
        SCOPED_TRACE(name);
        EXPECT_EQ(eased(make, 0), 0);
        EXPECT_NEAR(eased(make, 1), 1, 1e-6);
    }
    // Bounce in mirrors bounce out: at 0.5 they give 0.234375 and 0.765625, which add up to 1.
    // Mirrored the same way, an exact 0 at the start needs an exact 1 here.
    EXPECT_EQ(CCEaseBounce::bounceTime(1), 1.0f);
}

TEST_F(Easing, ValuesAtGivenProgress) {
    struct Case {
        const char* what;
        MakeEase make;
        float t;
        float expected;
    };
    // Power forms: in 2 gives 0.5 squared, 0.25; in-out 3 at 0.4 gives half of 0.8 cubed, 0.256.
    // Elastic out 0.3 at 0.1 gives 1 + 0.5 * sin(30 degrees) = 1.25, and elastic in mirrors it at
    // 0.9 as 1 - 1.25 = -0.25. The in-out bounce halves the other two: 0.234375 / 2 at 0.25, and
    // 0.5 + 0.765625 / 2 at 0.75.
    const Case cases[] = {
        {"in 2", ease<CCEaseIn>(2), 0.5f, 0.25f},
        {"out 2", ease<CCEaseOut>(2), 0.5f, 0.70710677f},
        {"in-out 2, middle", ease<CCEaseInOut>(2), 0.5f, 0.5f},
        {"in-out 2, first half", ease<CCEaseInOut>(2), 0.25f, 0.125f},
        {"in-out 2, second half", ease<CCEaseInOut>(2), 0.75f, 0.875f},
        {"in-out 3", ease<CCEaseInOut>(3), 0.4f, 0.256f},
        {"elastic in 0.3", ease<CCEaseElasticIn>(0.3f), 0.9f, -0.25f},
        {"elastic out 0.3, overshooting", ease<CCEaseElasticOut>(0.3f), 0.1f, 1.25f},
        {"elastic out 0.3", ease<CCEaseElasticOut>(0.3f), 0.5f, 1.015625f},
        {"elastic in-out 0.45, first half", ease<CCEaseElasticInOut>(0.45f), 0.25f, 0.0119694425f},
        {"elastic in-out 0.45, second half", ease<CCEaseElasticInOut>(0.45f), 0.75f, 0.988030553f},
        {"bounce out, first arc", ease<CCEaseBounceOut>(), 0.2f, 0.3025f},
        {"bounce out, second arc", ease<CCEaseBounceOut>(), 0.5f, 0.765625f},
        {"bounce out, third arc", ease<CCEaseBounceOut>(), 0.8f, 0.94f},
        {"bounce out, last arc", ease<CCEaseBounceOut>(), 0.95f, 0.984531224f},
        {"bounce in", ease<CCEaseBounceIn>(), 0.5f, 0.234375f},
        {"bounce in-out, first half", ease<CCEaseBounceInOut>(), 0.25f, 0.1171875f},
        {"bounce in-out, second half", ease<CCEaseBounceInOut>(), 0.75f, 0.8828125f},
        {"back in moves backwards first", ease<CCEaseBackIn>(), 0.3f, -0.0801995471f},
        {"back out overshoots", ease<CCEaseBackOut>(), 0.7f, 1.0801996f},
        {"back in-out, first half", ease<CCEaseBackInOut>(), 0.25f, -0.0996818393f},
        {"back in-out, second half", ease<CCEaseBackInOut>(), 0.8f, 1.09255564f},
    };
    for (const Case& c : cases) EXPECT_NEAR(eased(c.make, c.t), c.expected, 1e-6) << c.what;
}

// A period of 0 would be a divisor in the sine's argument, so it has to be replaced before the
// first value between the ends is computed.
TEST_F(Easing, ElasticPeriodZeroTakesTheDefaultForGood) {
    const MakeEase forms[] = {ease<CCEaseElasticIn>(0), ease<CCEaseElasticOut>(0),
                              ease<CCEaseElasticInOut>(0)};
    for (const MakeEase& make : forms) {
        Recorder* inner = Recorder::create();
        auto* elastic = static_cast<CCEaseElastic*>(make(inner));
        elastic->update(0);
        EXPECT_EQ(elastic->getPeriod(), 0);  // the ends need no period
        elastic->update(0.3f);
        EXPECT_EQ(elastic->getPeriod(), kCCEaseElasticDefaultPeriod);
        EXPECT_FALSE(std::isnan(inner->values.back()));
    }
    // This value belongs to a period of 0.45; a period of 0.3 would give about -0.0156 at the same
    // progress, so the check tells the two apart.
    EXPECT_NEAR(eased(ease<CCEaseElasticInOut>(0), 0.3f), 0.0239389017f, 1e-6);
}

// The rate or period a reversed ease carries; NaN for the forms without one.
float parameterOf(CCFiniteTimeAction* action) {
    // NaN can stand for "no parameter" because it equals no real rate or period, whereas 0 is a
    // period an elastic ease can hold.
    if (auto* rate = dynamic_cast<CCEaseRateAction*>(action)) return rate->getRate();
    if (auto* elastic = dynamic_cast<CCEaseElastic*>(action)) return elastic->getPeriod();
    return std::nanf("");
}

// In and out swap classes for elastic, bounce and back, but the rate forms keep their class and
// invert the rate: 3 becomes 1/3 and 4 becomes 0.25. The in-out forms are symmetric and keep both
// class and parameter.
TEST_F(Easing, ReversesWrapTheInnerReverse) {
    struct Case {
        MakeEase make;
        const std::type_info& reverseType;
        float reverseParameter;
    };
    const float none = std::nanf("");
    const Case cases[] = {
        {ease<CCActionEase>(), typeid(CCActionEase), none},
        {ease<CCEaseIn>(3), typeid(CCEaseIn), 1.0f / 3},
        {ease<CCEaseOut>(4), typeid(CCEaseOut), 0.25f},
        {ease<CCEaseInOut>(2), typeid(CCEaseInOut), 2},
        {ease<CCEaseElasticIn>(0.3f), typeid(CCEaseElasticOut), 0.3f},
        {ease<CCEaseElasticOut>(0.3f), typeid(CCEaseElasticIn), 0.3f},
        {ease<CCEaseElasticInOut>(0.6f), typeid(CCEaseElasticInOut), 0.6f},
        {ease<CCEaseBounceIn>(), typeid(CCEaseBounceOut), none},
        {ease<CCEaseBounceOut>(), typeid(CCEaseBounceIn), none},
        {ease<CCEaseBounceInOut>(), typeid(CCEaseBounceInOut), none},
        {ease<CCEaseBackIn>(), typeid(CCEaseBackOut), none},
        {ease<CCEaseBackOut>(), typeid(CCEaseBackIn), none},
        {ease<CCEaseBackInOut>(), typeid(CCEaseBackInOut), none},
    };
    for (const Case& c : cases) {
        auto* reversed =
            static_cast<CCActionEase*>(c.make(CCMoveBy::create(2, CCPoint(6, 0)))->reverse());
        // Must come before the typeid below, which throws when it dereferences a null pointer of a
        // polymorphic type.
        ASSERT_NE(reversed, nullptr);
        SCOPED_TRACE(typeid(*reversed).name());
        EXPECT_TRUE(typeid(*reversed) == c.reverseType);
        const float parameter = parameterOf(reversed);
        // NaN never compares equal to itself, so two absent parameters need their own test.
        EXPECT_TRUE(parameter == c.reverseParameter ||
                    (std::isnan(parameter) && std::isnan(c.reverseParameter)));
        EXPECT_EQ(reversed->getDuration(), 2);
        // Around the reversed move: it ends at the negated offset.
        CCNode* target = CCNode::create();
        reversed->startWithTarget(target);
        reversed->update(1);
        EXPECT_NEAR(target->getPositionX(), -6, 1e-5);
        // An inner action without a reverse gives none.
        EXPECT_EQ(c.make(CCMoveTo::create(1, CCPoint(1, 1)))->reverse(), nullptr);
    }
}

using EasingRuns = ActionTest;

// The copy is run instead of the original, so this also shows that copying carries over the rate
// and the inner action.
TEST_F(EasingRuns, AnEaseRunsItsInnerActionOverItsOwnTimeAndStopsIt) {
    constexpr int kTag = 5;
    CCActionEase* original = CCEaseIn::create(Probe::create(1, &log, "p"), 2);
    // The frames below drain the pool, which would otherwise free the original before its release
    // at the end.
    original->retain();
    auto* ease = static_cast<CCActionEase*>(original->copy());
    EXPECT_EQ(static_cast<CCEaseIn*>(ease)->getRate(), 2);
    ease->setTag(kTag);
    node->runAction(ease);
    // copy() hands its reference to the caller; once the action is running, the node's side keeps
    // it alive.
    ease->release();
    frames->step();
    frames->stepBy(0.5f);
    frames->stepBy(0.25f);
    EXPECT_TRUE(running(kTag));
    frames->stepBy(0.25f);
    EXPECT_FALSE(running(kTag));
    // The rate of 2 squares the progress: 0.5 becomes 0.25, and 0.75 becomes 0.5625, logged with
    // three digits as 0.562.
    EXPECT_EQ(log, (ActionLog{"p.start", "p 0", "p 0.25", "p 0.562", "p 1", "p.stop"}));
    original->release();
}

}  // namespace
