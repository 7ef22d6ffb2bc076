#pragma once
#include "engine/CCActionInterval.h"
#include "engine/core/ccTypes.h"

// Tweens the colour shift of a node that has one (a sprite, a unit sprite) from what it shows
// when the action starts to a target shift; a node without a colour shift is left alone.
class CCColorShiftTo : public CCActionInterval {
public:
    static CCColorShiftTo* create(float duration, float r, float g, float b, float a);
    bool initWithDuration(float duration, const ccColor4F& to);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    void startWithTarget(CCNode* target) override;

private:
    ccColor4F m_to = {0, 0, 0, 0};
    ccColor4F m_from = {0, 0, 0, 0};
};
