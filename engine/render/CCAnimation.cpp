/*
 * Builds, copies and frees animations and their frames under manual reference counting. An
 * animation takes its frames from a list, sums their delay units and keeps the array; a frame
 * keeps a sprite frame and optional user info. Copying goes through the same init methods as first
 * construction, so ownership is settled in the setters alone. Both destructors give back just the
 * references those setters took.
 */
#include "engine/render/CCAnimation.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDictionary.h"
#include "engine/render/CCSpriteFrame.h"

namespace {

// The object's copy, autoreleased; null stays null.
template <class T>
T* autoreleasedCopy(T* object) {
    if (!object) return nullptr;
    // copy() hands over a reference; autorelease gives it up later, so a caller that wants to keep
    // the copy must retain it.
    auto* copy = static_cast<T*>(object->copy());
    copy->autorelease();
    return copy;
}

}  // namespace

CCAnimationFrame::~CCAnimationFrame() {
    if (m_pSpriteFrame) m_pSpriteFrame->release();
    if (m_pUserInfo) m_pUserInfo->release();
}

bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits,
                                           CCDictionary* userInfo) {
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* spriteFrame) {
    // Retaining the new object before releasing the old one matters when both are the same: the
    // other order could destroy it before it is stored again.
    if (spriteFrame) spriteFrame->retain();
    if (m_pSpriteFrame) m_pSpriteFrame->release();
    m_pSpriteFrame = spriteFrame;
}

void CCAnimationFrame::setUserInfo(CCDictionary* userInfo) {
    if (userInfo) userInfo->retain();
    if (m_pUserInfo) m_pUserInfo->release();
    m_pUserInfo = userInfo;
}

CCObject* CCAnimationFrame::copyWithZone(CCZone* zone) {
    // A zone that already carries an object gets that object filled in; otherwise a new frame is
    // made and the caller owns the reference.
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCAnimationFrame*>(zone->m_pCopyObject)
                                             : new CCAnimationFrame();
    copy->initWithSpriteFrame(autoreleasedCopy(m_pSpriteFrame), m_fDelayUnits,
                              autoreleasedCopy(m_pUserInfo));
    return copy;
}

CCAnimation::~CCAnimation() {
    if (m_pFrames) m_pFrames->release();
}

CCAnimation* CCAnimation::create(CCArray* animationFrames, float delayPerUnit, unsigned int loops) {
    auto* animation = new CCAnimation();
    animation->initWithAnimationFrames(animationFrames, delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

bool CCAnimation::initWithAnimationFrames(CCArray* animationFrames, float delayPerUnit,
                                          unsigned int loops) {
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    // A null list becomes an empty array, so the loop below has an array to walk.
    setFrames(animationFrames ? CCArray::createWithArray(animationFrames) : CCArray::create());
    // In a newly made animation, frames of 1, 2 and 1 units give a total of 4, which at 0.5
    // seconds per unit makes a duration of 2 seconds.
    for (CCObject* frame : *m_pFrames)
        m_fTotalDelayUnits += static_cast<CCAnimationFrame*>(frame)->getDelayUnits();
    return true;
}

void CCAnimation::setFrames(CCArray* frames) {
    if (frames) frames->retain();
    if (m_pFrames) m_pFrames->release();
    m_pFrames = frames;
}

CCObject* CCAnimation::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCAnimation*>(zone->m_pCopyObject)
                                             : new CCAnimation();
    copy->initWithAnimationFrames(m_pFrames, m_fDelayPerUnit, m_uLoops);
    // The init method takes no restore flag, so it is carried over separately.
    copy->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    return copy;
}
