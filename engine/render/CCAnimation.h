#pragma once
#include "engine/core/CCObject.h"

class CCArray;
class CCDictionary;
class CCSpriteFrame;

// One frame of an animation: a sprite frame shown for a number of delay units, with the user
// info of the frame's notification, if any. Retains its sprite frame and user info.
class CCAnimationFrame : public CCObject {
public:
    ~CCAnimationFrame() override;

    // Sets the three values; user info may be null.
    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);

    virtual CCSpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
    // Retains the new sprite frame and releases the old one.
    virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual float getDelayUnits() const { return m_fDelayUnits; }
    virtual void setDelayUnits(float delayUnits) { m_fDelayUnits = delayUnits; }
    virtual CCDictionary* getUserInfo() const { return m_pUserInfo; }
    // Retains the new user info and releases the old one.
    virtual void setUserInfo(CCDictionary* userInfo);

    // A frame holding a copy of the sprite frame and of the user info.
    CCObject* copyWithZone(CCZone* zone) override;

private:
    CCSpriteFrame* m_pSpriteFrame = nullptr;
    float m_fDelayUnits = 0;
    CCDictionary* m_pUserInfo = nullptr;
};

// A sequence of animation frames with its timing: each frame lasts its delay units, each unit
// lasts delayPerUnit seconds; the animation is played loops times and may restore the frame
// shown before it at its end. It retains its array of frames, which holds copies of the frames
// it was made with.
class CCAnimation : public CCObject {
public:
    ~CCAnimation() override;

    // Autoreleased animation by initWithAnimationFrames.
    static CCAnimation* create(CCArray* animationFrames, float delayPerUnit, unsigned int loops);
    // Keeps a copy of every frame and adds their delay units to the total.
    bool initWithAnimationFrames(CCArray* animationFrames, float delayPerUnit, unsigned int loops);

    virtual float getTotalDelayUnits() const { return m_fTotalDelayUnits; }
    virtual float getDelayPerUnit() const { return m_fDelayPerUnit; }
    virtual void setDelayPerUnit(float delayPerUnit) { m_fDelayPerUnit = delayPerUnit; }
    // Total delay units times the delay per unit, in seconds.
    virtual float getDuration() const { return m_fTotalDelayUnits * m_fDelayPerUnit; }
    virtual CCArray* getFrames() const { return m_pFrames; }
    // Retains the new array and releases the old one.
    virtual void setFrames(CCArray* frames);
    virtual bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    virtual void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    virtual unsigned int getLoops() const { return m_uLoops; }
    virtual void setLoops(unsigned int loops) { m_uLoops = loops; }

    // An animation of equal timing whose frames are copies.
    CCObject* copyWithZone(CCZone* zone) override;

private:
    float m_fTotalDelayUnits = 0;
    float m_fDelayPerUnit = 0;
    CCArray* m_pFrames = nullptr;
    bool m_bRestoreOriginalFrame = false;
    unsigned int m_uLoops = 0;
};
