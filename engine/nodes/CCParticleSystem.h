#pragma once
#include <cstdint>

#include <GLES2/gl2.h>

#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/ccTypes.h"
#include "engine/render/CCTextureAtlas.h"

class CCTexture2D;

// Emitter modes.
enum {
    kCCParticleModeGravity = 0,
    kCCParticleModeRadius = 1,
    // Particles fly in a ground plane with a height above it, fall and bounce.
    kCCParticleModeSimulatedHeight = 2,
};

// Where particles stay once emitted: at their world position, at their position in the
// parent's space (moving the node does not move them), or with the node.
enum {
    kCCPositionTypeFree = 0,
    kCCPositionTypeRelative = 1,
    kCCPositionTypeGrouped = 2,
};

// The duration of a system that emits until it is stopped.
constexpr float kCCParticleDurationInfinity = -1;
// End size, end radius and end spin that mean "the same as at the start".
constexpr float kCCParticleStartSizeEqualToEndSize = -1;
constexpr float kCCParticleStartRadiusEqualToEndRadius = -1;
constexpr float kCCParticleStartSpinEqualToEndSpin = -1;

// Most particles a system can hold: the quad system addresses the four corners of every
// particle with 16-bit indices, as a texture atlas does its quads. Larger capacities (from a
// description file, say) are lowered to this.
constexpr unsigned int kCCParticleMaxTotal = kCCTextureAtlasMaxQuads;

// One particle. Positions are in the emitter's node space; deltas are per second.
struct tCCParticle {
    ccVertex2F pos;
    ccVertex2F startPos;  // where the emitter was at emission (free and relative types)
    ccColor4F color;
    ccColor4F deltaColor;
    float size;
    float deltaSize;
    float rotation;
    float deltaRotation;
    float timeToLive;
    float sheetFrame;  // a column position in the sprite sheet
    int32_t sheetRow;
    unsigned int atlasIndex;
    // Gravity mode.
    struct {
        ccVertex2F dir;
        float radialAccel;
        float tangentialAccel;
    } modeA;
    // Radius mode.
    struct {
        float angle;
        float degreesPerSecond;  // radians per second, despite the name
        float radius;
        float deltaRadius;
    } modeB;
    // Simulated-height mode.
    struct {
        float timeInArc;
        float velocityX;
        float velocityY;
        float verticalVelocity;
    } modeC;
};

// The particle emitter: emits particles at a rate for a duration, gives each a randomised
// life, colour, size, spin and motion, moves them every frame while it is in the running scene
// and hands each live particle to the drawing subclass (updateQuadWithParticle). Randomness
// comes from the C library's rand(). The system owns its particle array and retains its
// texture. Main thread only.
class CCParticleSystem : public CCNode, public CCTextureProtocol {
public:
    CCParticleSystem();
    ~CCParticleSystem() override;

    // initWithTotalParticles(150).
    bool init() override;
    // Allocates n zero-filled particles (n is lowered to kCCParticleMaxTotal). False, with the
    // system released, when the allocation fails.
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    // False when the system holds total particles already.
    bool addParticle();
    // Ends the run: no more emission, live particles live on.
    void stopSystem();
    // Starts a new run at once; the live particles die at the next update.
    void resetSystem();
    bool isFull() const { return m_uParticleCount == m_uTotalParticles; }

    virtual unsigned int getParticleCount() const { return m_uParticleCount; }
    virtual float getDuration() const { return m_fDuration; }
    virtual void setDuration(float duration) { m_fDuration = duration; }
    virtual const CCPoint& getSourcePosition() const { return m_tSourcePosition; }
    virtual void setSourcePosition(const CCPoint& position) { m_tSourcePosition = position; }
    virtual const CCPoint& getPosVar() const { return m_tPosVar; }
    virtual void setPosVar(const CCPoint& variance) { m_tPosVar = variance; }
    virtual float getLife() const { return m_fLife; }
    virtual void setLife(float life) { m_fLife = life; }
    virtual float getLifeVar() const { return m_fLifeVar; }
    virtual void setLifeVar(float variance) { m_fLifeVar = variance; }
    virtual float getAngle() const { return m_fAngle; }
    virtual void setAngle(float angle) { m_fAngle = angle; }
    virtual float getAngleVar() const { return m_fAngleVar; }
    virtual void setAngleVar(float variance) { m_fAngleVar = variance; }

