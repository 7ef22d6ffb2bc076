/*
 * Checks the simulation behind a particle system: when particles are emitted, how they move and
 * age, and when a run ends. Most tests call update by hand with a fixed step, then read the counts
 * and the particle records. Where one particle is enough, addParticle places it directly and the
 * emission rate stays at zero, so no other joins it. The auto-removal test steps the scene
 * instead, because there the parent matters.
 */
#include "engine/nodes/CCParticleSystem.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/nodes/CCParticleSystemQuad.h"
#include "tests/engine/nodes/ParticleTest.h"

namespace {

constexpr float kFrame = 1.0f / 60;

using ParticleSystem = ParticleTest;

TEST_F(ParticleSystem, AZeroEmissionRateEmitsNothingAndTheRunNeverEnds) {
    CCParticleSystemQuad* system = quadSystem(10);
    system->setDuration(0.5f);
    // 120 steps are two seconds, four times the duration, and still the elapsed time must not
    // advance.
    for (int i = 0; i < 120; ++i) system->update(kFrame);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getElapsed(), 0);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystem, ANegativeEmissionRateEmitsNothingButTheRunEnds) {
    // A layout's rate of -1 under a per-run cap that was already reached.
    CCParticleSystemQuad* system = quadSystem(10);
    system->setDuration(0.5f);
    system->setEmissionRate(-1);
    system->m_nMaxEmitPerRun = 1;
    // One second, twice the duration: unlike a rate of zero, a negative one lets the run's time
    // pass.
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystem, AHugeEmissionRateUnderTheCapEmitsTheCapAndTheRunEnds) {
    // Intervals of 1e-30 s: taken one by one, they would never bring the counter down.
    CCParticleSystemQuad* system = quadSystem(10);
    system->setDuration(0.5f);
    system->setEmissionRate(1e30f);
    system->m_nMaxEmitPerRun = 3;
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    // The capacity of 10 leaves room for more, so the 3 comes from the cap.
    EXPECT_EQ(system->getParticleCount(), 3u);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystem, ADurationOfZeroEmitsWhatTheFirstStepAllowsThenStops) {
    CCParticleSystemQuad* system = quadSystem(50);
    system->setDuration(0);
    system->setEmissionRate(4);  // one every 0.25 s
    // A particle is emitted only while the counter is greater than the interval, so the 0.25 left
    // after the third gives no fourth.
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 3u);  // at 1.0, 0.75 and 0.5 left in the counter
    EXPECT_FALSE(system->isActive());
    // The run ended within the first update, so another full second adds nothing.
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 3u);
}

TEST_F(ParticleSystem, ThePerRunCapHoldsUntilTheRunStopsAndResetKeepsCounting) {
    CCParticleSystemQuad* system = quadSystem(50);
    system->setEmissionRate(100);
    system->m_nMaxEmitPerRun = 5;
    // A second at this rate is worth about 100 particles and the capacity is 50, so only the cap
    // explains a count of 5.
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    EXPECT_EQ(system->getParticleCount(), 5u);

    // A reset kills the particles but the run's count stays: nothing new comes.
    system->resetSystem();
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    EXPECT_EQ(system->getParticleCount(), 0u);

    // Stopping ends the run; the next one may emit five again.
    system->stopSystem();
    // The stop has to come first: a reset alone would leave the run's count at 5 and the system
    // empty, as seen above.
    system->resetSystem();
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    EXPECT_EQ(system->getParticleCount(), 5u);
}

