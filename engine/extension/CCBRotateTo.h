#pragma once
#include "engine/CCActionInterval.h"

// Turns its node to an angle in degrees from wherever it stands when it starts, without
// wrapping: from 350 to 10 it turns back through 340 degrees.
class CCBRotateTo : public CCActionInterval {
public:
    static CCBRotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    float m_fStartAngle = 0;
    float m_fDstAngle = 0;
    float m_fDiffAngle = 0;
};
