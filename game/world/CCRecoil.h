#pragma once
#include "engine/CCActionInterval.h"

// Kicks a node back and lets it spring past its rest place, as a tower's barrel does when it
// fires: over the first quarter of the duration it slides `offset` points away from where it
// aims (growing by `scale` at the peak), over the second it swings `forward` points past its
// rest place, over the third it returns, and it rests for the last quarter. An offset of 0
// leaves the target as it is.
class CCRecoil : public CCActionInterval {
public:
    // Autoreleased; angle in degrees, 0 aiming right, counter-clockwise.
    static CCRecoil* create(float duration, float angle, float forward, float offset, float scale);
    bool initWithDuration(float duration, float angle, float forward, float offset, float scale);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    void startWithTarget(CCNode* target) override;

private:
    // The kick at the action's own elapsed time: 0 at rest, 1 fully back, -forward/offset
    // fully forward.
    float recoilCurve() const;

    float m_angle = 0;
    float m_forward = 0;
    float m_offset = 0;
    float m_scale = 0;
    CCPoint m_direction;  // away from the aim, one point long
    CCPoint m_startPosition;
};