    // Gravity mode.
    virtual const CCPoint& getGravity() const { return m_tGravity; }
    virtual void setGravity(const CCPoint& gravity) { m_tGravity = gravity; }
    virtual float getSpeed() const { return m_fSpeed; }
    virtual void setSpeed(float speed) { m_fSpeed = speed; }
    virtual float getSpeedVar() const { return m_fSpeedVar; }
    virtual void setSpeedVar(float variance) { m_fSpeedVar = variance; }
    virtual float getTangentialAccel() const { return m_fTangentialAccel; }
    virtual void setTangentialAccel(float accel) { m_fTangentialAccel = accel; }
    virtual float getTangentialAccelVar() const { return m_fTangentialAccelVar; }
    virtual void setTangentialAccelVar(float variance) { m_fTangentialAccelVar = variance; }
    virtual float getRadialAccel() const { return m_fRadialAccel; }
    virtual void setRadialAccel(float accel) { m_fRadialAccel = accel; }
    virtual float getRadialAccelVar() const { return m_fRadialAccelVar; }
    virtual void setRadialAccelVar(float variance) { m_fRadialAccelVar = variance; }

    // Radius mode.
    virtual float getStartRadius() const { return m_fStartRadius; }
    virtual void setStartRadius(float radius) { m_fStartRadius = radius; }
    virtual float getStartRadiusVar() const { return m_fStartRadiusVar; }
    virtual void setStartRadiusVar(float variance) { m_fStartRadiusVar = variance; }
    virtual float getEndRadius() const { return m_fEndRadius; }
    virtual void setEndRadius(float radius) { m_fEndRadius = radius; }
    virtual float getEndRadiusVar() const { return m_fEndRadiusVar; }
    virtual void setEndRadiusVar(float variance) { m_fEndRadiusVar = variance; }
    virtual float getRotatePerSecond() const { return m_fRotatePerSecond; }
    virtual void setRotatePerSecond(float degrees) { m_fRotatePerSecond = degrees; }
    virtual float getRotatePerSecondVar() const { return m_fRotatePerSecondVar; }
    virtual void setRotatePerSecondVar(float variance) { m_fRotatePerSecondVar = variance; }

    virtual bool isActive() const { return m_bIsActive; }
    virtual bool isBlendAdditive() const;
    virtual void setBlendAdditive(bool additive);

    virtual float getStartSize() const { return m_fStartSize; }
    virtual void setStartSize(float size) { m_fStartSize = size; }
    virtual float getStartSizeVar() const { return m_fStartSizeVar; }
    virtual void setStartSizeVar(float variance) { m_fStartSizeVar = variance; }
    virtual float getEndSize() const { return m_fEndSize; }
    virtual void setEndSize(float size) { m_fEndSize = size; }
    virtual float getEndSizeVar() const { return m_fEndSizeVar; }
    virtual void setEndSizeVar(float variance) { m_fEndSizeVar = variance; }
    virtual const ccColor4F& getStartColor() const { return m_tStartColor; }
    virtual void setStartColor(const ccColor4F& color) { m_tStartColor = color; }
    virtual const ccColor4F& getStartColorVar() const { return m_tStartColorVar; }
    virtual void setStartColorVar(const ccColor4F& variance) { m_tStartColorVar = variance; }
    virtual const ccColor4F& getEndColor() const { return m_tEndColor; }
    virtual void setEndColor(const ccColor4F& color) { m_tEndColor = color; }
    virtual const ccColor4F& getEndColorVar() const { return m_tEndColorVar; }
    virtual void setEndColorVar(const ccColor4F& variance) { m_tEndColorVar = variance; }
    virtual float getStartSpin() const { return m_fStartSpin; }
    virtual void setStartSpin(float spin) { m_fStartSpin = spin; }
    virtual float getStartSpinVar() const { return m_fStartSpinVar; }
    virtual void setStartSpinVar(float variance) { m_fStartSpinVar = variance; }
    virtual float getEndSpin() const { return m_fEndSpin; }
    virtual void setEndSpin(float spin) { m_fEndSpin = spin; }
    virtual float getEndSpinVar() const { return m_fEndSpinVar; }
    virtual void setEndSpinVar(float variance) { m_fEndSpinVar = variance; }
    virtual float getEmissionRate() const { return m_fEmissionRate; }
    virtual void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    virtual unsigned int getTotalParticles() const { return m_uTotalParticles; }
    // Never above the particles allocated: the records beyond them do not exist.
    virtual void setTotalParticles(unsigned int total);

    CCTexture2D* getTexture() const override { return m_pTexture; }
    // Retains the new texture, releases the old one, then updateBlendFunc.
    void setTexture(CCTexture2D* texture) override;
    ccBlendFunc getBlendFunc() const override { return m_tBlendFunc; }
    // Stores the factors when either differs, then updateBlendFunc.
    void setBlendFunc(ccBlendFunc blendFunc) override;

