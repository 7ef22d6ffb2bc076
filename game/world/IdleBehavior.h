#pragma once
#include "engine/CCActionInterval.h"

class UnitView;

// Now and then plays the fidget ("lei") of a unit that stands still in the village: a pause of
// `thinkTime` +- `thinkVariance` seconds ("idle_think_time", "idle_think_time_var") after each
// fidget, postponed for as long as the body shows anything but standing or fidgeting. Outside
// the village it ends on its first frame; otherwise it never ends by itself.
//
// Runs on the view's body sprite; the view is not owned and outlives the action (its body's
// clean-up stops it). The fidget reaches the body only: the view's own state stays, so the
// next state the simulation gives replaces the fidget.
class IdleBehavior : public CCActionInterval {
public:
    // Autoreleased, with a duration of 1 s that only the action framework reads.
    static IdleBehavior* create(UnitView* view);
    bool init(UnitView* view);

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;
    void step(float dt) override;

    float nextThink() const { return m_nextThink; }

private:
    // The elapsed time of the next fidget, a pause from now.
    float pauseFrom(float now) const;

    UnitView* m_unitView = nullptr;
    bool m_done = false;
    float m_thinkTime = 0;
    float m_thinkVariance = 0;
    float m_nextThink = 0;
};