TEST_F(ParticleSystem, GravityModeIntegratesSpeedGravityAndRadialAcceleration) {
    // Velocity grows by the acceleration each step before the step moves the particle, so
    // after n steps the acceleration has moved it by a x dt^2 x n (n + 1) / 2.
    const int steps = 30;
    // 30 steps of 1/60 s give 465 / 3600, about 0.129.
    const float sum = kFrame * kFrame * steps * (steps + 1) / 2;

    CCParticleSystemQuad* thrown = quadSystem(1);
    thrown->setAngle(90);
    // In half a second the speed alone would lift the particle by 60 points; gravity takes back
    // 300 x 0.129 = 38.75 and leaves 21.25.
    thrown->setSpeed(120);
    thrown->setGravity(CCPoint(0, -300));
    ASSERT_TRUE(thrown->addParticle());
    // Pushed outward from the origin along x: the radial direction stays +x.
    CCParticleSystemQuad* pushed = quadSystem(1);
    // The radial direction runs from the origin to the particle, so a particle born on the origin
    // itself would have none.
    pushed->setSourcePosition(CCPoint(10, 0));
    pushed->setRadialAccel(60);
    ASSERT_TRUE(pushed->addParticle());
    for (int i = 0; i < steps; ++i) {
        thrown->update(kFrame);
        pushed->update(kFrame);
    }

    EXPECT_NEAR(thrown->getParticles()[0].pos.x, 0, 1e-3);
    EXPECT_NEAR(thrown->getParticles()[0].pos.y, 120 * kFrame * steps - 300 * sum, 1e-2);
    // 60 x 0.129 = 7.75 points outward from 10, so about 17.75.
    EXPECT_NEAR(pushed->getParticles()[0].pos.x, 10 + 60 * sum, 1e-3);
    // An exact comparison, since the radial direction has no y part to add rounding errors.
    EXPECT_EQ(pushed->getParticles()[0].pos.y, 0);
}

TEST_F(ParticleSystem, SimulatedHeightRisesLandsAfterAbout083SecondsAndBounces) {
    CCParticleSystemQuad* system = quadSystem(1);
    system->setEmitterMode(kCCParticleModeSimulatedHeight);
    system->m_fG = -1200;
    system->m_fVerticalSpeed = 500;
    system->m_fHorizontalSpeed = 100;  // along x at angle 0
    system->m_fSpeedAttenuation = 0.4f;
    ASSERT_TRUE(system->addParticle());
    // A reference into the system's array, so it shows the particle's state after each update.
    const tCCParticle& p = system->getParticles()[0];

    float highest = 0;
    int landedAt = -1;
    for (int i = 1; i <= 60 && landedAt < 0; ++i) {
        system->update(kFrame);
        highest = std::max(highest, p.pos.y);
        // The step that lands sets the time in the arc back to 0. It is also 0 at birth, so it is
        // read only after an update.
        if (p.modeC.timeInArc == 0) landedAt = i;
    }
    // Back at the launch height after 2 x 500 / 1200 s, with its speeds scaled by 0.4.
    EXPECT_NEAR(landedAt, 50, 1);
    // The peak is v x v / 2g, about 104 points. The tolerance is there because the height is
    // sampled once a frame.
    EXPECT_NEAR(highest, 500.0f * 500 / 2400, 5);
    EXPECT_FLOAT_EQ(p.modeC.verticalVelocity, 200);
    EXPECT_FLOAT_EQ(p.modeC.velocityX, 40);
    // The new arc rises again.
    const float before = p.pos.y;
    system->update(kFrame);
    EXPECT_GT(p.pos.y, before);
}

TEST_F(ParticleSystem, AParticleBornWithoutLifeChangesNothingAndNeverDrawsNaN) {
    CCParticleSystemQuad* system = quadSystem(4);
    system->setLife(0);
    system->setStartSize(5);
    system->setEndSize(10);
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 1, 0});
    system->setStartSpin(0);
    system->setEndSpin(90);
    // In this mode the radius has a rate of change too, so it can be checked along with size, spin
    // and colour.
    system->setEmitterMode(kCCParticleModeRadius);
    system->setStartRadius(10);
    system->setEndRadius(20);
    ASSERT_TRUE(system->addParticle());
    const tCCParticle& p = system->getParticles()[0];
    // Each of these values has a start and an end that differ, so dividing by a life of 0 would
    // give infinity; green, 0 at both ends, would give NaN.
    for (float delta :
         {p.deltaSize, p.deltaRotation, p.deltaColor.r, p.deltaColor.a, p.modeB.deltaRadius})
        EXPECT_EQ(delta, 0);
    // An update without elapsed time is enough to remove a particle that has no life left.
    system->updateWithNoTime();
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystem, EndSpinMinusOneEndsEachParticleAtItsOwnStartAngle) {
    CCParticleSystemQuad* system = quadSystem(20);
    // The starts are spread over -180 to 180 degrees. Were the end taken as a plain angle of -1,
    // nearly every particle would get a rotation speed other than zero.
    system->setStartSpinVar(180);
    system->setEndSpin(kCCParticleStartSpinEqualToEndSpin);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(system->addParticle());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(system->getParticles()[i].deltaRotation, 0);
}

