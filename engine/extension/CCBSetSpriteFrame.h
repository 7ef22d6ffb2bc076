#pragma once
#include "engine/CCActionInstant.h"

class CCSpriteFrame;

// Shows a sprite frame on its target sprite when it runs. Retains the frame.
class CCBSetSpriteFrame : public CCActionInstant {
public:
    ~CCBSetSpriteFrame() override;
    static CCBSetSpriteFrame* create(CCSpriteFrame* frame);
    bool initWithSpriteFrame(CCSpriteFrame* frame);

    CCObject* copyWithZone(CCZone* zone) override;
    // A target that is not a sprite is left as it is.
    void update(float t) override;

private:
    CCSpriteFrame* m_pSpriteFrame = nullptr;
};
