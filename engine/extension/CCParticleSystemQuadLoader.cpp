/*
 * Turns the named properties of a particle emitter in a layout file into setter calls on a
 * CCParticleSystemQuad. The base class reads each value and calls the applier for its type, which
 * compares the name, sets the value on the node or passes the property up unchanged. The extended
 * loader at the end tries its own sheet and emission names first, then falls back to the plain
 * particle loader, and from there to CCNodeLoader. The loaders hold no state, so all results land
 * in the node.
 */
#include "engine/extension/CCParticleSystemQuadLoader.h"

#include <algorithm>

#include "engine/core/CCString.h"
#include "engine/nodes/CCParticleSystemQuad.h"

namespace {

// The cast is unchecked. It relies on the node being one that `createCCNode` below made, so a
// derived loader that overrides `createCCNode` must still return a CCParticleSystemQuad.
CCParticleSystemQuad* systemOf(CCNode* node) {
    return static_cast<CCParticleSystemQuad*>(node);
}

}  // namespace

CCParticleSystemQuadLoader* CCParticleSystemQuadLoader::loader() {
    return autoreleasedLoader<CCParticleSystemQuadLoader>();
}

// Needs neither the parent nor the reader: the emitter's settings arrive afterwards, one property
// at a time, through the appliers.
CCNode* CCParticleSystemQuadLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCParticleSystemQuad::create();
}

// The mode's number goes to the system as it was read, with no range check here.
void CCParticleSystemQuadLoader::applyIntegerChoice(CCNode* node, CCNode* parent, CCString* name,
                                                    int value, CCBReader* reader) {
    if (named(name, "emitterMode"))
        systemOf(node)->setEmitterMode(value);
    else
        CCNodeLoader::applyIntegerChoice(node, parent, name, value, reader);
}

void CCParticleSystemQuadLoader::applyPoint(CCNode* node, CCNode* parent, CCString* name,
                                            const CCPoint& value, CCBReader* reader) {
    if (named(name, "posVar"))
        systemOf(node)->setPosVar(value);
    else if (named(name, "gravity"))
        systemOf(node)->setGravity(value);
    else
        CCNodeLoader::applyPoint(node, parent, name, value, reader);
}

void CCParticleSystemQuadLoader::applyFloat(CCNode* node, CCNode* parent, CCString* name,
                                            float value, CCBReader* reader) {
    if (named(name, "emissionRate"))
        systemOf(node)->setEmissionRate(value);
    else if (named(name, "duration"))
        systemOf(node)->setDuration(value);
    else
        CCNodeLoader::applyFloat(node, parent, name, value, reader);
}

void CCParticleSystemQuadLoader::applyInteger(CCNode* node, CCNode* parent, CCString* name,
                                              int value, CCBReader* reader) {
    // The system itself refuses totals beyond its limit; a negative one is none.
    if (named(name, "totalParticles"))
        systemOf(node)->setTotalParticles(static_cast<unsigned int>(std::max(value, 0)));
    else
        CCNodeLoader::applyInteger(node, parent, name, value, reader);
}

// Handles the properties that come as a base value with a variance. A table pairs each name with
// its two setters, so supporting another such property takes one more row and no new branch.
void CCParticleSystemQuadLoader::applyFloatVariance(CCNode* node, CCNode* parent, CCString* name,
                                                    float value, float variance,
                                                    CCBReader* reader) {
    CCParticleSystemQuad* system = systemOf(node);
    // The setters are pointers to members of the base CCParticleSystem, and every one must take a
    // single float to fit the table.
    struct Setter {
        const char* name;
        void (CCParticleSystem::*value)(float);
        void (CCParticleSystem::*variance)(float);
    };
    // Static, so the table is built once and shared by all calls and all loaders.
    static const Setter setters[] = {
        {"life", &CCParticleSystem::setLife, &CCParticleSystem::setLifeVar},
        {"startSize", &CCParticleSystem::setStartSize, &CCParticleSystem::setStartSizeVar},
        {"endSize", &CCParticleSystem::setEndSize, &CCParticleSystem::setEndSizeVar},
        {"startSpin", &CCParticleSystem::setStartSpin, &CCParticleSystem::setStartSpinVar},
        {"endSpin", &CCParticleSystem::setEndSpin, &CCParticleSystem::setEndSpinVar},
        {"angle", &CCParticleSystem::setAngle, &CCParticleSystem::setAngleVar},
        {"speed", &CCParticleSystem::setSpeed, &CCParticleSystem::setSpeedVar},
        {"tangentialAccel", &CCParticleSystem::setTangentialAccel,
         &CCParticleSystem::setTangentialAccelVar},
        {"radialAccel", &CCParticleSystem::setRadialAccel, &CCParticleSystem::setRadialAccelVar},
        {"startRadius", &CCParticleSystem::setStartRadius, &CCParticleSystem::setStartRadiusVar},
        {"endRadius", &CCParticleSystem::setEndRadius, &CCParticleSystem::setEndRadiusVar},
        {"rotatePerSecond", &CCParticleSystem::setRotatePerSecond,
         &CCParticleSystem::setRotatePerSecondVar},
    };
    // Linear search by name. For "life" with value 2 and variance 0.5, the first row matches and
    // the calls are setLife(2) and setLifeVar(0.5).
    for (const Setter& setter : setters) {
        if (named(name, setter.name)) {
            (system->*setter.value)(value);
            (system->*setter.variance)(variance);
            // Leaves at the first match, so the base class below sees only names that are missing
            // from the table.
            return;
        }
    }
    CCNodeLoader::applyFloatVariance(node, parent, name, value, variance, reader);
}

