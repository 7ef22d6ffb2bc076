#pragma once
#include "engine/CCNode.h"

class CCLabelProtocol;

// Makes a label count from its shown value to a new one instead of jumping: a change of 16 or
// more takes half a second; a smaller one runs at 10 a second upwards (a decrease shows at the
// next frame). The value is shown truncated, its digits grouped by threes with spaces
// ("2 500 000"); a roll ends on the target exactly, which the float it runs in cannot hold above
// 2^24. The roller keeps its label alive while it lives; it runs while it is on the running
// scene, which the owner sees to.
class NumberRoller : public CCNode {
public:
    // A roller bound to the label that rolls from 0 to value; autoreleased, never null. The
    // label must be a node (any engine object).
    static NumberRoller* create(CCLabelProtocol* label, int value);
    ~NumberRoller() override;

    // Rolls to v from the last target (not from where a roll in progress has reached).
    void setTarget(int v);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    float target() const { return m_target; }
    float current() const { return m_current; }
    float speed() const { return m_speed; }

private:
    explicit NumberRoller(CCLabelProtocol* label);

    float m_target = 0;                  // value to reach
    int m_exactTarget = 0;               // the same, as given
    float m_current = 0;                 // value shown
    float m_speed = 0;                   // signed change per second
    CCLabelProtocol* m_label = nullptr;  // retained through m_labelObject
    CCObject* m_labelObject = nullptr;
};
