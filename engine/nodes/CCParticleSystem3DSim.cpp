/*
 * Builds a simulated-height particle system from a description or from ready-made settings.
 * readSettings turns the description's rows into a Settings value, and initWithSettings applies
 * that value through the base class's setters, so one description can be read once and serve many
 * systems. An init that fails has already released the system, which is why the create methods
 * return null without cleaning up.
 */
#include "engine/nodes/CCParticleSystem3DSim.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine/render/CCTextureCache.h"

namespace {

float descriptionFloat(const CCParticleSystem3DSim::Description& description, const char* row,
                       const char* name, float defaultValue) {
    const char* value = description.attribute(row, name);
    // A missing attribute gives the default, but text that is not a number gives 0, as strtof
    // does; "12px" reads as 12.
    return value ? std::strtof(value, nullptr) : defaultValue;
}

long descriptionInt(const CCParticleSystem3DSim::Description& description, const char* row,
                    long defaultValue) {
    const char* value = description.attribute(row, "value");
    // Reading stops at the first character that is not a digit, so "1.5" gives 1.
    return value ? std::strtol(value, nullptr, 10) : defaultValue;
}

// Each component absent from the row keeps its own default.
ccColor4F descriptionColour(const CCParticleSystem3DSim::Description& description, const char* row,
                            const ccColor4F& defaultValue) {
    return {descriptionFloat(description, row, "r", defaultValue.r),
            descriptionFloat(description, row, "g", defaultValue.g),
            descriptionFloat(description, row, "b", defaultValue.b),
            descriptionFloat(description, row, "a", defaultValue.a)};
}

// A count from the file taken into 0 .. limit; a negative count means none.
unsigned int boundedCount(long value, unsigned int limit) {
    // Clamping before the cast matters: -5 cast directly would become a huge count. With a limit
    // of 4096, 5000 becomes 4096.
    return static_cast<unsigned int>(std::clamp(value, 0L, static_cast<long>(limit)));
}

// Sheets larger than this are not textures any device holds; a row or column count beyond it
// is a broken description.
constexpr unsigned int kMaxSheetCells = 4096;

}  // namespace

CCParticleSystem3DSim* CCParticleSystem3DSim::create(const char* path, Description& description) {
    auto* system = new CCParticleSystem3DSim();
    if (!system->initWithDescription(path, description)) return nullptr;  // it released itself
    // The caller has to retain the system, or add it to a parent that does, to keep it.
    system->autorelease();
    return system;
}

CCParticleSystem3DSim* CCParticleSystem3DSim::create(const Settings& settings) {
    auto* system = new CCParticleSystem3DSim();
    if (!system->initWithSettings(settings)) return nullptr;  // it released itself
    system->autorelease();
    return system;
}

