#pragma once
#include <string>

#include "engine/core/CCObject.h"

class CCArray;

// One named timeline of a layout file: its length, its id and the sequence that follows it.
class CCBSequence : public CCObject {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    const char* getName() const { return m_name.c_str(); }
    void setName(const char* name) { m_name = name; }
    int getSequenceId() const { return m_nSequenceId; }
    void setSequenceId(int id) { m_nSequenceId = id; }
    // -1: none.
    int getChainedSequenceId() const { return m_nChainedSequenceId; }
    void setChainedSequenceId(int id) { m_nChainedSequenceId = id; }

private:
    float m_fDuration = 0;
    std::string m_name;
    int m_nSequenceId = 0;
    int m_nChainedSequenceId = 0;
};

// One keyframe of an animated property: a value (retained; null for property types that carry
// none), its time from the start of the sequence, and the easing towards the next keyframe.
class CCBKeyframe : public CCObject {
public:
    ~CCBKeyframe() override;

    CCObject* getValue() const { return m_pValue; }
    // Retains the new value and releases the old one.
    void setValue(CCObject* value);
    float getTime() const { return m_fTime; }
    void setTime(float time) { m_fTime = time; }
    int getEasingType() const { return m_nEasingType; }
    void setEasingType(int type) { m_nEasingType = type; }
    float getEasingOpt() const { return m_fEasingOpt; }
    void setEasingOpt(float option) { m_fEasingOpt = option; }

private:
    CCObject* m_pValue = nullptr;
    float m_fTime = 0;
    int m_nEasingType = 0;
    float m_fEasingOpt = 0;
};

// The keyframes of one property of one node in one sequence, in file order (owned).
class CCBSequenceProperty : public CCObject {
public:
    CCBSequenceProperty();
    ~CCBSequenceProperty() override;
    virtual bool init();

    const char* getName() const { return m_name.c_str(); }
    void setName(const char* name) { m_name = name; }
    // The layout property type of the keyframes' values.
    int getType() const { return m_nType; }
    void setType(int type) { m_nType = type; }
    CCArray* getKeyframes() const { return m_pKeyframes; }

private:
    std::string m_name;
    int m_nType = 0;
    CCArray* m_pKeyframes = nullptr;
};
