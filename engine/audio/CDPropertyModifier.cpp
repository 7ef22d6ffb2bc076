/*
 * Moves one property of a sound object along a curve, driven by the time its caller passes in.
 * Below t = 1, modify() asks the interpolator for the value and hands it to the subclass's
 * setTargetProperty(); from t = 1 on it sets the stored end value and then, if asked, stops the
 * target. Nothing here keeps time, so the property stays part way unless the caller goes on until
 * t reaches 1.
 */
#include "engine/audio/CDPropertyModifier.h"

#include <cmath>

#include "engine/audio/CDLongAudioSource.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/CDSoundSource.h"

namespace {
// The exponential curve starts this much below its start value, so that it reaches the end.
constexpr float kExponentialOffset = 0.001f;
}  // namespace

CDFloatInterpolator::CDFloatInterpolator(int type, float startVal, float endVal)
    : start(startVal), end(endVal), interpolationType(type) {}

// Adds a share of the distance from start to end. From 0 to 10 at t = 0.25, linear gives 2.5 and
// the S-curve 10 * 0.0625 * 2.5 = 1.5625. Only the upper end is clamped, so t must not be
// negative.
float CDFloatInterpolator::interpolate(float t) const {
    if (t >= 1.0f) return end;
    const float delta = end - start;
    switch (interpolationType) {
        case kIT_Linear: return start + delta * t;
        case kIT_SCurve: return start + delta * t * t * (3.0f - 2.0f * t);
        case kIT_Exponential:
            if (end > start) {
                // At t = 0 the formula below gives 2^-10 - 0.001, a little under zero, which would
                // begin just outside the range.
                if (t == 0.0f) return start;
                return start + delta * (std::pow(2.0f, 10.0f * (t - 1.0f)) - kExponentialOffset);
            }
            // Falls fast at first: from 1 to 0 it is down to 0.03125 at t = 0.5, much as the
            // rising curve from 0 to 1 has only reached 0.03025 there.
            return start + delta * (1.0f - std::pow(2.0f, -10.0f * t));
        default: return 0.0f;
    }
}

CDPropertyModifier::CDPropertyModifier(CCObject* target, int interpolationType, float startVal,
                                       float endVal)
    : m_target(target),
      m_startValue(startVal),
      m_endValue(endVal),
      m_interpolator(new CDFloatInterpolator(interpolationType, startVal, endVal)) {
    // Used at once, so the target must not be null.
    m_target->retain();
}

CDPropertyModifier::~CDPropertyModifier() {
    m_interpolator->release();
    m_target->release();
}

void CDPropertyModifier::modify(float t) {
    if (t < 1.0f) {
        setTargetProperty(m_interpolator->interpolate(t));
        return;
    }
    // The end value goes in before the stop. Another call with t at 1 or more repeats both.
    setTargetProperty(m_endValue);
    if (stopTargetWhenComplete) stopTarget();
}

void CDPropertyModifier::setStartValue(float value) {
    m_startValue = value;
    m_interpolator->start = value;
}

// modify() reads the interpolator's copy before t = 1 and this object's copy from then on, so the
// two must change together or the property would jump at the finish.
void CDPropertyModifier::setEndValue(float value) {
    m_endValue = value;
    m_interpolator->end = value;
}

CDLongAudioSourceFader::CDLongAudioSourceFader(CDLongAudioSource* target, int type, float startVal,
                                               float endVal)
    : CDPropertyModifier(target, type, startVal, endVal) {}
// The cast holds because the constructor accepts no other kind of target; the other subclasses
// rely on the same rule.
void CDLongAudioSourceFader::setTargetProperty(float value) {
    static_cast<CDLongAudioSource*>(m_target)->setVolume(value);
}
void CDLongAudioSourceFader::stopTarget() {
    static_cast<CDLongAudioSource*>(m_target)->pause();
}

CDSoundSourceFader::CDSoundSourceFader(CDSoundSource* target, int type, float startVal,
                                       float endVal)
    : CDPropertyModifier(target, type, startVal, endVal) {}
void CDSoundSourceFader::setTargetProperty(float value) {
    static_cast<CDSoundSource*>(m_target)->setGain(value);
}
void CDSoundSourceFader::stopTarget() {
    static_cast<CDSoundSource*>(m_target)->stop();
}

CDSoundSourcePanner::CDSoundSourcePanner(CDSoundSource* target, int type, float startVal,
                                         float endVal)
    : CDPropertyModifier(target, type, startVal, endVal) {}
void CDSoundSourcePanner::setTargetProperty(float value) {
    static_cast<CDSoundSource*>(m_target)->setPan(value);
}
void CDSoundSourcePanner::stopTarget() {
    static_cast<CDSoundSource*>(m_target)->stop();
}

CDSoundSourcePitchBender::CDSoundSourcePitchBender(CDSoundSource* target, int type, float startVal,
                                                   float endVal)
    : CDPropertyModifier(target, type, startVal, endVal) {}
void CDSoundSourcePitchBender::setTargetProperty(float value) {
    static_cast<CDSoundSource*>(m_target)->setPitch(value);
}
void CDSoundSourcePitchBender::stopTarget() {
    static_cast<CDSoundSource*>(m_target)->stop();
}

CDSoundEngineFader::CDSoundEngineFader(CDSoundEngine* target, int type, float startVal,
                                       float endVal)
    : CDPropertyModifier(target, type, startVal, endVal) {}
// While the engine is muted this only moves the gain that unmuting restores, so a fade goes on
// unheard.
void CDSoundEngineFader::setTargetProperty(float value) {
    static_cast<CDSoundEngine*>(m_target)->setMasterGain(value);
}
// The master gain stays at the end value: after a fade to 0, later sounds are silent until it is
// raised.
void CDSoundEngineFader::stopTarget() {
    static_cast<CDSoundEngine*>(m_target)->stopAllSounds();
}