// Each colour arrives together with its variance, and both are set in the same call so that
// neither keeps an earlier value.
void CCParticleSystemQuadLoader::applyColourVariance(CCNode* node, CCNode* parent, CCString* name,
                                                     const ccColor4F& value,
                                                     const ccColor4F& variance, CCBReader* reader) {
    if (named(name, "startColor")) {
        systemOf(node)->setStartColor(value);
        systemOf(node)->setStartColorVar(variance);
    } else if (named(name, "endColor")) {
        systemOf(node)->setEndColor(value);
        systemOf(node)->setEndColorVar(variance);
    } else {
        CCNodeLoader::applyColourVariance(node, parent, name, value, variance, reader);
    }
}

void CCParticleSystemQuadLoader::applyBlendFunction(CCNode* node, CCNode* parent, CCString* name,
                                                    const ccBlendFunc& value, CCBReader* reader) {
    if (named(name, "blendFunc"))
        systemOf(node)->setBlendFunc(value);
    else
        CCNodeLoader::applyBlendFunction(node, parent, name, value, reader);
}

// A null texture under the known name leaves the system's current texture in place. It is not
// handed to the base class, because the name itself is known and should not be logged as
// unexpected.
void CCParticleSystemQuadLoader::applyTexture(CCNode* node, CCNode* parent, CCString* name,
                                              CCTexture2D* texture, CCBReader* reader) {
    if (!named(name, "texture")) {
        CCNodeLoader::applyTexture(node, parent, name, texture, reader);
        return;
    }
    if (texture) systemOf(node)->setTexture(texture);
}

// Inherits `createCCNode`, so it makes the same node class as the plain loader and differs only in
// the extra names it accepts.
CCParticleSystemQuadExtLoader* CCParticleSystemQuadExtLoader::loader() {
    return autoreleasedLoader<CCParticleSystemQuadExtLoader>();
}

void CCParticleSystemQuadExtLoader::applyFloat(CCNode* node, CCNode* parent, CCString* name,
                                               float value, CCBReader* reader) {
    if (named(name, "animSpeed"))
        systemOf(node)->setAnimSpeed(value);
    else
        CCParticleSystemQuadLoader::applyFloat(node, parent, name, value, reader);
}

// The extra integer names are tried first; "totalParticles" still reaches the parent loader, which
// gets the original value and applies its own lower bound.
void CCParticleSystemQuadExtLoader::applyInteger(CCNode* node, CCNode* parent, CCString* name,
                                                 int value, CCBReader* reader) {
    // Clamped before the cast, since a negative int would turn into a huge unsigned count: -3
    // becomes 0, 5000 becomes 4096 and 8 stays 8. Only the two sheet dimensions use the clamped
    // number; "maxParticle" stores the value as read.
    const auto cells = static_cast<unsigned int>(std::clamp(value, 0, kMaxSheetCells));
    if (named(name, "animNumX"))
        systemOf(node)->setAnimNumX(cells);
    else if (named(name, "animNumY"))
        systemOf(node)->setAnimNumY(cells);
    else if (named(name, "maxParticle"))
        systemOf(node)->m_nMaxEmitPerRun = value;
    else
        CCParticleSystemQuadLoader::applyInteger(node, parent, name, value, reader);
}
