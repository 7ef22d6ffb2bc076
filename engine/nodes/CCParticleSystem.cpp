/*
 * Simulates a pool of short-lived particles in one array whose first m_uParticleCount records are
 * the live ones. Each update first emits by a time counter, then ages and moves the live records
 * under one of three motion models and hands the survivors to updateQuadWithParticle. initParticle
 * draws a particle's random values once and turns start and end values into changes per second, so
 * that update only has to add them up. The init method must run first: it allocates the array and
 * resets the mode, position type and blend factors.
 */
#include "engine/nodes/CCParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/CCTexture2D.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegreesToRadians = kPi / 180;

// Uniform in [0, 1) from the C library's generator (its largest value is 2^31 - 1).
float randomZeroToOne() {
    return static_cast<float>(std::rand()) / 2147483648.0f;
}

// Uniform in [-1, 1).
float randomMinus1To1() {
    return 2 * randomZeroToOne() - 1;
}

float clampUnit(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

// The change per second that takes a value from start to end over the life. A particle born
// without life dies at its first update; it changes nothing rather than by an infinite (or
// undefined) amount that would reach the vertex data.
float perSecond(float start, float end, float timeToLive) {
    // From 10 to 30 over 2 seconds gives 10 per second.
    return timeToLive > 0 ? (end - start) / timeToLive : 0;
}

}  // namespace

CCParticleSystem::CCParticleSystem() = default;

CCParticleSystem::~CCParticleSystem() {
    std::free(m_pParticles);
    if (m_pTexture) m_pTexture->release();
}

bool CCParticleSystem::init() {
    return initWithTotalParticles(150);
}

bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles) {
    numberOfParticles = std::min(numberOfParticles, kCCParticleMaxTotal);
    std::free(m_pParticles);
    m_pParticles = nullptr;
    // The pointer and counts are cleared before the new allocation, so a failure leaves the
    // destructor nothing to free twice.
    m_uAllocatedParticles = m_uTotalParticles = m_uParticleCount = 0;
    // calloc may return null for a size of 0, which would look like a failed allocation; an empty
    // system is valid and simply stays full.
    if (numberOfParticles > 0) {
        m_pParticles =
            static_cast<tCCParticle*>(std::calloc(numberOfParticles, sizeof(tCCParticle)));
        if (!m_pParticles) {
            // Gives up the creator's reference, so a caller that gets false must neither use nor
            // release the object.
            release();
            return false;
        }
    }
    m_uTotalParticles = m_uAllocatedParticles = numberOfParticles;
    m_bIsActive = true;
    m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_ePositionType = kCCPositionTypeRelative;
    // Settings made before init are lost here, so a subclass has to choose its emitter mode
    // afterwards.
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    return true;
}

void CCParticleSystem::setTotalParticles(unsigned int total) {
    // Lowering the total kills no live particle; update just emits none until the count has
    // dropped below it.
    m_uTotalParticles = std::min(total, m_uAllocatedParticles);
}

bool CCParticleSystem::addParticle() {
    if (isFull()) return false;
    // The record just past the live ones is the free slot; counting it afterwards keeps the live
    // records contiguous from 0. A direct call counts towards the run's cap but is not stopped by
    // it.
    initParticle(&m_pParticles[m_uParticleCount]);
    ++m_uParticleCount;
    ++m_nEmittedInRun;
    return true;
}

