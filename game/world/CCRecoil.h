#pragma once
#include "engine/CCActionInterval.h"

// Kicks a barrel back along its aim when its tower fires: back by `offset` points in the first
// quarter, `forward` points past its rest in the second, home in the third, resting in the
// fourth; its scale grows by `scale` at the peak of the kick.
class CCRecoil : public CCActionInterval {
public:
    // Autoreleased; angle in screen degrees (0 right, counter-clockwise).
    static CCRecoil* create(float duration, float angle, float forward, float offset, float scale);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    void initWithSettings(float duration, float angle, float forward, float offset, float scale);

    float m_angle = 0;
    float m_forward = 0;
    float m_offset = 0;
    float m_scale = 0;
    CCPoint m_direction;  // unit vector away from the aim
    CCPoint m_startPosition;
};
