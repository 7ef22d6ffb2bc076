// The unit table: its load at start-up, the nine files with 2,000 unit rows (rows per second,
// every file's rows counted), beside the bare store reading the unit file alone
// (BM_BareUnitFileLoad); and look-ups of cached hero records (BM_CachedHeroUnitId), beside
// look-ups of file records by id (BM_UnitInfoById), the baseline the hero figure compares with.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/game/data/GeneratedTableTree.h"
#include "game/data/CombatUnitData.h"

namespace {

// The unit file's ids run from 10000 to 11999, and each unit_type_id in the other files has to
// fall in that range to name one of its rows.
constexpr int kUnitRows = 2000;
// Hero rows take the unit ids 10700 to 10799; a count above 100 would run into the animals' ids,
// which start at 10800.
constexpr int kHeroTypes = 100;
// Distinct hero states a village and a battle show: 64 of them, asked over and over.
constexpr int kCachedHeroes = 64;

// The space after the closing quote lets calls be joined with +: attribute("id", 7) gives id="7"
// and a space.
std::string attribute(const char* name, int value) {
    return std::string(name) + "=\"" + std::to_string(value) + "\" ";
}

// The list is built once, on the first call. Its row functions run later, when the tree writes the
// files, with i from 0 to rows - 1.
const std::vector<GeneratedFile>& generatedFiles() {
    static const std::vector<GeneratedFile> files = {
        {"config/CombatUnitDataClient.xml", kUnitRows,
         [](int i) {
             // The remainders vary the values from row to row within fixed ranges: attack_range
             // goes from 30 to 329. The two targets differ in every row; row 6 has target1 6 and
             // target2 0.
             return attribute("id", 10000 + i) + attribute("type", i % 7) +
                    attribute("type_ex", i % 3) + attribute("size", 50) +
                    attribute("attack_damage", 20 + i % 80) + attribute("attack_interval", 990) +
                    attribute("attack_duration", 300) + attribute("attack_hit_delay", 120) +
                    attribute("attack_range", 30 + i % 300) + attribute("hp_max", 100 + i) +
                    attribute("mp_max", 20) + attribute("mp_regain", 5) +
                    attribute("move_speed", 100) + attribute("target1", i % 7) +
                    attribute("target2", (i + 1) % 7) + attribute("skill_type", i % 20) +
                    attribute("building_width", i % 4) + attribute("building_height", i % 4) +
                    "view=\"unit_" + std::to_string(i) + "\" base_view=\"base\" " +
                    "attack_hit_effect=\"hit\" hp_bar_offset=\"92.5\"";
         }},
        {"config/BuildingUnit.xml", 500,
         [](int i) {
             // Twenty levels to a type, so each pair of type and level occurs once: row 45 is type
             // 2, level 5, unit 10045.
             return attribute("id", i) + attribute("type", i / 20) + attribute("level", i % 20) +
                    attribute("ins_id", 0) + attribute("unit_type_id", 10000 + i);
         }},
        {"config/SoldierUnit.xml", 200,
         [](int i) {
             // Split by twenty like the buildings, on units 10500 to 10699, just after the
             // buildings' 10000 to 10499.
             return attribute("id", i) + attribute("type", i / 20) + attribute("level", i % 20) +
                    attribute("unit_type_id", 10500 + i);
         }},
        {"config/HeroUnit.xml", kHeroTypes,
         [](int i) {
             // One row for each type, all with level 1 and elite 0. Types 0 to 99 cover every type
             // that heroStates() asks for.
             return attribute("id", i) + attribute("type", i) + attribute("level", 1) +
                    attribute("elite", 0) + attribute("unit_type_id", 10700 + i) +
                    attribute("hp_inc", 5) + attribute("damage_inc", 5);
         }},
        {"config/AnimalUnit.xml", 20,
         [](int i) {
             // Each animal names two units from separate ranges of twenty: row 3 has unit 10803
             // and body 10823.
             return attribute("id", i) + attribute("type", i) +
                    attribute("unit_type_id", 10800 + i) +
                    attribute("body_unit_type_id", 10820 + i);
         }},
        {"config/GroundItemUnit.xml", 20,
         [](int i) {
             return attribute("id", i) + attribute("type", i) +
                    attribute("unit_type_id", 10900 + i);
         }},
        {"config/CombatSkillInfo.xml", 200,
         [](int i) {
             // Ten levels to a type: row 37 is type 3, level 7.
             return attribute("id", i) + attribute("type", i / 10) + attribute("level", i % 10) +
                    attribute("range_limit", 200) + attribute("cast_time", 600) +
                    attribute("hit_delay", 150) + attribute("param1", 15000) +
                    attribute("param2", 20) + "effect=\"skill\" delay_time=\"0.25\"";
         }},
        {"config/CombatBulletInfo.xml", 50,
         [](int i) {
             // The radius cycles through 0, 50 and 100.
             return attribute("id", i) + attribute("type", i) + attribute("speed", 300 + i) +
                    attribute("blast_radius", i % 3 * 50) + "view=\"arrow\" scale=\"1.5\"";
         }},
        {"config/CombatGlobalBuff.xml", 50,
         [](int i) {
             return attribute("id", i) + attribute("target_indicate", 100 + i) +
                    attribute("mod_type", i % 2) + attribute("mod_value", 12000);
         }},
    };
    return files;
}

// Comes to 3,140: 2,000 units and 1,140 rows in the other eight files. Summing the list keeps the
// rate right when a file's row count changes.
int totalRows() {
    int rows = 0;
    for (const GeneratedFile& file : generatedFiles()) rows += file.rows;
    return rows;
}

// The files are written on the first call and stay until the program ends, so all the benchmarks
// here share one tree.
const GeneratedTableTree& generatedTree() {
    static GeneratedTableTree tree("unit-table-bench", generatedFiles());
    return tree;
}

void BM_BareUnitFileLoad(benchmark::State& state) {
    // Called for its effect alone: the files must exist and the default file system be set before
    // the store reads.
    generatedTree();
    runBareStoreLoad(state, "config/CombatUnitDataClient.xml", kUnitRows);
}
BENCHMARK(BM_BareUnitFileLoad)->Unit(benchmark::kMillisecond);

// The table's load (and the clear that empties it for the next), counting every file's rows.
void BM_CombatUnitDataLoad(benchmark::State& state) {
    generatedTree();
    CombatUnitData table;
    for (auto _ : state) {
        table.load();
        // The clock stands still during clear(), so the figure covers load() alone, while each
        // load still starts from a cleared table.
        state.PauseTiming();
        table.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * totalRows());
}
BENCHMARK(BM_CombatUnitDataLoad)->Unit(benchmark::kMillisecond);

// The hero states asked for: each hero type at one of ten levels, with yellow-point bonuses.
struct HeroState {
    int32_t type, level, damagePercent, hpPercent;
};

std::vector<HeroState> heroStates() {
    std::vector<HeroState> states;
    // The type i * 100 / 64 rises from 0 to 98 without repeating, so all 64 states differ. State
    // 13 is type 20, level 4, damage 9 and hp 2.
    for (int i = 0; i < kCachedHeroes; ++i)
        states.push_back({i * kHeroTypes / kCachedHeroes, 1 + i % 10, i % 5 * 3, i % 4 * 2});
    return states;
}

void BM_UnitInfoById(benchmark::State& state) {
    generatedTree();
    CombatUnitData table;
    table.load();
    std::vector<int32_t> ids;
    // The ids are spread over the whole file, 10000, 10031, 10062 and on to 11968, and each has a
    // row.
    for (int i = 0; i < kCachedHeroes; ++i) ids.push_back(10000 + i * kUnitRows / kCachedHeroes);
    for (auto _ : state)
        for (int32_t id : ids) benchmark::DoNotOptimize(table.unitInfo(id));
    state.SetItemsProcessed(state.iterations() * kCachedHeroes);
}
BENCHMARK(BM_UnitInfoById);

void BM_CachedHeroUnitId(benchmark::State& state) {
    generatedTree();
    CombatUnitData table;
    table.load();
    const std::vector<HeroState> states = heroStates();
    // Every state is asked for once before timing starts, so the timed loop only repeats earlier
    // requests. A negative result marks the benchmark as failed and keeps its loop from running.
    for (const HeroState& s : states)
        if (table.heroUnitId(s.type, 1, s.level, false, s.damagePercent, s.hpPercent) < 0)
            state.SkipWithError("no hero record");
    for (auto _ : state)
        for (const HeroState& s : states)
            benchmark::DoNotOptimize(
                table.heroUnitId(s.type, 1, s.level, false, s.damagePercent, s.hpPercent));
    state.SetItemsProcessed(state.iterations() * kCachedHeroes);
}
BENCHMARK(BM_CachedHeroUnitId);

}  // namespace