void CCParticleSystem::initParticle(tCCParticle* particle) {
    // Life comes first because every change per second below is divided by it.
    particle->timeToLive = std::max(0.0f, m_fLife + m_fLifeVar * randomMinus1To1());
    const float life = particle->timeToLive;

    particle->pos.x = m_tSourcePosition.x + m_tPosVar.x * randomMinus1To1();
    particle->pos.y = m_tSourcePosition.y + m_tPosVar.y * randomMinus1To1();

    // Both ends are clamped before the change is derived. A start red of 0.9 with variance 0.3 and
    // a draw of 0.5 gives 1.05, cut to 1; with an end of 0 and a life of 2 it then changes by -0.5
    // per second.
    ccColor4F start, end;
    start.r = clampUnit(m_tStartColor.r + m_tStartColorVar.r * randomMinus1To1());
    start.g = clampUnit(m_tStartColor.g + m_tStartColorVar.g * randomMinus1To1());
    start.b = clampUnit(m_tStartColor.b + m_tStartColorVar.b * randomMinus1To1());
    start.a = clampUnit(m_tStartColor.a + m_tStartColorVar.a * randomMinus1To1());
    end.r = clampUnit(m_tEndColor.r + m_tEndColorVar.r * randomMinus1To1());
    end.g = clampUnit(m_tEndColor.g + m_tEndColorVar.g * randomMinus1To1());
    end.b = clampUnit(m_tEndColor.b + m_tEndColorVar.b * randomMinus1To1());
    end.a = clampUnit(m_tEndColor.a + m_tEndColorVar.a * randomMinus1To1());
    particle->color = start;
    particle->deltaColor = {perSecond(start.r, end.r, life), perSecond(start.g, end.g, life),
                            perSecond(start.b, end.b, life), perSecond(start.a, end.a, life)};

    const float startSize = std::max(0.0f, m_fStartSize + m_fStartSizeVar * randomMinus1To1());
    particle->size = startSize;
    // The marker is compared before any variance is added, and the end size variance is ignored
    // with it.
    if (m_fEndSize == kCCParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, m_fEndSize + m_fEndSizeVar * randomMinus1To1());
        particle->deltaSize = perSecond(startSize, endSize, life);
    }

    const float startAngle = m_fStartSpin + m_fStartSpinVar * randomMinus1To1();
    const float endSpin =
        m_fEndSpin == kCCParticleStartSpinEqualToEndSpin ? startAngle : m_fEndSpin;
    // Unlike size and radius, the spin's end variance applies even with the marker: a start of 30,
    // a variance of 10 and a draw of 0.5 end at 35, which over a life of 2 is 2.5 per second.
    const float endAngle = endSpin + m_fEndSpinVar * randomMinus1To1();
    particle->rotation = startAngle;
    particle->deltaRotation = perSecond(startAngle, endAngle, life);

    if (m_ePositionType == kCCPositionTypeFree || m_ePositionType == kCCPositionTypeRelative)
        particle->startPos = currentPosition();

    const float a = (m_fAngle + m_fAngleVar * randomMinus1To1()) * kDegreesToRadians;

    // Only the current mode's fields are filled. After a change of mode, particles already alive
    // are moved by fields holding zeros or the leftovers of an earlier particle in that slot.
    if (m_nEmitterMode == kCCParticleModeSimulatedHeight) {
        particle->modeC.timeInArc = 0;
        particle->modeC.velocityX =
            std::cos(a) * (m_fHorizontalSpeed + m_fHorizontalSpeedVar * randomMinus1To1());
        // The speed is drawn again for y, so with a variance the heading can differ from the angle
        // a.
        particle->modeC.velocityY =
            std::sin(a) * (m_fHorizontalSpeed + m_fHorizontalSpeedVar * randomMinus1To1());
        particle->modeC.verticalVelocity =
            m_fVerticalSpeed + m_fVerticalSpeedVar * randomMinus1To1();
    } else if (m_nEmitterMode == kCCParticleModeGravity) {
        // One speed serves both components, so here the direction stays exactly a.
        const float speed = m_fSpeed + m_fSpeedVar * randomMinus1To1();
        particle->modeA.dir = {std::cos(a) * speed, std::sin(a) * speed};
        particle->modeA.radialAccel = m_fRadialAccel + m_fRadialAccelVar * randomMinus1To1();
        particle->modeA.tangentialAccel =
            m_fTangentialAccel + m_fTangentialAccelVar * randomMinus1To1();
    } else {
        particle->modeB.radius = m_fStartRadius + m_fStartRadiusVar * randomMinus1To1();
        if (m_fEndRadius == kCCParticleStartRadiusEqualToEndRadius) {
            particle->modeB.deltaRadius = 0;
        } else {
            const float endRadius = m_fEndRadius + m_fEndRadiusVar * randomMinus1To1();
            particle->modeB.deltaRadius = perSecond(particle->modeB.radius, endRadius, life);
        }
        particle->modeB.angle = a;
        // Converted once at birth, because update passes the angle straight to cos and sin.
        particle->modeB.degreesPerSecond =
            (m_fRotatePerSecond + m_fRotatePerSecondVar * randomMinus1To1()) * kDegreesToRadians;
    }

    if (m_bSheetAnimation) {
        // Each particle starts at a random column: a draw of 0.5 with 8 columns starts it at 4.
        particle->sheetFrame = randomZeroToOne() * m_uAnimNumX;
        // A draw near the top of rand()'s range rounds to 1.0 as a float, which with 4 rows would
        // give row 4; the cap keeps it at 3, the last one.
        const float row = std::min(randomZeroToOne() * m_uAnimNumY, m_uAnimNumY - 1.0f);
        particle->sheetRow = static_cast<int32_t>(row);
    }
}

