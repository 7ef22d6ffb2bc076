// The battle record written at the end of an attack: a 200-building village and a full fight's
// 6,000 tick checksums. Bytes per second of the archive made in memory (BM_SaveBattleRecord),
// of the whole write (BM_WriteBattleRecord: archive, temporary file forced to the disk,
// renamed over the record) and, as the baseline, of a bare std::ofstream write of the same
// bytes (BM_BareStreamWrite). In real time: the disk's waits are part of a write.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "game/battle/writeBattleRecord.h"
#include "game/data/BattleRecord.h"

namespace {

constexpr int kBuildings = 200;
constexpr int kTicks = 6000;
constexpr int kGrid = 44;

BattleRecord bigRecord() {
    BattleRecord record;
    record.opponent.name = "the red keep";
    for (int i = 0; i < kBuildings; ++i) {
        s_building_info building = s_building_info::make(
            static_cast<uint32_t>(i + 1), 7001, static_cast<int16_t>(1 + i % 22),
            static_cast<uint32_t>(i * 7 % (kGrid * kGrid)), 0);
        building.level = static_cast<int16_t>(1 + i % 9);
        building.gold = static_cast<uint32_t>(i * 1000);
        building.upgradeStart = tagDWORDTime(2013, 5, 10, 12, 0, i % 60);
        record.opponent.buildings.push_back(building);
    }
    for (int16_t type : {11, 12, 14}) record.opponent.heroes.push_back(tagHero::make(type));
    record.heroDispatches.push_back({0, {125, 480}, tagHero::make(11)});
    for (int i = 0; i < 40; ++i) record.soldierDispatches.push_back({i * 30, {i * 50, 20}, 10100});
    record.endTick = kTicks;
    // CRC-like values: most of them take ten digits and a sign.
    uint32_t checksum = 0x9E3779B9u;
    for (int t = 0; t < kTicks; ++t) {
        checksum = checksum * 1664525u + 1013904223u;
        record.tickChecksums.push_back(static_cast<int32_t>(checksum));
    }
    return record;
}

std::string archiveOf(const BattleRecord& record) {
    std::ostringstream text;
    saveBattleRecord(text, record);
    return text.str();
}

// A directory of its own under the system's temporary directory, removed at the end.
class BenchDir {
public:
    BenchDir() {
        char name[] = "/tmp/battle_record_bench.XXXXXX";
        if (mkdtemp(name)) m_path = name;
    }
    ~BenchDir() {
        std::remove(file().c_str());
        ::rmdir(m_path.c_str());
    }
    std::string file() const { return m_path + "/last_battle_record.bin"; }

private:
    std::string m_path;
};

void BM_SaveBattleRecord(benchmark::State& state) {
    const BattleRecord record = bigRecord();
    const size_t bytes = archiveOf(record).size();
    for (auto _ : state) benchmark::DoNotOptimize(archiveOf(record));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveBattleRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteBattleRecord(benchmark::State& state) {
    const BattleRecord record = bigRecord();
    const size_t bytes = archiveOf(record).size();
    BenchDir dir;
    for (auto _ : state)
        if (!writeBattleRecord(dir.file(), record)) state.SkipWithError("record not written");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteBattleRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareStreamWrite(benchmark::State& state) {
    const std::string bytes = archiveOf(bigRecord());
    BenchDir dir;
    for (auto _ : state) {
        std::ofstream out(dir.file(), std::ios::out | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BareStreamWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
