#include <fstream>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCFileUtils.h"
#include "game/battle/RecordPlayerLayer.h"
#include "game/battle/ReplayView.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/HeroManager.h"
#include "game/data/OpponentDataRequest.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "tests/game/battle/ReplayFixture.h"
#include "tests/game/data/reconnectSession.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace {

// The soldier type that fells a village in seconds, and the hero's aura.
constexpr int32_t kStrongSoldier = 5;
constexpr int32_t kAura = 4;

// Runs the replay in frames of dt until it ended (at most the given frames).
bool playToTheEnd(ReplayView* view, FrameStepper& frames, float dt, int most) {
    for (int i = 0; i < most && !view->ended(); ++i) frames.stepBy(dt);
    return view->ended();
}

// A battle against the loopback server's opponent (whose hero guards a barrack under an aura):
// a hero with an aura put down while preparing, which starts the fight, and soldiers during
// it, who march on the barracks until the time runs out. The test saves it; the attack list brings
// its summary, which replays with the village the server served tick for tick: before each step the
// replay's checksum is the one the record file holds for the tick, and it ends on the record's tick
// and checksum. Play again and four times the speed reach the same end.
TEST_F(ReplayTest, AReplayRepeatsTheBattleTickForTick) {
    LoopbackPlayerFile player;
    LoopbackPlayerFile::Hero attacker;
    attacker.type = 11;
    attacker.skill = kAura;
    player.heroes = {attacker};
    LoopbackGameWorld world(player);
    ASSERT_TRUE(world.ok());
    ASSERT_TRUE(reconnectSession(world.port()));
    BattleRecordDownload records;

    OpponentDataRequest request;
    std::optional<OpponentData> loaded;
    request.searchPlayer([&loaded](const std::optional<OpponentData>& data) { loaded = data; }, {},
                         0);
    ASSERT_TRUE(frames->stepUntil([&] { return request.isReady(); }));
    ASSERT_TRUE(loaded);

    armPlayer(1, {11});
    heroes->findHero(11)->skill = kAura;
    giveGoldAndCamps(1000, 2);
    slots->set(6, 10);
    CombatView* battleView = enter(*loaded);
    ASSERT_NE(battleView, nullptr);
    battleView->selectedEntry = 0;
    tapCell(battleView, {38, 38}, 3);
    battleView->selectedEntry = -1;
    battleView->selectedDispatch = kStrongSoldier;
    tapCell(battleView, {38, 6}, 4);
    frames->stepBy(0.3f);
    tapCell(battleView, {6, 38}, 5);
    ASSERT_TRUE(runUntilPhase(battleView, CombatView::kEnded, kFightFrame, 185));
    // Every kind of unit took part: buildings, the guard, the hero and the soldiers.
    const cc_engine::cc_map& map = battleView->world().map();
    EXPECT_EQ(map.global_buffs().size(), 2u);
    EXPECT_EQ(battleView->world().count_alive(1, true), 3);

    std::ifstream file(CCFileUtils::sharedFileUtils()->getWriteablePath() +
                       CombatView::kRecordFile);
    BattleRecord record;
    ASSERT_TRUE(loadBattleRecord(file, record));
    ASSERT_EQ(record.heroDispatches.size(), 1u);
    ASSERT_EQ(record.soldierDispatches.size(), 2u);
    leave();

    NetWriter save("NET_SIC_save_attack_process", 16);
    save.u32At(8, 1);
    save.u32At(12, loaded->infoTime.value());
    ASSERT_TRUE(SimpleNetSession::instance()->send(save.bytes().data(), save.size()));
    records.request(BattleRecordDownload::kAttackRecords);
    ASSERT_TRUE(frames->stepUntil([&] { return !records.attackRecords().empty(); }));
    const BattleRecordSummary& summary = records.attackRecords().front();
    EXPECT_EQ(summary.time, loaded->infoTime);
    ASSERT_EQ(summary.endTick, record.endTick);
    EXPECT_EQ(summary.soldierCount, 2);
    EXPECT_EQ(summary.heroCount, 2);  // the guard and the attacker's

    const ReplayData data{loaded->buildings, loaded->plants, loaded->animals, summary};
    ReplayView* view = play(data);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(record.tickChecksums.size(), static_cast<size_t>(record.endTick));
    for (int32_t tick = 0; tick < record.endTick; ++tick) {
        view->applyDeployments();
        ASSERT_EQ(static_cast<int32_t>(view->world().checksum()),
                  record.tickChecksums[static_cast<size_t>(tick)])
            << "tick " << tick;
        view->world().tick();
    }
    EXPECT_EQ(view->tick(), record.endTick);
    EXPECT_EQ(static_cast<int32_t>(view->world().checksum()), record.endChecksum);

    // Play again, at normal speed and at four times the speed.
    CCScheduler* scheduler = director->getScheduler();
    for (const float scale : {1.0f, 4.0f}) {
        frames->stepBy(0);
        view->controls()->onClickPlayBtn(nullptr, 0);
        ASSERT_EQ(view->tick(), 0);
        scheduler->setTimeScale(scale);
        ASSERT_TRUE(playToTheEnd(view, *frames, 0.3f, 2000)) << scale;
        EXPECT_EQ(view->tick(), record.endTick) << scale;
        EXPECT_EQ(static_cast<int32_t>(view->world().checksum()), record.endChecksum) << scale;
    }
    scheduler->setTimeScale(1.0f);
}

}  // namespace
