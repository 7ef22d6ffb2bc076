#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/game/battle/BattleBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCAutoreleasePool.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/RecordSlot.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/BattleRecordSummary.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/CoverButton.h"
#include "game/ui/readWithLoaders.h"

// The record list of the sample pack on a 1024 x 768 offscreen surface with 10 saved attacks
// and 50 defences: rows per second of both pages built (each row read, filled with its heroes
// and soldier groups, and placed), against the bare read of the same number of row layouts as
// the baseline in the same process.
namespace {

constexpr int kAttacks = 10;
constexpr int kDefences = 50;

// A summary with two heroes and three soldier groups.
BattleRecordSummary summary(int i) {
    BattleRecordSummary s;
    s.name = "Odo";
    s.time = tagDWORDTime(2013, 5, 1 + i % 28, 8, i % 60, 0);
    s.heroCount = 2;
    s.heroes[0].type = 11;
    s.heroes[1].type = 12;
    s.soldierCount = 6;
    for (int k = 0; k < 6; ++k) s.soldiers[static_cast<size_t>(k)] = {k % 3, 0, 0, 0, 1 + k % 2};
    return s;
}

void answer(const char* name, int count) {
    NetWriter message(name, static_cast<uint32_t>(12 + BattleRecordSummary::kBytes * count));
    message.i32At(8, count);
    for (int i = 0; i < count; ++i)
        summary(i).write(message, 12 + static_cast<size_t>(i) * BattleRecordSummary::kBytes);
    NetDispatcher::instance()->dispatch(message.bytes().data(), message.size(), 0);
}

class ListStage {
public:
    ListStage() : m_stage(1.0f / 60.0f) {
        if (!m_stage.surfaceReady()) return;
        answer("NET_SIS_combat_process", kDefences);
        answer("NET_SIS_get_attack_process", kAttacks);
        CCScene* scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
        list = BattleRecordLayer::read();
        if (!list) return;
        scene->addChild(list);
        m_stage.frames->step(1);
    }
    bool ok(benchmark::State& state) const {
        if (!m_stage.ok(state)) return false;
        if (!list) {
            state.SkipWithError("the record list could not be read");
            return false;
        }
        return true;
    }

    BattleRecordLayer* list = nullptr;  // the scene's

private:
    BattleRecordDownload m_records;
    BattleBenchStage m_stage;
};

void BM_BuildBothPages(benchmark::State& state) {
    ListStage stage;
    if (!stage.ok(state)) return;
    CCPoolManager* pools = CCPoolManager::sharedPoolManager();
    for (auto _ : state) {
        GameEventBus::instance()->post(BattleRecordsChangedEvent(0));
        GameEventBus::instance()->post(BattleRecordsChangedEvent(1));
        pools->pop();
    }
    state.SetItemsProcessed(state.iterations() * (kAttacks + kDefences));
    state.counters["rows"] =
        static_cast<double>(stage.list->defenceRows().size() + stage.list->attackRows().size());
}
BENCHMARK(BM_BuildBothPages);

// The baseline: the row layouts alone, read and dropped.
void BM_ReadRowLayouts(benchmark::State& state) {
    ListStage stage;
    if (!stage.ok(state)) return;
    CCPoolManager* pools = CCPoolManager::sharedPoolManager();
    for (auto _ : state) {
        for (int i = 0; i < kAttacks + kDefences; ++i)
            benchmark::DoNotOptimize(readWithLoaders({{"RecordSlot", RecordSlotLoader::loader()},
                                                      {"CoverButton", CoverButtonLoader::loader()}},
                                                     BattleRecordLayer::kRowLayout, nullptr, 0));
        pools->pop();
    }
    state.SetItemsProcessed(state.iterations() * (kAttacks + kDefences));
}
BENCHMARK(BM_ReadRowLayouts);

}  // namespace