void CCParticleSystem::stopSystem() {
    m_bIsActive = false;
    m_fElapsed = m_fDuration;
    // Time left over and the count against the cap are dropped, so the next run starts from zero.
    m_fEmitCounter = 0;
    m_nEmittedInRun = 0;
}

void CCParticleSystem::resetSystem() {
    m_bIsActive = true;
    m_fElapsed = 0;
    // The records keep their slots until update sweeps them out. As update emits before it sweeps,
    // they still take up room during that emission.
    for (unsigned int i = 0; i < m_uParticleCount; ++i) m_pParticles[i].timeToLive = 0;
}

void CCParticleSystem::setTexture(CCTexture2D* texture) {
    if (m_pTexture == texture) return;
    // Retaining the new texture before releasing the old one keeps it alive even if the old one
    // held the last other reference to it.
    if (texture) texture->retain();
    if (m_pTexture) m_pTexture->release();
    m_pTexture = texture;
    updateBlendFunc();
}

void CCParticleSystem::setBlendFunc(ccBlendFunc blendFunc) {
    if (m_tBlendFunc.src == blendFunc.src && m_tBlendFunc.dst == blendFunc.dst) return;
    // The stored pair may not be the one asked for, as updateBlendFunc can replace the source
    // factor to suit the texture.
    m_tBlendFunc = blendFunc;
    updateBlendFunc();
}

void CCParticleSystem::updateBlendFunc() {
    if (!m_pTexture) return;
    m_bOpacityModifyRGB = false;
    // With premultiplied alpha the colour already contains the alpha, so GL_ONE is right and a
    // fade must scale RGB too. With straight alpha GL_ONE would add the full colour of transparent
    // texels, so the source factor becomes GL_SRC_ALPHA. Other pairs are kept, with the flag off.
    if (m_tBlendFunc.src == GL_ONE && m_tBlendFunc.dst == GL_ONE_MINUS_SRC_ALPHA) {
        if (m_pTexture->hasPremultipliedAlpha())
            m_bOpacityModifyRGB = true;
        else
            m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

bool CCParticleSystem::isBlendAdditive() const {
    return m_tBlendFunc.src == GL_SRC_ALPHA && m_tBlendFunc.dst == GL_ONE;
}

void CCParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE};
        return;
    }
    // Without a texture the premultiplied pair is chosen, the same one that init sets.
    const bool premultiplied = !m_pTexture || m_pTexture->hasPremultipliedAlpha();
    m_tBlendFunc = {premultiplied ? GLenum(GL_ONE) : GLenum(GL_SRC_ALPHA), GL_ONE_MINUS_SRC_ALPHA};
}

void CCParticleSystem::setAnimNumX(unsigned int columns) {
    m_uAnimNumX = columns;
    m_fAnimXReciprocal = columns ? 1.0f / columns : 0;
    // Both setters work this out again, so they can be called in either order. A 1 by 1 grid or a
    // zero count means no animation; 4 by 1 turns it on.
    m_bSheetAnimation = m_uAnimNumX && m_uAnimNumY && (m_uAnimNumX > 1 || m_uAnimNumY > 1);
}

