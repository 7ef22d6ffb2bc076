#include "game/battle/ReplayView.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/RecordPlayerLayer.h"
#include "game/battle/ReplayScene.h"
#include "game/sim/cc_global_buff.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"
#include "tests/game/battle/ReplayFixture.h"

namespace {

constexpr float kStep = 0.03f;

// The attackers on the field, by unit id: their points.
std::vector<cc_engine::cc_point<int32_t>> attackers(ReplayView* view) {
    std::vector<cc_engine::cc_point<int32_t>> points;
    for (const auto& [id, unit] : view->world().map().units())
        if (unit->team() == 1) points.push_back(unit->position());
    return points;
}

cc_engine::cc_unit* unitOf(ReplayView* view, uint32_t buildingId) {
    for (const auto& [unitId, record] : view->buildingRecords())
        if (record.id == buildingId) return view->world().map().find_unit(unitId);
    return nullptr;
}

// The teams of the global buffs in force, in order.
std::vector<int32_t> buffTeams(ReplayView* view) {
    std::vector<int32_t> teams;
    for (const auto& buff : view->world().map().global_buffs()) teams.push_back(buff->team);
    return teams;
}

// A summary that ends at tick 0 runs no step: nothing is set up, the controls end at once.
TEST_F(ReplayTest, AnEndTickOfZeroRunsNothing) {
    ReplayData data = replayOf(village(), 0);
    data.summary.soldierCount = 1;
    data.summary.soldiers[0] = {0, 1000, 1000, 0, 1};
    ReplayView* view = play(data);
    ASSERT_NE(view, nullptr);
    frames->stepBy(0.1f);
    EXPECT_EQ(view->tick(), 0);
    EXPECT_FALSE(view->started());
    EXPECT_TRUE(attackers(view).empty());
    ASSERT_NE(view->controls(), nullptr);
    EXPECT_TRUE(view->controls()->endStage()->isVisible());
    EXPECT_FALSE(view->controls()->playStage()->isVisible());
}

// A frame after a stall runs every step its time allows (100 ms: ticks 0 to 3) and no more;
// two soldiers of one tick come in the summary's order in that tick's step, not before.
TEST_F(ReplayTest, FramesRunTheStepsTheirTimeAllowsWithTheDeploymentsOfEachTick) {
    ReplayData data = replayOf(village(), 100);
    data.summary.soldierCount = 3;
    data.summary.soldiers[0] = {0, 1500, 1800, 5, 1};
    data.summary.soldiers[1] = {0, 1400, 1900, 5, 1};
    data.summary.soldiers[2] = {1, 1300, 1900, 5, 1};  // no unit record: left out
    ReplayView* view = play(data);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->started());
    frames->stepBy(0.1f);
    EXPECT_EQ(view->tick(), 4);
    EXPECT_TRUE(view->started());
    frames->stepBy(0.015f);  // 115 ms: tick 4 starts at 120
    EXPECT_EQ(view->tick(), 4);
    frames->stepBy(kStep);  // the step of tick 4
    EXPECT_EQ(view->tick(), 5);
    EXPECT_TRUE(attackers(view).empty());
    frames->stepBy(kStep);  // the step of tick 5
    EXPECT_EQ(view->tick(), 6);
    const auto landed = attackers(view);
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[0], (cc_engine::cc_point<int32_t>{1500, 1800}));
    EXPECT_EQ(landed[1], (cc_engine::cc_point<int32_t>{1400, 1900}));
}

// A hero's buff goes to its side: an attacker's to team 1, a defender's to team 2, -1 to none.
TEST_F(ReplayTest, AHerosBuffGoesToItsSide) {
    struct Case {
        int32_t defender, buffId;
        std::vector<int32_t> teams;
    };
    const Case cases[] = {{1, -1, {}}, {0, 4, {1}}, {1, 4, {2}}};
    for (const Case& c : cases) {
        ReplayData data = replayOf(village(), 10);
        data.summary.heroCount = 1;
        data.summary.heroes[0] = hero(0, 1200, 1200, c.defender, c.buffId);
        ReplayView* view = play(data);
        ASSERT_NE(view, nullptr);
        frames->stepBy(kStep);
        EXPECT_EQ(buffTeams(view), c.teams) << c.defender << " " << c.buffId;
    }
}