    virtual bool getOpacityModifyRGB() const { return m_bOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool value) { m_bOpacityModifyRGB = value; }
    virtual int getPositionType() const { return m_ePositionType; }
    virtual void setPositionType(int type) { m_ePositionType = type; }
    virtual bool isAutoRemoveOnFinish() const { return m_bIsAutoRemoveOnFinish; }
    virtual void setAutoRemoveOnFinish(bool value) { m_bIsAutoRemoveOnFinish = value; }
    virtual int getEmitterMode() const { return m_nEmitterMode; }
    virtual void setEmitterMode(int mode) { m_nEmitterMode = mode; }

    // Hands one live particle to drawing at the given position (node space); the quad of index
    // getParticleIndex() is the one to fill.
    virtual void updateQuadWithParticle(tCCParticle* particle, const ccVertex2F& newPosition) {}
    // Called at the end of every update, after the live particles were handed over.
    virtual void postStep() {}
    // The update with a time step of 0.
    virtual void updateWithNoTime();
    // Makes the blend function and the colour flag fit a newly set texture.
    virtual void updateBlendFunc();

    // Emits and moves the particles; scheduled at priority 1 while in the running scene.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Sprite-sheet animation: columns and rows of the texture's grid, frames per second.
    void setAnimNumX(unsigned int columns);
    void setAnimNumY(unsigned int rows);
    void setAnimSpeed(float framesPerSecond) { m_fAnimSpeed = framesPerSecond; }
    bool isSheetAnimated() const { return m_bSheetAnimation; }

    // Particles handed to drawing in the last update.
    unsigned int getParticleIndex() const { return m_uParticleIdx; }
    float getElapsed() const { return m_fElapsed; }
    const tCCParticle* getParticles() const { return m_pParticles; }

    // Simulated-height mode: plain fields.
    float m_fEmitterHeight = 0;
    float m_fHorizontalSpeed = 0;
    float m_fHorizontalSpeedVar = 0;
    float m_fVerticalSpeed = 0;
    float m_fVerticalSpeedVar = 0;
    float m_fG = 0;                 // fall acceleration; negative pulls down
    float m_fSpeedAttenuation = 0;  // velocity factor at each bounce
    // Most particles emitted in one run; 0 or less: no cap.
    int32_t m_nMaxEmitPerRun = -1;

protected:
    void initParticle(tCCParticle* particle);
    // Where the emitter is now, for the position type.
    ccVertex2F currentPosition();

    float m_fDuration = 0;
    CCPoint m_tSourcePosition;
    CCPoint m_tPosVar;
    float m_fLife = 0;
    float m_fLifeVar = 0;
    float m_fAngle = 0;
    float m_fAngleVar = 0;
    CCPoint m_tGravity;
    float m_fSpeed = 0;
    float m_fSpeedVar = 0;
    float m_fTangentialAccel = 0;
    float m_fTangentialAccelVar = 0;
    float m_fRadialAccel = 0;
    float m_fRadialAccelVar = 0;
    float m_fStartRadius = 0;
    float m_fStartRadiusVar = 0;
    float m_fEndRadius = 0;
    float m_fEndRadiusVar = 0;
    float m_fRotatePerSecond = 0;
    float m_fRotatePerSecondVar = 0;
    float m_fStartSize = 0;
    float m_fStartSizeVar = 0;
    float m_fEndSize = 0;
    float m_fEndSizeVar = 0;
    ccColor4F m_tStartColor = {0, 0, 0, 0};
    ccColor4F m_tStartColorVar = {0, 0, 0, 0};
    ccColor4F m_tEndColor = {0, 0, 0, 0};
    ccColor4F m_tEndColorVar = {0, 0, 0, 0};
    float m_fStartSpin = 0;
    float m_fStartSpinVar = 0;
    float m_fEndSpin = 0;
    float m_fEndSpinVar = 0;
    float m_fEmissionRate = 0;
    unsigned int m_uTotalParticles = 0;
    CCTexture2D* m_pTexture = nullptr;
    ccBlendFunc m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    bool m_bOpacityModifyRGB = false;
    int m_ePositionType = kCCPositionTypeRelative;
    bool m_bIsAutoRemoveOnFinish = false;
    int m_nEmitterMode = kCCParticleModeGravity;

    unsigned int m_uAnimNumX = 0;
    unsigned int m_uAnimNumY = 0;
    float m_fAnimSpeed = 0;
    bool m_bSheetAnimation = false;
    float m_fAnimXReciprocal = 0;
    float m_fAnimYReciprocal = 0;

    bool m_bIsActive = true;
    float m_fElapsed = 0;
    float m_fEmitCounter = 0;
    unsigned int m_uParticleCount = 0;
    unsigned int m_uParticleIdx = 0;
    int32_t m_nEmittedInRun = 0;
    tCCParticle* m_pParticles = nullptr;  // owned, malloc'd: total-particles records
    unsigned int m_uAllocatedParticles = 0;
};