void CCParticleSystem::setAnimNumY(unsigned int rows) {
    m_uAnimNumY = rows;
    m_fAnimYReciprocal = rows ? 1.0f / rows : 0;
    m_bSheetAnimation = m_uAnimNumX && m_uAnimNumY && (m_uAnimNumX > 1 || m_uAnimNumY > 1);
}

void CCParticleSystem::onEnter() {
    scheduleUpdateWithPriority(1);
    CCNode::onEnter();
}

void CCParticleSystem::onExit() {
    // The particles are left as they are, so a system that enters again carries on where it
    // stopped.
    unscheduleUpdate();
    CCNode::onExit();
}

// Only differences between two results matter: update compares the emitter's place now with the
// one stored at emission. Both must therefore come from the same position type.
ccVertex2F CCParticleSystem::currentPosition() {
    if (m_ePositionType == kCCPositionTypeFree) {
        const CCPoint world = convertToWorldSpace(CCPointZero);
        return {world.x, world.y};
    }
    if (m_ePositionType == kCCPositionTypeRelative) return {m_obPosition.x, m_obPosition.y};
    return {0, 0};
}

void CCParticleSystem::updateWithNoTime() {
    // Nothing ages or moves, but visible live particles are handed over again at the emitter's
    // current place, and those with no life left are removed.
    update(0);
}