// The lobby's fall sets the score's flag; walls are neither counted nor watched; a building's
// damage queues the effects of its stocks (wood, gold, meat) on the map and the storage's
// picture follows what it still holds.
TEST_F(ReplayTest, TheScoreCountsWhatFallsAndDamageShowsTheLoot) {
    ReplayView* view = play(replayOf(village(), 100));
    ASSERT_NE(view, nullptr);
    BattleScore& score = view->score();
    EXPECT_TRUE(score.hasMainBuilding);
    const int32_t total = score.buildingsTotal;
    EXPECT_GT(total, 1);

    cc_engine::cc_unit* wall = unitOf(view, 103);
    ASSERT_NE(wall, nullptr);
    wall->set_hp(0);
    EXPECT_EQ(score.buildingsDestroyed, 0);

    cc_engine::cc_unit* storage = unitOf(view, 111);
    ASSERT_NE(storage, nullptr);
    storage->set_hp(storage->hp_max() / 2);
    const auto& entries = EffectManager::forNode(view)->entries();
    const auto onMap = entries.find(-1);
    ASSERT_NE(onMap, entries.end());
    ASSERT_EQ(onMap->second.size(), 1u);
    EXPECT_EQ(onMap->second.front().name, "eff/eff_coin.ccbi");
    EXPECT_EQ(onMap->second.front().key, storage->id());
    EXPECT_FLOAT_EQ(view->lootFraction(storage->id()), view->loot().remainingOf(111, 0));
    EXPECT_LT(view->lootFraction(storage->id()), 1.0f);
    UnitView* storageView = view->sceneView()->findUnitView(storage);
    ASSERT_NE(storageView, nullptr);
    EXPECT_FLOAT_EQ(storageView->fillRatio(), view->lootFraction(storage->id()))
        << "the storage's picture shows what it still holds";

    cc_engine::cc_unit* lobby = unitOf(view, 100);
    ASSERT_NE(lobby, nullptr);
    lobby->set_hp(0);
    EXPECT_TRUE(score.mainBuildingDestroyed);
    EXPECT_EQ(score.buildingsDestroyed, 1);

    // Play again: every unit, map and the score as at the first load.
    const size_t units = view->world().map().units().size();
    frames->stepBy(kStep * 3);
    view->load(view->data());
    EXPECT_EQ(view->tick(), 0);
    EXPECT_FALSE(view->started());
    EXPECT_EQ(view->score().buildingsTotal, total);
    EXPECT_EQ(view->score().buildingsDestroyed, 0);
    EXPECT_FALSE(view->score().mainBuildingDestroyed);
    EXPECT_EQ(view->world().map().units().size(), units);
    // Those the world can take: off the grid, a taken place and no unit record are left out.
    EXPECT_EQ(view->buildingRecords().size(), 9u);
}

// Only the first lobby of a village is its main building; a second one is a plain counted one.
TEST_F(ReplayTest, ASecondLobbyIsAPlainBuilding) {
    OpponentData twoLobbies = village();
    twoLobbies.buildings.push_back(placed(120, 1, 1, cellAt(15, 5)));
    ReplayView* view = play(replayOf(twoLobbies, 10));
    ASSERT_NE(view, nullptr);
    const int32_t total = view->score().buildingsTotal;
    cc_engine::cc_unit* second = unitOf(view, 120);
    ASSERT_NE(second, nullptr);
    second->set_hp(0);
    EXPECT_FALSE(view->score().mainBuildingDestroyed);
    EXPECT_EQ(view->score().buildingsDestroyed, 1);
    unitOf(view, 100)->set_hp(0);
    EXPECT_TRUE(view->score().mainBuildingDestroyed);
    EXPECT_EQ(view->score().buildingsTotal, total);
}

}  // namespace
