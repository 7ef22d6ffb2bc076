/*
 * An instant action that puts a retained sprite frame on its target; creating and copying both go
 * through initWithSpriteFrame, which takes the reference.
 */
#include "engine/extension/CCBSetSpriteFrame.h"

#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrame.h"

CCBSetSpriteFrame::~CCBSetSpriteFrame() {
    if (m_pSpriteFrame) m_pSpriteFrame->release();
}

CCBSetSpriteFrame* CCBSetSpriteFrame::create(CCSpriteFrame* frame) {
    auto* action = new CCBSetSpriteFrame();
    action->initWithSpriteFrame(frame);
    action->autorelease();
    return action;
}

// The new frame is retained before the old one goes, so passing the frame already held does not
// free it.
bool CCBSetSpriteFrame::initWithSpriteFrame(CCSpriteFrame* frame) {
    if (frame) frame->retain();
    if (m_pSpriteFrame) m_pSpriteFrame->release();
    m_pSpriteFrame = frame;
    return true;
}

CCObject* CCBSetSpriteFrame::copyWithZone(CCZone* zone) {
    CCBSetSpriteFrame* copy = zone && zone->m_pCopyObject
                                  ? static_cast<CCBSetSpriteFrame*>(zone->m_pCopyObject)
                                  : new CCBSetSpriteFrame();
    CCZone base(copy);
    CCActionInstant::copyWithZone(&base);
    copy->initWithSpriteFrame(m_pSpriteFrame);
    return copy;
}

// The cast gives null for a null target too, and a null frame changes nothing.
void CCBSetSpriteFrame::update(float t) {
    auto* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (sprite && m_pSpriteFrame) sprite->setDisplayFrame(m_pSpriteFrame);
}