void CCParticleSystem::update(float dt) {
    // With a rate of 0 the elapsed time stands still too, so the duration does not end such a run.
    if (m_bIsActive && m_fEmissionRate != 0) {
        // A negative rate emits nothing: its interval is negative, so the counter would only
        // grow, and once the per-run cap holds emission back the loop would never end.
        if (m_fEmissionRate > 0 && m_uParticleCount < m_uTotalParticles) {
            // Despite its name this is the interval in seconds between two particles.
            const float rate = 1.0f / m_fEmissionRate;
            // Time is counted only while there is room, so a full system does not make up for the
            // wait with a burst. At 10 particles a second, 0.25 seconds emit two and leave 0.05
            // for the next update.
            m_fEmitCounter += dt;
            while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
                if (m_nMaxEmitPerRun >= 1 && m_nEmittedInRun >= m_nMaxEmitPerRun) {
                    // The run's cap holds emission back: the intervals left pass at once, as
                    // the loop would take them one by one. One by one, an interval too small
                    // to change the counter (a huge rate) would never bring it down.
                    const float passed = std::ceil(m_fEmitCounter / rate) - 1;
                    // An interval of 0.1 and a counter of 0.35 skip 3 intervals and leave 0.05.
                    // The clamp absorbs rounding, and a zero interval is handled apart because
                    // infinity times zero is not a number.
                    m_fEmitCounter =
                        rate > 0 ? std::clamp(m_fEmitCounter - passed * rate, 0.0f, rate) : 0;
                    break;
                }
                addParticle();
                m_fEmitCounter -= rate;
            }
        }
        m_fElapsed += dt;
        if (m_fDuration != kCCParticleDurationInfinity && m_fElapsed > m_fDuration) stopSystem();
    }

    m_uParticleIdx = 0;
    const ccVertex2F current = currentPosition();

    // While hidden, particles neither age nor move, though emission above goes on until the system
    // is full.
    if (m_bVisible) {
        unsigned int index = 0;
        while (index < m_uParticleCount) {
            tCCParticle* p = &m_pParticles[index];
            p->timeToLive -= dt;
            // A life of exactly 0 counts as dead, so particles cleared by resetSystem go even with
            // a time step of 0.
            if (p->timeToLive > 0) {
                if (m_nEmitterMode == kCCParticleModeSimulatedHeight) {
                    p->modeC.timeInArc += dt;
                    const float t = p->modeC.timeInArc;
                    // Height is measured from the launch point, so the ground lies at
                    // -m_fEmitterHeight. With a launch speed of 100, m_fG of -200 and an emitter
                    // height of 50, t = 1 gives 0 and t = 1.4 gives -56, which is a bounce.
                    const float height = p->modeC.verticalVelocity * t + m_fG * t * t / 2;
                    float verticalSpeed;
                    if (height <= -m_fEmitterHeight) {
                        // Reached the ground: bounce into a new arc with attenuated speed.
                        p->modeC.velocityX *= m_fSpeedAttenuation;
                        p->modeC.velocityY *= m_fSpeedAttenuation;
                        // The new arc starts from the old launch speed, not the impact speed: 100
                        // with a factor of 0.5 starts again at 50.
                        p->modeC.verticalVelocity *= m_fSpeedAttenuation;
                        p->modeC.timeInArc = 0;
                        verticalSpeed = p->modeC.verticalVelocity;
                    } else {
                        verticalSpeed = p->modeC.verticalVelocity + m_fG * t;
                    }
                    // The ground plane is seen at a slant: its x and y shrink on screen, the
                    // height goes straight up.
                    p->pos.x += p->modeC.velocityX * dt * 0.8f;
                    // With a ground speed of 100, a vertical speed of 50 and a step of 0.1, y
                    // grows by 6 + 5 = 11.
                    p->pos.y += p->modeC.velocityY * dt * 0.6f + verticalSpeed * dt;
                } else if (m_nEmitterMode == kCCParticleModeGravity) {
                    ccVertex2F radial = {0, 0};
                    // At the node's origin there is no outward direction; skipping it avoids a
                    // division by zero that would spoil the position for good.
                    if (p->pos.x != 0 || p->pos.y != 0) {
                        const float length = std::sqrt(p->pos.x * p->pos.x + p->pos.y * p->pos.y);
                        radial = {p->pos.x / length, p->pos.y / length};
                    }
                    // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0,
                    // 1).
                    const ccVertex2F tangential = {-radial.y, radial.x};
                    const float ra = p->modeA.radialAccel;
                    const float ta = p->modeA.tangentialAccel;
                    p->modeA.dir.x += (radial.x * ra + tangential.x * ta + m_tGravity.x) * dt;
                    p->modeA.dir.y += (radial.y * ra + tangential.y * ta + m_tGravity.y) * dt;
                    // The velocity is updated before the position, so this step's acceleration
                    // already counts.
                    p->pos.x += p->modeA.dir.x * dt;
                    p->pos.y += p->modeA.dir.y * dt;
                } else {
                    p->modeB.angle += p->modeB.degreesPerSecond * dt;
                    p->modeB.radius += p->modeB.deltaRadius * dt;
                    // The position is rebuilt from angle and radius, so the source position drawn
                    // at birth has no effect in this mode. Angle 0 with radius 50 gives (-50, 0).
                    p->pos.x = -std::cos(p->modeB.angle) * p->modeB.radius;
                    p->pos.y = -std::sin(p->modeB.angle) * p->modeB.radius;
                }
                p->color.r += p->deltaColor.r * dt;
                p->color.g += p->deltaColor.g * dt;
                p->color.b += p->deltaColor.b * dt;
                p->color.a += p->deltaColor.a * dt;
                p->size = std::max(0.0f, p->size + p->deltaSize * dt);
                p->rotation += p->deltaRotation * dt;
                // Grows past the column count; nothing in this class wraps it.
                p->sheetFrame += m_fAnimSpeed * dt;

                ccVertex2F drawn = p->pos;
                // Cancels the emitter's own movement: if it went from x = 10 to x = 30 since
                // emission, the particle is drawn 20 further left in node space and so stays where
                // it was.
                if (m_ePositionType != kCCPositionTypeGrouped) {
                    drawn.x -= current.x - p->startPos.x;
                    drawn.y -= current.y - p->startPos.y;
                }
                updateQuadWithParticle(p, drawn);
                ++m_uParticleIdx;
                // Only a survivor moves the index on. After a death the record moved into this
                // slot has not been updated yet, so it must be visited next.
                ++index;
            } else {
                // The last live particle takes the dead one's place and is processed next.
                if (index != m_uParticleCount - 1)
                    m_pParticles[index] = m_pParticles[m_uParticleCount - 1];
                --m_uParticleCount;
                // Tested only when a particle dies, so a system that has not emitted yet is not
                // removed.
                if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
                    unscheduleUpdate();
                    // Removal may destroy this system: nothing of it is touched afterwards.
                    if (m_pParent) m_pParent->removeChild(this, true);
                    return;
                }
            }
        }
    }
    postStep();
}