bool CCParticleSystem3DSim::readSettings(const char* path, Description& description,
                                         Settings& settings) {
    if (!description.load(path)) return false;
    const char* texture = description.attribute("texture", "value");
    // The texture is the one row that must be present.
    if (!texture) return false;
    // Filled apart from the caller's settings, which stay untouched on failure. Its initial values
    // serve as the defaults for most absent rows.
    Settings read;
    read.texture = texture;
    read.totalParticles = boundedCount(
        descriptionInt(description, "numParticle", read.totalParticles), kCCParticleMaxTotal);
    // Absent counts give a 1 by 1 grid, which setAnimNumX and setAnimNumY treat as not animated.
    read.animNumX = boundedCount(descriptionInt(description, "animNumX", 1), kMaxSheetCells);
    read.animNumY = boundedCount(descriptionInt(description, "animNumY", 1), kMaxSheetCells);
    // The field's current value is its own default, so an absent row leaves it unchanged.
    const auto number = [&description](const char* row, float& value) {
        value = descriptionFloat(description, row, "value", value);
    };
    number("duration", read.duration);
    number("emitterHeight", read.emitterHeight);
    number("g", read.g);
    number("horizontalSpeed", read.horizontalSpeed);
    number("horizontalSpeedVar", read.horizontalSpeedVar);
    number("verticalSpeed", read.verticalSpeed);
    number("verticalSpeedVar", read.verticalSpeedVar);
    number("speedAttenuation", read.speedAttenuation);
    number("startSpin", read.startSpin);
    number("startSpinVar", read.startSpinVar);
    number("endSpinVar", read.endSpinVar);
    number("angle", read.angle);
    number("angleVar", read.angleVar);
    number("positionVarX", read.posVar.x);
    number("positionVarY", read.posVar.y);
    number("life", read.life);
    number("lifeVar", read.lifeVar);
    number("startSize", read.startSize);
    number("startSizeVar", read.startSizeVar);
    number("endSize", read.endSize);
    number("endSizeVar", read.endSizeVar);
    number("emissionRate", read.emissionRate);
    read.startColor = descriptionColour(description, "startColor", read.startColor);
    read.startColorVar = descriptionColour(description, "startColorVar", read.startColorVar);
    read.endColor = descriptionColour(description, "endColor", read.endColor);
    read.endColorVar = descriptionColour(description, "endColorVar", read.endColorVar);
    settings = read;
    return true;
}

bool CCParticleSystem3DSim::initWithDescription(const char* path, Description& description) {
    Settings settings;
    if (!readSettings(path, description, settings)) {
        // Released here because initWithSettings, which otherwise releases on failure, is not
        // reached; each failing path releases once.
        release();
        return false;
    }
    return initWithSettings(settings);
}

bool CCParticleSystem3DSim::initWithSettings(const Settings& settings) {
    // Must come first: it allocates the particles and resets the emitter mode to gravity, which
    // would undo the mode set below.
    if (!initWithTotalParticles(settings.totalParticles)) return false;
    // setTexture retains the image, so the system keeps its own reference beside the cache.
    setTexture(CCTextureCache::sharedTextureCache()->addImage(settings.texture.c_str()));

    setAnimNumX(settings.animNumX);
    setAnimNumY(settings.animNumY);

    // A duration of -1 emits until stopSystem is called.
    setDuration(settings.duration);
    setEmitterMode(kCCParticleModeSimulatedHeight);
    m_fEmitterHeight = settings.emitterHeight;
    m_fG = settings.g;
    m_fHorizontalSpeed = settings.horizontalSpeed;
    m_fHorizontalSpeedVar = settings.horizontalSpeedVar;
    m_fVerticalSpeed = settings.verticalSpeed;
    m_fVerticalSpeedVar = settings.verticalSpeedVar;
    m_fSpeedAttenuation = settings.speedAttenuation;

    setStartSpin(settings.startSpin);
    setStartSpinVar(settings.startSpinVar);
    // The end spin follows each particle's own start angle, and the variance spreads around that:
    // a start of 90 with a variance of 20 ends between 70 and 110.
    setEndSpin(kCCParticleStartSpinEqualToEndSpin);
    setEndSpinVar(settings.endSpinVar);
    setAngle(settings.angle);
    setAngleVar(settings.angleVar);
    setPosVar(settings.posVar);
    setLife(settings.life);
    setLifeVar(settings.lifeVar);
    setStartSize(settings.startSize);
    setStartSizeVar(settings.startSizeVar);
    // An end size of -1 is the marker for "same as the start", so such a particle keeps its size
    // and the end variance is unused.
    setEndSize(settings.endSize);
    setEndSizeVar(settings.endSizeVar);
    setEmissionRate(settings.emissionRate);
    setStartColor(settings.startColor);
    setStartColorVar(settings.startColorVar);
    setEndColor(settings.endColor);
    setEndColorVar(settings.endColorVar);

    // Has to follow setTexture, as the source factor depends on whether the texture's alpha is
    // premultiplied: GL_ONE if so, or without a texture, and GL_SRC_ALPHA otherwise.
    setBlendAdditive(false);
    return true;
}
