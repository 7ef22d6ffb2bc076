#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/InstructionSystem.h"
#include "game/foundation/GameEvent.h"
#include "tests/game/social/RewardScreenTest.h"

// The achievements' tests on the reward popups' fixture: the achievement table below, the
// manager, a guide waiting on "main" that knows the hint "battle-hint", a village with a lobby at
// level 3 and a gold mine (kind 2) at level 1, and the achievement events collected in order as
// "state F ID", "done ID" and "count N".
//
// Achievements (targets of steps 1, 2, 3; rewards of step 1):
//   1  open to all            10 20 30   meat 500 and diamonds 0
//   2  lobby level 3          10 20 30   level 500 and type 5 x 7; hint 1 ("battle-hint")
//   3  a gold mine            10 20 30
//   4  achievement 1 done     10 20 30
//   5  lobby level 9          10 20 30
//   6  open to all, hidden once finished
class AchievementTest : public RewardScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The whole list from the server: {id, step, progress} rows.
    struct Row {
        uint32_t id;
        int16_t step;
        uint32_t progress;
    };
    static Bytes listMessage(const std::vector<Row>& rows);
    static Bytes changeMessage(const Row& row);
    void sendList(const std::vector<Row>& rows);
    void sendChange(const Row& row);
    // The events collected since the last call.
    std::vector<std::string> takeEvents();

    std::optional<AchievementData> table;
    std::optional<AchievementManager> manager;
    std::optional<InstructionSystem> guide;
    std::vector<std::string> events;

private:
    void onState(const GameEvent& event);
    void onDone(const GameEvent& event);
    void onCount(const GameEvent& event);
};
