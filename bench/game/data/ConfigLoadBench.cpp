// Table loading at start-up: a configuration file of 10,000 rows read from the writable
// directory into a Config (rows per second), and look-ups of row attributes by name and row key
// as the tables make them after a load (look-ups per second).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/Config.h"
#include "game/foundation/f_writeable_fs.h"

namespace {

constexpr int kRows = 10000;
constexpr char kFileName[] = "bench_rows.xml";
const char* const kAttributes[] = {"type", "level", "hp_max", "attack_damage", "name", "icon"};

// The directory that holds the generated file while the program runs.
class BenchFile {
public:
    BenchFile() {
        m_directory = std::filesystem::temp_directory_path() /
                      ("config-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_directory);
        setenv(CCPlatformDirectories::kWritableVariable, m_directory.c_str(), 1);
        std::ofstream out(m_directory / kFileName, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rows>\r\n";
        for (int i = 0; i < kRows; ++i) {
            out << "  <row id=\"" << 100000 + i << "\" type=\"" << i % 7 << "\" level=\""
                << i % 30 << "\" hp_max=\"" << 100 + i << "\" attack_damage=\"" << 10 + i % 90
                << "\" name=\"unit_name_" << i << "\" icon=\"sprit/unit/u" << i % 50
                << ".png\"/>\r\n";
        }
        out << "</rows>\r\n";
    }
    ~BenchFile() { std::filesystem::remove_all(m_directory); }

private:
    std::filesystem::path m_directory;
};

const BenchFile& benchFile() {
    static BenchFile file;
    return file;
}

void BM_ConfigLoadRows(benchmark::State& state) {
    benchFile();
    f_writeable_fs files;
    std::vector<std::string> keys;
    for (auto _ : state) {
        Config store;
        keys.clear();
        if (!store.loadXml(kFileName, "id", &keys, &files)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ConfigLoadRows)->Unit(benchmark::kMillisecond);

void BM_ConfigLookup(benchmark::State& state) {
    benchFile();
    f_writeable_fs files;
    Config store;
    std::vector<std::string> keys;
    if (!store.loadXml(kFileName, "id", &keys, &files)) state.SkipWithError("load failed");
    int64_t lookups = 0;
    for (auto _ : state) {
        for (const std::string& key : keys) {
            for (const char* attribute : kAttributes)
                benchmark::DoNotOptimize(store.getInt(attribute, key.c_str(), 0));
        }
        lookups += static_cast<int64_t>(keys.size()) * std::size(kAttributes);
    }
    state.SetItemsProcessed(lookups);
}
BENCHMARK(BM_ConfigLookup)->Unit(benchmark::kMillisecond);

}  // namespace
