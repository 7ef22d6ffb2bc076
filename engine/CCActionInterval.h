#pragma once
#include "engine/CCAction.h"

// An action that runs over a duration and maps elapsed frame time to progress 0..1.
// Its first step shows progress 0 and does not count its frame time.
class CCActionInterval : public CCFiniteTimeAction {
public:
    // A duration of 0 becomes FLT_EPSILON.
    bool initWithDuration(float duration);

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;
    void startWithTarget(CCNode* target) override;
    void step(float dt) override;

    float getElapsed() const { return m_elapsed; }

protected:
    float m_elapsed = 0;
    bool m_bFirstTick = true;
};
