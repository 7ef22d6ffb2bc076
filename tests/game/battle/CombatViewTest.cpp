#include "game/battle/CombatView.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCApplication.h"
#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/battleSearchPrice.h"
#include "game/data/OpponentDataRequest.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_global_buff.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/TouchesMonitor.h"
#include "game/world/SceneView.h"
#include "tests/game/battle/CombatViewFixture.h"

namespace {

using cc_engine::cc_point;
using cc_engine::cc_unit;

// Records every switch of the idle timer.
class IdleTimerApplication : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void setIdleTimerEnabled(bool enabled) override { switches.push_back(enabled); }
    std::vector<bool> switches;
};

TEST_F(CombatViewTest, TheWorldIsTheOpponentsVillage) {
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    cc_engine::cc_game& world = view->world();

    EXPECT_EQ(view->buildingRecords().size(), 7u);
    for (uint32_t left : {105u, 106u, 107u, 108u})
        EXPECT_EQ(unitOfRecord(view, left), nullptr) << left;
    cc_unit* lobby = unitOfRecord(view, 100);
    cc_unit* tower = unitOfRecord(view, 101);
    ASSERT_TRUE(lobby && tower);
    EXPECT_EQ(lobby->team(), 2);
    EXPECT_EQ(unitOfRecord(view, 103)->team(), 2);
    EXPECT_EQ(unitOfRecord(view, 104)->team(), 4);
    EXPECT_EQ(view->findBuildingLoot(tower->id())->id, 101u);
    EXPECT_EQ(view->score().buildingsTotal, 5) << "lobby, towers, workshops";
    EXPECT_TRUE(view->score().hasMainBuilding);
    EXPECT_EQ(view->lobbyPoint(),
              (cc_point<int>{lobby->position().x - 4 * cc_engine::kBuildingCellSize / 2,
                             lobby->position().y}));
    EXPECT_EQ(world.busy_workers().size(), 2u) << "the upgrade and the animal";
    EXPECT_EQ(view->groundItemRecords().size(), 1u);
    EXPECT_EQ(view->animalRecords().size(), 1u);

    int heroes = 0;
    for (const auto& [id, unit] : world.map().units())
        if (unit->info().type == 5) {
            ++heroes;
            EXPECT_EQ(unit->position(), tower->position());
            EXPECT_EQ(unit->team(), 2);
        }
    EXPECT_EQ(heroes, 1);
    ASSERT_EQ(world.map().global_buffs().size(), 1u);
    EXPECT_EQ(world.map().global_buffs()[0]->team, 2);
    EXPECT_EQ(view->record().opponent.name, "Sigrid");
    EXPECT_EQ(static_cast<uint32_t>(view->record().startChecksum), world.checksum());
    EXPECT_FALSE(view->noDeployCells().empty());
    EXPECT_TRUE(view->sceneView()->deathEffectsEnabled()) << "the fallen leave graves and ruins";
}

// A generated opponent (id 200..299) and an instance take the instance's building records.
TEST_F(CombatViewTest, GeneratedOpponentsAndInstancesTakeTheirOwnBuildings) {
    for (int kind = 0; kind < 2; ++kind) {
        OpponentData data;
        data.buildings = {placed(101, 2, 1, cellAt(20, 20))};
        if (kind == 0)
            data.randPlayerId = 250;
        else {
            data.isInstance = true;
            data.instanceId = 250;
        }
        CombatView* view = enter(data);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(unitOfRecord(view, 101), nullptr);
        EXPECT_EQ(unitOfRecord(view, 101)->info().id, 9001) << kind;
        EXPECT_EQ(view->sceneView()->mammonEffects, kind == 0);
    }
}

