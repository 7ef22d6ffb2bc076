#pragma once
#include "engine/core/CCObject.h"

class CDLongAudioSource;
class CDSoundEngine;
class CDSoundSource;

// The curves a property can follow from a start value to an end value.
enum tCDInterpolationType : int32_t {
    kIT_Linear = 0,
    kIT_SCurve = 1,  // smooth step
    kIT_Exponential = 2,
};

// A value between a start and an end for a time t from 0 to 1.
class CDFloatInterpolator : public CCObject {
public:
    CDFloatInterpolator(int type, float startVal, float endVal);

    // The end value for t >= 1; otherwise the curve's value (0 for an unknown curve).
    float interpolate(float t) const;

    float start = 0.0f;
    float end = 0.0f;
    int interpolationType = kIT_Linear;
};

// Moves one property of a target object along a curve as time t goes from 0 to 1, setting the
// end value at t >= 1 and then, when asked, stopping the target. The target is retained.
// Subclasses name the property and the stop.
class CDPropertyModifier : public CCObject {
public:
    CDPropertyModifier(CCObject* target, int interpolationType, float startVal, float endVal);
    ~CDPropertyModifier() override;

    void modify(float t);

    float startValue() const { return m_startValue; }
    void setStartValue(float value);
    float endValue() const { return m_endValue; }
    void setEndValue(float value);
    int interpolationType() const { return m_interpolator->interpolationType; }
    void setInterpolationType(int type) { m_interpolator->interpolationType = type; }

    bool stopTargetWhenComplete = false;

protected:
    virtual void setTargetProperty(float value) = 0;
    virtual void stopTarget() = 0;

    CCObject* m_target;

private:
    float m_startValue;
    float m_endValue;
    CDFloatInterpolator* m_interpolator;
};

// A long sound's volume; the stop pauses it.
class CDLongAudioSourceFader : public CDPropertyModifier {
public:
    CDLongAudioSourceFader(CDLongAudioSource* target, int type, float startVal, float endVal);

protected:
    void setTargetProperty(float value) override;
    void stopTarget() override;
};

// A sound source's gain.
class CDSoundSourceFader : public CDPropertyModifier {
public:
    CDSoundSourceFader(CDSoundSource* target, int type, float startVal, float endVal);

protected:
    void setTargetProperty(float value) override;
    void stopTarget() override;
};

// A sound source's pan.
class CDSoundSourcePanner : public CDPropertyModifier {
public:
    CDSoundSourcePanner(CDSoundSource* target, int type, float startVal, float endVal);

protected:
    void setTargetProperty(float value) override;
    void stopTarget() override;
};

// A sound source's pitch.
class CDSoundSourcePitchBender : public CDPropertyModifier {
public:
    CDSoundSourcePitchBender(CDSoundSource* target, int type, float startVal, float endVal);

protected:
    void setTargetProperty(float value) override;
    void stopTarget() override;
};

// The sound engine's master gain; the stop stops every sound.
class CDSoundEngineFader : public CDPropertyModifier {
public:
    CDSoundEngineFader(CDSoundEngine* target, int type, float startVal, float endVal);

protected:
    void setTargetProperty(float value) override;
    void stopTarget() override;
};
