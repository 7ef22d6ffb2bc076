/*
 * Plays a battle to its end and compares the record file, read back from disk, with the requests
 * the server received; a second battle ends with the file's path blocked. Both run on the shared
 * battle fixture, the first with its session moved to a fuller game server.
 */
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCFileUtils.h"
#include "game/battle/CombatView.h"
#include "game/data/OpponentDataRequest.h"
#include "tests/game/battle/CombatViewFixture.h"
#include "tests/game/data/reconnectSession.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace {

std::string recordPath() {
    return CCFileUtils::sharedFileUtils()->getWriteablePath() + CombatView::kRecordFile;
}

// Against the loopback game world's opponent, loaded as the hub loads it: the record read back
// holds the deployments as the server kept them, and the per-tick list and end checksum that
// the heartbeats and the end message carried. The next battle's start forgets the deployments.
TEST_F(CombatViewTest, TheRecordFileHoldsTheBattleAsTheServerSawIt) {
    // This server is separate from the fixture's own, so the requests below are read from
    // world.server() and not through sent().
    LoopbackGameWorld world;
    ASSERT_TRUE(world.ok());
    ASSERT_TRUE(reconnectSession(world.port()));
    OpponentDataRequest request;
    std::optional<OpponentData> loaded;
    const auto keep = [&loaded](const std::optional<OpponentData>& data) { loaded = data; };
    request.searchPlayer(keep, {}, 0);
    // The search answers while frames run. Being ready does not prove that an opponent came, hence
    // the separate check of the loaded data.
    ASSERT_TRUE(frames->stepUntil([&] { return request.isReady(); }));
    ASSERT_TRUE(loaded);

    armPlayer(1, {11});
    giveGoldAndCamps(1000, 1);
    slots->set(1, 5);
    CombatView* view = enter(*loaded);
    ASSERT_NE(view, nullptr);
    view->selectedEntry = 0;
    tapCell(view, {38, 38}, 3);
    // Clearing the hero entry makes the next tap deploy the chosen soldier instead of a hero.
    view->selectedEntry = -1;
    view->selectedDispatch = 0;
    tapCell(view, {38, 6}, 4);
    // A full fight of 6000 ticks takes about 180 s and its closing wait about 2 s more, so 185 s
    // covers the longest case.
    ASSERT_TRUE(runUntilPhase(view, CombatView::kEnded, kFightFrame, 185));

    std::ifstream file(recordPath());
    BattleRecord record;
    ASSERT_TRUE(loadBattleRecord(file, record));
    EXPECT_EQ(record.opponent.name, loaded->name);
    const std::vector<LoopbackGameWorld::Deployment> kept = world.deployments();
    ASSERT_EQ(kept.size(), 2u);
    ASSERT_EQ(record.heroDispatches.size(), 1u);
    ASSERT_EQ(record.soldierDispatches.size(), 1u);
    const DispatchHeroRecord& hero = record.heroDispatches[0];
    const DispatchSoldierRecord& soldier = record.soldierDispatches[0];
    EXPECT_TRUE(kept[0].hero);
    EXPECT_EQ(kept[0].type, hero.hero.type);
    EXPECT_EQ((std::vector<int32_t>{kept[0].x, kept[0].y, kept[0].tick}),
              (std::vector<int32_t>{hero.point.x, hero.point.y, hero.tick}));
    EXPECT_FALSE(kept[1].hero);
    EXPECT_EQ(soldier.unitInfoId, kSoldier);
    EXPECT_EQ((std::vector<int32_t>{kept[1].x, kept[1].y, kept[1].tick}),
              (std::vector<int32_t>{soldier.point.x, soldier.point.y, soldier.tick}));

    const std::vector<Bytes> heartbeats = world.server().requestsNamed("NET_SIC_combat_hearbeat");
    ASSERT_FALSE(heartbeats.empty());
    // The list has one checksum for each tick from 0, so the last index is endTick - 1. A
    // heartbeat for tick 30 must match entry 30, and the check on the tick keeps the index in
    // range.
    ASSERT_EQ(record.tickChecksums.size(), static_cast<size_t>(record.endTick));
    for (const Bytes& heartbeat : heartbeats) {
        const int32_t tick = i32(heartbeat, 8);
        ASSERT_LT(tick, record.endTick);
        EXPECT_EQ(i32(heartbeat, 12), record.tickChecksums[static_cast<size_t>(tick)]) << tick;
    }
    const std::vector<Bytes> ends = world.server().requestsNamed("NET_SIC_return_local_map");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(i32(ends[0], 8), record.endTick);
    EXPECT_EQ(i32(ends[0], 24), record.endChecksum);

    request.searchPlayer(keep, {}, 0);
    ASSERT_TRUE(frames->stepUntil([&] { return request.isReady(); }));
    EXPECT_TRUE(world.deployments().empty());
}

// A record that cannot be written (here its name is taken by a directory) is logged; the end
// of the battle goes on.
TEST_F(CombatViewTest, ARecordThatCannotBeWrittenLeavesTheEndAsItIs) {
    // A directory at this path makes opening the file for writing fail.
    ASSERT_EQ(::mkdir(recordPath().c_str(), 0700), 0);
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    // No heroes are armed, so the fight ends at tick 0: 30 s of preparation and about 2 s of
    // closing wait fit into 33 s.
    ASSERT_TRUE(runUntilPhase(view, CombatView::kEnded, kFightFrame, 33));
    EXPECT_EQ(view->hud(), nullptr);
    EXPECT_EQ(sent("NET_SIC_return_local_map", 1).size(), 1u);
    // The failed write must also leave the directory in place, neither removed nor replaced by a
    // file.
    struct stat info {};
    ASSERT_EQ(::stat(recordPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    ::rmdir(recordPath().c_str());
}

}  // namespace
