// Table loading at start-up: a configuration file of 10,000 rows read from the writable
// directory into a Config (rows per second) beside the two floors of that load, a bare TinyXML
// parse of the same text and the file's read and parse as every XML document is loaded; and
// look-ups of row attributes by name and row key as the tables make them after a load
// (look-ups per second) beside a bare hashName of the same composed keys.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/Config.h"
#include "game/foundation/f_writeable_fs.h"
#include "game/foundation/f_xml_load.h"
#include "game/foundation/hashName.h"

namespace {

constexpr int kRows = 10000;
constexpr char kFileName[] = "bench_rows.xml";
const char* const kAttributes[] = {"type", "level", "hp_max", "attack_damage", "name", "icon"};

// The directory that holds the generated file while the program runs.
class BenchFile {
public:
    BenchFile() {
        m_directory =
            std::filesystem::temp_directory_path() / ("config-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_directory);
        setenv(CCPlatformDirectories::kWritableVariable, m_directory.c_str(), 1);
        std::ofstream out(m_directory / kFileName, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rows>\r\n";
        for (int i = 0; i < kRows; ++i) {
            out << "  <row id=\"" << 100000 + i << "\" type=\"" << i % 7 << "\" level=\"" << i % 30
                << "\" hp_max=\"" << 100 + i << "\" attack_damage=\"" << 10 + i % 90
                << "\" name=\"unit_name_" << i << "\" icon=\"sprit/unit/u" << i % 50
                << ".png\"/>\r\n";
        }
        out << "</rows>\r\n";
    }
    ~BenchFile() { std::filesystem::remove_all(m_directory); }

    // The file's bytes.
    std::string text() const {
        std::ifstream in(m_directory / kFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_directory;
};

const BenchFile& benchFile() {
    static BenchFile file;
    return file;
}

// The bare parser over the file's text, already in memory.
void BM_TinyXmlParse(benchmark::State& state) {
    const std::string text = benchFile().text();
    for (auto _ : state) {
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (document.Error()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document.FirstChild());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TinyXmlParse)->Unit(benchmark::kMillisecond);

// The file read, its line ends made LF, its nesting checked and parsed, as the store's load
// begins: the part of a load the store cannot change.
void BM_XmlLoad(benchmark::State& state) {
    benchFile();
    f_writeable_fs files;
    for (auto _ : state) {
        TiXmlDocument document;
        if (!f_xml_load(document, files, kFileName, TIXML_ENCODING_UTF8))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(document.FirstChild());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_XmlLoad)->Unit(benchmark::kMillisecond);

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

// hashName of the key texts the look-ups above compose, in the same order.
void BM_HashNameOfKey(benchmark::State& state) {
    benchFile();
    f_writeable_fs files;
    Config store;
    std::vector<std::string> keys;
    if (!store.loadXml(kFileName, "id", &keys, &files)) state.SkipWithError("load failed");
    std::vector<std::string> texts;
    for (const std::string& key : keys) {
        for (const char* attribute : kAttributes)
            texts.push_back(std::string(attribute) + ' ' + key);
    }
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(hashName(text.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_HashNameOfKey)->Unit(benchmark::kMillisecond);

}  // namespace
