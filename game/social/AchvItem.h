#pragma once
#include <cstdint>

#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// One row of an achievement list ("layout/interface/cj_01.ccbi"). So far what the lists ask of
// it: the achievement it shows and the step reached; its texts, progress and buttons come with
// the achievement screens.
class AchvItem : public CoverButton {
public:
    // A new autoreleased row.
    static AchvItem* create() { return UIFactory::createUninitialised<AchvItem>(); }

    void setRecord(int32_t achievementId, int32_t step) {
        m_achievementId = achievementId;
        m_step = step;
    }
    int32_t achievementId() const { return m_achievementId; }
    int32_t step() const { return m_step; }

private:
    int32_t m_achievementId = -1;
    int32_t m_step = 0;
};

class AchvItemLoader : public UILoader<AchvItem, CCNodeLoader, AchvItemLoader> {};
