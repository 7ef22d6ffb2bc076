#pragma once
#include "engine/CCActionInterval.h"

class UnitView;
struct s_building_info;

// Shows whether a building is at work: the view's state "work" (13) while it works, "stop" (14)
// otherwise, set through the view, which ignores an unchanged state. It finds the building's
// record once; a building of a kind without work animations gets "stop" once and the action
// ends, and a unit that is no building ends at once, untouched.
//
// Runs on the view's body sprite; the view is not owned and outlives the action (its body's
// clean-up stops it). The record belongs to the view's scene (the player's state in the
// village, the loot records in an attack) and lives as long as the unit stands.
class WorkUnitBehavior : public CCActionInterval {
public:
    // Autoreleased, with a duration of 1 s that only the action framework reads.
    static WorkUnitBehavior* create(UnitView* view);
    bool init(UnitView* view);

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;
    void step(float dt) override;

    // Whether the building works now: built, not upgrading, and by kind: a gold mine, logging
    // camp or wood storage not yet full, a workshop with a target, a research lab while a
    // research runs, an altar while a hero upgrades.
    bool isWorking(const s_building_info& record) const;
    const s_building_info* record() const { return m_record; }

private:
    void apply();

    UnitView* m_unitView = nullptr;
    const s_building_info* m_record = nullptr;
    bool m_finished = false;
};
