#pragma once
#include "game/data/AchievementRecord.h"
#include "game/ui/CoverButton.h"

// A row of an achievement list ("layout/interface/cj_01.ccbi"). What the profile popup asks of
// it so far: the record it shows; the texts, rewards and buttons come with the achievement
// screens.
class AchvItem : public CoverButton {
public:
    // A new autoreleased row, empty until its layout is read.
    static AchvItem* create();

    // The record the row shows.
    void setRecord(const AchievementRecord& record) { m_record = record; }
    const AchievementRecord& record() const { return m_record; }

private:
    AchievementRecord m_record{-1};
};

class AchvItemLoader : public UILoader<AchvItem, CCNodeLoader, AchvItemLoader> {};
