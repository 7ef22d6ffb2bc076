#pragma once
#include <vector>

#include "game/battle/ReplayData.h"
#include "tests/game/battle/CombatViewFixture.h"

class ReplayScene;
class ReplayView;

// The replay screen over the attack screen's tables, with controls and loot effects of its own
// layouts.
class ReplayTest : public CombatViewTest {
protected:
    ReplayTest();
    void TearDown() override;

    // A running replay scene playing the data; its view.
    ReplayView* play(const ReplayData& data);
    void leaveReplay();

    // The attack fixture's village with a gold storage holding gold, and a summary ending at
    // the tick given.
    static ReplayData replayOf(const OpponentData& village, int32_t endTick);
    static RecordedHeroDeploy hero(int32_t tick, int32_t x, int32_t y, int32_t defender,
                                   int32_t buffId);

    ReplayScene* replay = nullptr;  // retained while shown
};