// The clock in frames of 1/60 s: the village lives 30 s, the fight starts at tick 0 and sends
// its heartbeats; in 30 ms frames it stops at tick 6000 with deployments left and nobody to
// fight, then sends its end with the final checksum and writes the record.
TEST_F(CombatViewTest, TheFightRunsInTicksWithHeartbeatsUntilItsLastTick) {
    armPlayer(1, {11});
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    frames->step(60);
    EXPECT_EQ(view->phase(), CombatView::kPreparing);
    EXPECT_GT(view->world().map().tick(), 30) << "the village lives";
    EXPECT_NEAR(view->countdown(), 29.0f, 0.05f);
    EXPECT_TRUE(sent("NET_SIC_combat_hearbeat").empty());

    ASSERT_TRUE(runUntilPhase(view, CombatView::kFighting, 1.0f / 60, 31));
    EXPECT_EQ(view->world().map().tick(), 0);
    EXPECT_TRUE(view->world().map().battle_active());

    ASSERT_TRUE(runUntilPhase(view, CombatView::kFinished, kFightFrame, 181));
    EXPECT_EQ(view->world().map().tick(), CombatView::kLastTick);
    const std::vector<int32_t>& checksums = view->record().tickChecksums;
    ASSERT_EQ(checksums.size(), 6000u);
    const std::vector<Bytes> heartbeats = sent("NET_SIC_combat_hearbeat", 200);
    ASSERT_EQ(heartbeats.size(), 200u);
    for (size_t i = 0; i < heartbeats.size(); ++i) {
        ASSERT_EQ(heartbeats[i].size(), 16u);
        EXPECT_EQ(i32(heartbeats[i], 8), static_cast<int32_t>(30 * i));
        EXPECT_EQ(i32(heartbeats[i], 12), checksums[30 * i]) << i;
    }
    EXPECT_TRUE(sent("NET_SIC_return_local_map").empty());

    ASSERT_TRUE(runUntilPhase(view, CombatView::kEnded, kFightFrame, 2.1f));
    const std::vector<Bytes> ends = sent("NET_SIC_return_local_map", 1);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_EQ(ends[0].size(), 28u);
    EXPECT_EQ(i32(ends[0], 8), 6000);
    EXPECT_EQ(Bytes(ends[0].begin() + 12, ends[0].begin() + 24), Bytes(12, 0));
    EXPECT_EQ(static_cast<uint32_t>(i32(ends[0], 24)), view->world().checksum());
    EXPECT_EQ(view->record().endTick, 6000);
    EXPECT_EQ(view->hud(), nullptr);
    EXPECT_EQ(sent("NET_SIC_combat_hearbeat").size(), 200u);
    std::ifstream file(CCFileUtils::sharedFileUtils()->getWriteablePath() +
                       CombatView::kRecordFile);
    BattleRecord written;
    ASSERT_TRUE(loadBattleRecord(file, written));
    EXPECT_EQ(written.tickChecksums, checksums);
    EXPECT_EQ(written.endTick, 6000);
}

// An instance waits without limit; with nothing to deploy the fight ends at tick 0, no
// heartbeat sent.
TEST_F(CombatViewTest, AnInstanceWaitsAndAFightWithNothingToDeployEndsAtOnce) {
    OpponentData instance = village();
    instance.isInstance = true;
    instance.instanceId = 5;
    CombatView* view = enter(instance);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 1400; ++i) frames->stepBy(kFightFrame);
    EXPECT_EQ(view->phase(), CombatView::kPreparing);
    EXPECT_EQ(view->countdown(), 0.0f);

    view = enter(village());
    ASSERT_EQ(view->deploymentsLeft(), 0) << "no heroes";
    ASSERT_TRUE(runUntilPhase(view, CombatView::kFinished, kFightFrame, 31));
    EXPECT_EQ(view->world().map().tick(), 0);
    EXPECT_TRUE(view->record().tickChecksums.empty());
    ASSERT_TRUE(runUntilPhase(view, CombatView::kEnded, kFightFrame, 2.1f));
    const std::vector<Bytes> ends = sent("NET_SIC_return_local_map", 1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(i32(ends[0], 8), 0);
    EXPECT_TRUE(sent("NET_SIC_combat_hearbeat").empty());
}

// A blow on the last non-wall defender ends the fight at the next check, walls or not; the
// idle timer is off in the fight, on idle_time after its end and on when the screen goes.
TEST_F(CombatViewTest, TheLastDefenderFallingEndsTheFightAndTheIdleTimerFollows) {
    IdleTimerApplication application;
    armPlayer(1, {11});
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(runUntilPhase(view, CombatView::kFighting, kFightFrame, 31));
    EXPECT_EQ(application.switches, std::vector<bool>{false});
    for (int i = 0; i < 10; ++i) frames->stepBy(kFightFrame);
    EXPECT_EQ(view->phase(), CombatView::kFighting);

    for (const auto& [id, unit] : view->world().map().units())
        if (unit->team() == 2 && unit->info().type != 3) unit->set_hp(0);
    frames->stepBy(kFightFrame);
    frames->stepBy(kFightFrame);
    EXPECT_EQ(view->phase(), CombatView::kFinished);
    const int32_t endTick = view->world().map().tick();
    EXPECT_LE(endTick, 12);
    EXPECT_GT(view->world().count_alive(2, false), 0) << "the wall stands";

    ASSERT_TRUE(runUntilPhase(view, CombatView::kEnded, kFightFrame, 2.1f));
    // The wait's first frame starts it.
    frames->stepBy(kFightFrame);
    EXPECT_EQ(application.switches, std::vector<bool>{false});
    frames->stepBy(9.9f);
    EXPECT_EQ(application.switches, std::vector<bool>{false});
    frames->stepBy(0.2f);
    EXPECT_EQ(application.switches, (std::vector<bool>{false, true}));
    leave();
    EXPECT_EQ(application.switches, (std::vector<bool>{false, true, true}));
}

