#pragma once
// Generated table files for the table benchmarks: each file's rows made by a function of the
// row number, written under a directory of the program's own, which is made the writable
// directory and read through the default file system while the tree lives.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/Config.h"
#include "game/foundation/IFS.h"
#include "game/foundation/f_writeable_fs.h"

// A file of rows: the attributes of row i are row(i).
struct GeneratedFile {
    const char* path;
    int rows;
    std::function<std::string(int)> row;
};

class GeneratedTableTree {
public:
    GeneratedTableTree(const std::string& name, const std::vector<GeneratedFile>& files) {
        m_root = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        setenv(CCPlatformDirectories::kWritableVariable, m_root.c_str(), 1);
        for (const GeneratedFile& file : files) {
            const std::filesystem::path path = m_root / file.path;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary);
            out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rows>\n";
            for (int i = 0; i < file.rows; ++i) out << "  <row " << file.row(i) << "/>\n";
            out << "</rows>\n";
        }
        setDefaultFileSystem(&m_files);
    }
    ~GeneratedTableTree() {
        setDefaultFileSystem(nullptr);
        std::filesystem::remove_all(m_root);
    }
    GeneratedTableTree(const GeneratedTableTree&) = delete;
    // The bytes of a generated file.
    std::string text(const char* path) const {
        std::ifstream in(m_root / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    GeneratedTableTree& operator=(const GeneratedTableTree&) = delete;

private:
    std::filesystem::path m_root;
    f_writeable_fs m_files;
};

// The bare store reading one generated file of the given rows, row keys "id": the baseline the
// tables' figures compare with.
inline void runBareStoreLoad(benchmark::State& state, const char* path, int rows) {
    std::vector<std::string> keys;
    for (auto _ : state) {
        Config store;
        keys.clear();
        if (!store.loadXml(path, "id", &keys)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
