/*
 * Checks the interpolation curves, a fader that drives an engine's gain with them, and a group
 * that passes its mute and enabled values to its members. Objects are made with new and released
 * by hand.
 */
#include "engine/audio/CDPropertyModifier.h"

#include <gtest/gtest.h>

#include "engine/audio/CDAudioInterruptTargetGroup.h"
#include "engine/audio/CDSoundEngine.h"

namespace {
TEST(FloatInterpolator, FollowsItsCurveAndEndsAtTheEndValue) {
    struct Case {
        int type;
        float start, end, t, value;
    };
    // The S-curve is t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625 of the range. Rising
    // exponential adds 2^(10(t - 1)) - 0.001, falling takes away 1 - 2^(-10t); both powers are
    // 0.03125 at 0.5. A t beyond 1 gives the end value.
    const Case cases[] = {
        {kIT_Linear, 0, 10, 0.25f, 2.5f},
        {kIT_Linear, 10, 0, 0.25f, 7.5f},
        {kIT_SCurve, 0, 10, 0.5f, 5.0f},
        {kIT_SCurve, 0, 10, 0.25f, 1.5625f},
        {kIT_Exponential, 0, 10, 0.0f, 0.0f},  // rising: nothing added at 0
        {kIT_Exponential, 0, 10, 0.5f, 10 * (0.03125f - 0.001f)},
        {kIT_Exponential, 10, 0, 0.5f, 10 - 10 * (1 - 0.03125f)},
        {kIT_Linear, 0, 10, 1.0f, 10.0f},
        {kIT_SCurve, 3, 7, 2.0f, 7.0f},
        {9, 0, 10, 0.5f, 0.0f},  // an unknown curve
    };
    for (const Case& c : cases) {
        auto* curve = new CDFloatInterpolator(c.type, c.start, c.end);
        EXPECT_NEAR(curve->interpolate(c.t), c.value, 1e-4) << c.type << " at " << c.t;
        curve->release();
    }
}

TEST(PropertyModifier, FadesTheEngineGainAndStopsItAtTheEndWhenAsked) {
    auto* engine = new CDSoundEngine();
    auto* fader = new CDSoundEngineFader(engine, kIT_Linear, 1.0f, 0.0f);
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
    fader->setEndValue(0.2f);
    fader->modify(0.5f);
    // The start stays at 1, so halfway to 0.2 is 1 - 0.8 * 0.5 = 0.6.
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.6f);
    fader->stopTargetWhenComplete = true;
    fader->modify(1.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.2f);
    fader->release();
    engine->release();
}

TEST(AudioInterruptTargetGroup, MembersTakeTheGroupsValuesAndEveryChange) {
    auto* group = new CDAudioInterruptTargetGroup();
    auto* engine = new CDSoundEngine();
    group->setMute(true);
    group->addAudioInterruptTarget(engine);
    EXPECT_TRUE(engine->mute());
    group->setEnabled(false);
    EXPECT_FALSE(engine->enabled());
    group->removeAudioInterruptTarget(engine);
    group->setEnabled(true);
    // A removed member keeps its last value and no longer follows the group.
    EXPECT_FALSE(engine->enabled());
    group->release();
    engine->release();
}
}  // namespace