TEST_F(ParticleSystem, SheetAnimationNeedsColumnsAndRowsAndMoreThanOneCell) {
    struct Case {
        unsigned int columns, rows;
        bool on;
    };
    // A count of 0 in either direction switches the animation off, and so does a single cell; two
    // cells in one column are enough.
    const Case cases[] = {{1, 1, false}, {4, 0, false}, {0, 4, false}, {4, 1, true}, {1, 2, true}};
    for (const Case& c : cases) {
        CCParticleSystemQuad* system = quadSystem(1);
        system->setAnimNumX(c.columns);
        system->setAnimNumY(c.rows);
        EXPECT_EQ(system->isSheetAnimated(), c.on) << c.columns << " x " << c.rows;
    }
}

TEST_F(ParticleSystem, TheLastParticleToDieTakesAnAutoRemovingSystemOutOfItsParent) {
    CCParticleSystemQuad* system = quadSystem(5);
    // Particles outlive the 0.02 s of emission, so the system has to stay in its parent for a
    // while after the run has ended.
    system->setLife(0.1f);
    system->setEmissionRate(100);
    system->setDuration(0.02f);
    system->setAutoRemoveOnFinish(true);
    // Leaving the parent drops the scene's reference; this one keeps the system valid for the
    // checks that follow, until the release at the end.
    system->retain();
    scene->addChild(system);
    int frame = 0;
    while (system->getParent() && frame < 60) {
        frames->step();
        ++frame;
        // While it is still attached it must hold particles: it may not linger empty for a further
        // frame.
        if (system->getParent()) EXPECT_GT(system->getParticleCount(), 0u) << frame;
    }
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_LT(frame, 60);
    system->release();
}

TEST_F(ParticleSystem, AnInvisibleSystemFillsUpButItsParticlesNeitherAgeNorDraw) {
    CCParticleSystemQuad* system = quadSystem(8);
    system->setEmissionRate(60);
    // A life of 0.05 s is three frames. If the particles aged, about three would be alive at a
    // time and the system would never reach 8.
    system->setLife(0.05f);
    system->setVisible(false);
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    EXPECT_EQ(system->getParticleCount(), 8u);
    EXPECT_EQ(system->getParticleIndex(), 0u);
    for (unsigned int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(system->getParticles()[i].timeToLive, 0.05f);
}

TEST_F(ParticleSystem, FreeParticlesStayBehindWhenTheNodeMovesGroupedOnesFollow) {
    struct Case {
        int type;
        float drawnX;
    };
    // The particle is born at x 20 and the node moves to 50, so what stays behind lies at 20 - 50
    // = -30. Free and relative agree here because the system has no parent that could move.
    const Case cases[] = {
        {kCCPositionTypeFree, -30}, {kCCPositionTypeRelative, -30}, {kCCPositionTypeGrouped, 0}};
    for (const Case& c : cases) {
        CCParticleSystemQuad* system = quadSystem(1);
        system->setPositionType(c.type);
        system->setPosition(CCPoint(20, 20));
        // The particle has to be born before the node moves, since its place at birth is what the
        // position types treat differently.
        ASSERT_TRUE(system->addParticle());
        system->setPosition(CCPoint(50, 20));
        system->update(kFrame);
        // The quad is drawn in node space: a particle left behind lies 30 points to the left.
        const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
        // The mean of the two bottom corners is the centre of the square, whatever its size.
        EXPECT_FLOAT_EQ((quad.bl.vertices.x + quad.br.vertices.x) / 2, c.drawnX) << c.type;
    }
}

TEST_F(ParticleSystem, BlendFunctionFollowsTheTextureAndTheAdditiveSwitch) {
    CCParticleSystemQuad* system = quadSystem(1);  // texture without premultiplied alpha
    EXPECT_EQ(system->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    EXPECT_FALSE(system->getOpacityModifyRGB());
    system->setBlendAdditive(true);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getBlendFunc().dst, GLenum(GL_ONE));
    // Switching back must bring the texture's own blend function again and not leave the additive
    // one.
    system->setBlendAdditive(false);
    EXPECT_EQ(system->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(system->getBlendFunc().dst, GLenum(GL_ONE_MINUS_SRC_ALPHA));
}

}  // namespace