// Attackers put on the world on the same fight ticks give the same checksum list whatever the
// village did before the fight: its life never reaches the fight, as replays need.
TEST_F(CombatViewTest, VillageLifeBeforeTheFightNeverReachesIt) {
    armPlayer(1, {11});
    std::vector<std::vector<int32_t>> lists;
    for (float preparation : {0.0f, 1.0f, 30.0f}) {
        CombatView* view = enter(village());
        ASSERT_NE(view, nullptr);
        for (float t = 0; t + kFightFrame / 2 < preparation && view->phase() == 0; t += kFightFrame)
            frames->stepBy(kFightFrame);
        if (view->phase() == CombatView::kPreparing) view->startFight();
        ASSERT_EQ(view->phase(), CombatView::kFighting) << preparation;
        std::vector<cc_unit*> attackers;
        while (view->world().map().tick() < 300) {
            const int32_t tick = view->world().map().tick();
            if (attackers.size() < 2 && tick >= 30 * static_cast<int32_t>(attackers.size()))
                attackers.push_back(
                    view->world().create_unit(1, kSoldier, {300 + 60 * tick, 1200}));
            frames->stepBy(kFightFrame);
        }
        std::vector<int32_t> list = view->record().tickChecksums;
        list.resize(300);
        lists.push_back(list);
    }
    EXPECT_EQ(lists[0], lists[1]);
    EXPECT_EQ(lists[0], lists[2]);
}

// A lost connection opens one notice; its OK leads to a new login, another box's does not.
TEST_F(CombatViewTest, ALostConnectionOpensOneNoticeWhoseOkLeadsToTheLogin) {
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    server.dropClient();
    ASSERT_TRUE(frames->stepUntil([&] { return view->connectionNoticeShown(); }));
    frames->step(30);
    int boxes = 0;
    for (CCObject* child : *view->getChildren())
        boxes += dynamic_cast<CommonMsgboxEx*>(child) != nullptr;
    EXPECT_EQ(boxes, 1);
    auto* box = dynamic_cast<CommonMsgboxEx*>(view->getChildByTag(TouchesMonitor::kIdleBoxTag));
    ASSERT_NE(box, nullptr);
    box->onClickedOK(nullptr, 0);
    EXPECT_EQ(synchronisations->count(), 1);
    EXPECT_EQ(synchronisations->lastMode(), 1);
}

// Another opponent is asked for only while preparing; the load's end without a record changes
// nothing, with one the clock goes on as before.
TEST_F(CombatViewTest, TheNextOpponentIsAskedForOnlyWhilePreparing) {
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    // Without the search's gold nothing is asked.
    view->requestNextOpponent();
    EXPECT_EQ(view->phase(), CombatView::kPreparing);
    s_building_info storage = placed(300, 3, 1, cellAt(40, 40));
    storage.gold = 1000;
    PlayerState::instance()->buildings()[300] = storage;
    ResourceMgr::instance()->recomputeGold();
    ASSERT_GE(ResourceMgr::instance()->gold(), 40);

    // In the fight nothing is asked either, but the revenge mark goes.
    view->isRevenge = 1;
    view->startFight();
    view->requestNextOpponent();
    EXPECT_EQ(view->phase(), CombatView::kFighting);
    EXPECT_EQ(view->isRevenge, 0);

    view = enter(village());
    view->isRevenge = 1;
    view->requestNextOpponent();
    EXPECT_EQ(view->phase(), CombatView::kWaiting);
    EXPECT_EQ(view->isRevenge, 0);
    const std::vector<Bytes> searches = sent("NET_SIC_get_enemy_data", 1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(i32(searches[0], 8), 0) << "paid in gold";

    view->resumeAfterNextOpponent(std::nullopt);
    EXPECT_EQ(view->phase(), CombatView::kWaiting);
    view->resumeAfterNextOpponent(village());
    EXPECT_EQ(view->phase(), CombatView::kPreparing);
}

// The hub's search pays its price in gold, asks the server once and takes the clouds towards the
// battle; a second tap while the opponent loads asks nothing.
TEST_F(CombatViewTest, TheHubsSearchPaysAndTakesTheClouds) {
    s_building_info storage = placed(300, 3, 1, cellAt(40, 40));
    storage.gold = 1000;
    PlayerState::instance()->buildings()[300] = storage;
    ResourceMgr::instance()->recomputeGold();
    director->runWithScene(CCScene::create());
    frames->step();
    BattleSearchLayer* hub = BattleSearchLayer::create();
    ASSERT_NE(hub, nullptr);
    hub->retain();
    const int32_t price = battleSearchPrice();
    hub->onClickedSearch(nullptr, 0);
    hub->onClickedSearch(nullptr, 0);
    EXPECT_EQ(ResourceMgr::instance()->gold(), 1000 - price);
    EXPECT_TRUE(hub->request()->isBusy());
    frames->step();
    EXPECT_NE(dynamic_cast<CloudScene*>(director->getRunningScene()), nullptr);
    const std::vector<Bytes> searches = sent("NET_SIC_get_enemy_data", 1);
    ASSERT_EQ(searches.size(), 1u);
    ASSERT_EQ(searches[0].size(), 20u);
    EXPECT_EQ(i32(searches[0], 8), 0);
    EXPECT_EQ(i32(searches[0], 12), 300);
    EXPECT_EQ(i32(searches[0], 16), price);
    director->replaceScene(CCScene::create());
    frames->step(2);
    hub->release();
}

}  // namespace
