#pragma once
#include "engine/CCActionInterval.h"

class UnitView;

// Lets a tower in the village look around with its barrel: a turn of `timeMin` to `timeMax`
// seconds at `speedMin` to `speedMax` degrees per second in a random sense, then a rest of up
// to `thinkMax` seconds before the next turn; the first turn starts at once. While it turns the
// body shows "rdy" facing the barrel. Outside the village it ends on its first frame; otherwise
// it never ends by itself.
//
// Runs on the view's body sprite; the view is not owned and outlives the action (its body's
// clean-up stops it). Settings from the client configuration: "pt_idle_think_max",
// "pt_idle_speed_min", "pt_idle_speed_max", "pt_idle_time_min", "pt_idle_time_max".
class BarrelIdleBehavior : public CCActionInterval {
public:
    // Autoreleased, with a duration of 1 s that only the action framework reads.
    static BarrelIdleBehavior* create(UnitView* view);
    // Reads the settings and plans the first turn.
    bool init(UnitView* view);

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;
    void step(float dt) override;

    float turnEnd() const { return m_turnEnd; }
    float nextThink() const { return m_nextThink; }
    // Signed degrees per second of the current or last turn.
    float speed() const { return m_speed; }

private:
    // Plans the next turn once its time has come.
    void think();
    void villageCheck();

    UnitView* m_unitView = nullptr;
    bool m_needCheck = true;
    float m_thinkMax = 0;
    float m_speedMin = 0;
    float m_speedMax = 0;
    float m_timeMin = 0;
    float m_timeMax = 0;
    bool m_done = false;
    float m_nextThink = 0;
    float m_turnEnd = 0;
    float m_speed = 0;
};
