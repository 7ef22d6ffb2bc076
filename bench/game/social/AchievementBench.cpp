#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCLayer.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/RankStore.h"
#include "game/data/ServerClock.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/social/AchievementLayer.h"
#include "game/social/AchvItem.h"
#include "game/social/ScoreRanking.h"
#include "game/social/ScoreRankingRecord.h"
#include "game/social/openRewardPopups.h"
#include "game/social/openScoreRanking.h"
#include "game/ui/openPopupUnder.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/social/AchievementLayouts.h"

namespace {

namespace al = achievement_layouts;

constexpr int kAchievements = 200;
constexpr uint32_t kContestRows = 10000;

// The layouts of the achievement and ranking tests, with their font and picture.
struct ListStage {
    ListStage() {
        stage.writeLayout(AchievementLayer::kLayout, al::kList);
        stage.writeLayout(AchvItem::kLayout, al::kRow);
        stage.writeLayout(ScoreRanking::kLayout, al::kBoard);
        stage.writeLayout(ScoreRankingRecord::kLayout, al::kBoardRow);
        stage.writeLayout(ScoreRanking::kSeeLayout, al::kSeeButton);
        stage.write("fonts/box.fnt", login_layouts::bitmapFont());
        for (const char* picture : {"fonts/box.png", "layout/layoutpic/c_logo.png",
                                    AchvItem::kBarFrame, AchvItem::kLevelIcon})
            stage.writeImage(picture);
        parent = CCLayer::create();
        parent->retain();
    }
    ~ListStage() { parent->release(); }

    WorldBenchStage stage;
    CCLayer* parent = nullptr;
};

// kAchievements achievements open to all, each with a first target of 10.
void writeAchievementTable(const WorldBenchStage& stage) {
    std::string steps = "<rows>", texts = "<rows>";
    for (int id = 1; id <= kAchievements; ++id) {
        const std::string row = "<row id='" + std::to_string(id) + "'";
        steps += row +
                 " param1_2='10' param2_2='20' param3_2='30' reward_type1_1='3' "
                 "reward1_1='500'/>";
        texts += row + " title='title' open_limit_type='0' step1_desc='step'/>";
    }
    stage.write("config/table/Achievement.xml", steps + "</rows>");
    stage.write("config/AchievementData.xml", texts + "</rows>");
}

// Baseline: the rows read from their layout into a list, which the refresh does besides
// sorting, filling and placing them.
void BM_ReadAchievementRows(benchmark::State& state) {
    ListStage listStage;
    CCScrollView* list = CCScrollView::create(CCSize(80, 60), nullptr);
    list->retain();
    for (auto _ : state) {
        list->getContainer()->removeAllChildrenWithCleanup(true);
        for (int i = 0; i < kAchievements; ++i)
            if (CCNode* row = readPopupLayout(AchvItem::kLayout, "AchvItem",
                                              AchvItemLoader::loader(), nullptr, 1, 0, 1, 0))
                list->getContainer()->addChild(row);
        CCPoolManager::sharedPoolManager()->pop();
    }
    list->release();
    state.SetItemsProcessed(state.iterations() * kAchievements);
}
BENCHMARK(BM_ReadAchievementRows);

// The list rebuilt over kAchievements open records.
void BM_RefreshAchievements(benchmark::State& state) {
    ListStage listStage;
    writeAchievementTable(listStage.stage);
    AchievementData::instance()->load();
    NetWriter empty("NET_SIS_Send_Achievement_Data", AchievementManager::kListBytes);
    AchievementManager::instance();
    NetDispatcher::instance()->dispatch(empty.bytes().data(), AchievementManager::kListBytes, 0);
    AchievementLayer* list = openAchievementLayer(listStage.parent);
    if (!list || AchievementLayer::sortedIds().size() != kAchievements) {
        state.SkipWithError("the list cannot be read");
        return;
    }
    for (auto _ : state) {
        list->refresh();
        CCPoolManager::sharedPoolManager()->pop();
    }
    state.SetItemsProcessed(state.iterations() * kAchievements);
    list->removeFromParentAndCleanup(true);
}
BENCHMARK(BM_RefreshAchievements);

// A contest list of kContestRows rows in an order the sort must undo.
std::vector<uint8_t> contestList() {
    NetWriter list("NET_SIS_get_contest_rank",
                   RankStore::kListBytes + RankStore::kRowBytes * kContestRows);
    list.u32At(8, kContestRows);
    for (uint32_t i = 0; i < kContestRows; ++i) {
        const size_t at = RankStore::kListBytes + size_t{i} * RankStore::kRowBytes;
        list.u32At(at, 1000 + i);
        for (size_t k = 0; k < 8; ++k) list.u8At(at + 4 + k, static_cast<uint8_t>('a' + k));
        list.u32At(at + 36, (i * 7919u) % 5000u);
    }
    return list.bytes();
}

// Baseline: the list's bytes copied once, the least any reader does.
void BM_CopyContestList(benchmark::State& state) {
    const std::vector<uint8_t> bytes = contestList();
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kContestRows);
}
BENCHMARK(BM_CopyContestList);

// The list dispatched to the ranking store: checked, read and sorted by points.
void BM_DispatchContestList(benchmark::State& state) {
    RankStore::instance();
    const std::vector<uint8_t> bytes = contestList();
    for (auto _ : state)
        NetDispatcher::instance()->dispatch(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    state.SetItemsProcessed(state.iterations() * kContestRows);
}
BENCHMARK(BM_DispatchContestList);

// The board over the first kContestRows rows, the contest open, the server clock still.
ScoreRanking* openBoard(ListStage& listStage) {
    InstanceManager::instance()->setContestOpen(true);
    ServerClock::instance()->setLocalClock([] { return tagDWORDTime(2026, 12, 16, 12, 0, 0); });
    const std::vector<uint8_t> bytes = contestList();
    NetDispatcher::instance()->dispatch(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    return openScoreRanking(listStage.parent);
}

// Baseline: the countdown label given a new text every frame, as a board that re-rendered it
// each frame would do.
void BM_RerenderCountdown(benchmark::State& state) {
    ListStage listStage;
    ScoreRanking* board = openBoard(listStage);
    if (!board) {
        state.SkipWithError("the board cannot be read");
        return;
    }
    int seconds = 0;
    for (auto _ : state)
        board->timeLeftLabel()->setString(std::to_string(++seconds % 2 ? 1 : 2).c_str());
    state.SetItemsProcessed(state.iterations());
    board->removeFromParentAndCleanup(true);
}
BENCHMARK(BM_RerenderCountdown);

// The board's frame: the countdown computed from the server clock, its unchanged text not
// laid out again.
void BM_BoardFrame(benchmark::State& state) {
    ListStage listStage;
    ScoreRanking* board = openBoard(listStage);
    if (!board) {
        state.SkipWithError("the board cannot be read");
        return;
    }
    for (auto _ : state) board->update(1.0f / 60);
    state.SetItemsProcessed(state.iterations());
    board->removeFromParentAndCleanup(true);
}
BENCHMARK(BM_BoardFrame);

}  // namespace
