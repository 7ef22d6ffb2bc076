// The launch's loading of the sample data pack (build/pack), as the application delegate does
// it: the language's stores and the client options, every table (built once) loaded, the frame
// lists with their atlases, the string tables and the sound table; milliseconds per load. The
// baseline, BM_ReadPackBytesRaw, reads the bytes of the files the load reads (the tables,
// string tables and lists, the frame lists and their atlases) without parsing anything, so the
// ratio of the two is what the parsing and building cost over the bare reading.
// BM_ApplyLanguage is the language switch's reload over the same pack, the frame it blocks
// (every table, the string tables, the aliases, the client options, the label texts and the
// tutorial read again for English, then for the first language, in turn): its ratio to
// BM_LoadPack is what a switch costs beside the launch's load.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/CCFileUtils.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/data/LanguageSetting.h"
#include "game/data/SoundManager.h"
#include "game/data/StringTable.h"
#include "game/data/TexturePackIndex.h"
#include "game/foundation/DataTableSet.h"
#include "game/foundation/IFS.h"
#include "game/foundation/f_std_fs.h"
#include "tests/support/GLTestContext.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPackRoot = fs::path(SAMPLE_PACK_DIR) / "data";

// The pack as the bundle, the tables built: what the launch has before it loads.
class Pack {
public:
    Pack() {
        setenv("VS_BUNDLE_DIR", SAMPLE_PACK_DIR, 1);
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        setDefaultFileSystem(f_std_fs::instance());
        buildDataTables();
    }
    ~Pack() {
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
    }
    bool ok(benchmark::State& state) const {
        if (!fs::exists(kPackRoot / "config/client.xml")) {
            state.SkipWithError("the pack is not built (cmake --build build --target datapack)");
            return false;
        }
        if (!m_gl.ok()) state.SkipWithError(m_gl.error().c_str());
        return m_gl.ok();
    }

private:
    GLTestContext m_gl;  // the atlases are uploaded as textures
};

// Every file under the folders that the load reads from.
std::vector<fs::path> loadedFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"config", "local", "texture_pack"})
        for (const auto& entry : fs::recursive_directory_iterator(kPackRoot / folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

void BM_LoadPack(benchmark::State& state) {
    Pack pack;
    if (!pack.ok(state)) return;
    for (auto _ : state) {
        LanguageSetting::load();
        DataTableSet::instance()->reloadAll();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        registerTexturePacks();
        StringTable::shared().clear();
        if (!StringTable::shared().load()) state.SkipWithError("no string tables");
        SoundManager sounds;
        sounds.load("config/audios.xml");
        benchmark::DoNotOptimize(sounds);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadPack)->Unit(benchmark::kMillisecond);

void BM_ApplyLanguage(benchmark::State& state) {
    Pack pack;
    if (!pack.ok(state)) return;
    LanguageSetting::load();
    DataTableSet::instance()->loadAll();
    StringTable::shared().clear();
    LanguageSetting* setting = LanguageSetting::instance();
    int32_t language = 1;
    for (auto _ : state) {
        state.PauseTiming();
        language = language == 1 ? 2 : 1;
        setting->set(language);  // no scene to switch to here: only the choice is kept
        state.ResumeTiming();
        setting->apply();
    }
    StringTable::shared().clear();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyLanguage)->Unit(benchmark::kMillisecond);

void BM_ReadPackBytesRaw(benchmark::State& state) {
    Pack pack;
    if (!pack.ok(state)) return;
    const std::vector<fs::path> files = loadedFiles();
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
            benchmark::DoNotOptimize(content.data());
            bytes += static_cast<int64_t>(content.size());
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadPackBytesRaw)->Unit(benchmark::kMillisecond);

}  // namespace
