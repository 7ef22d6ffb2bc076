/*
 * Times how a 512 x 512 texture gets from disk into GL, as a PNG and as a PVR file that is plain,
 * ccz packed or gzip packed, then takes two parts of the path alone: inflating a packed file and
 * finding a texture already cached. The benchmarks share one set of files, made from a generated
 * picture when first asked for, which happens before a timed loop so that writing them is not
 * counted. Those that upload keep a GLSession for their whole run; the inflating ones need no GL.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/render/CCImage.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/ZipUtils.h"
#include "engine/render/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/TempDir.h"
#include "tools/pack/TextureContainerFile.h"

namespace {

constexpr int kSide = 512;

// A 512 x 512 RGBA picture with smooth gradients and some noise, as a sprite sheet compresses.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
    uint32_t noise = 12345;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // A linear congruential step with a fixed seed: each run gets the same picture, so
            // compressed sizes and timings stay comparable. Unsigned overflow wraps by definition.
            noise = noise * 1103515245u + 12345u;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x / 2);
            p[1] = static_cast<uint8_t>(y / 2);
            // Bits 16 to 18 of the noise add 0 to 7 to the gradient. The sum can pass 255 and
            // wraps in the cast: at x = y = 511 the gradient is 255, and noise of 7 gives 262,
            // stored as 6.
            p[2] = static_cast<uint8_t>((x + y) / 4 + ((noise >> 16) & 7));
            p[3] = 255;
        }
    return pixels;
}

// The same picture as the files the loaders read, written once per process.
struct Files {
    TempDir dir;
    std::string plainPvr;
    Files() {
        const std::vector<uint8_t> pixels = picture();
        RgbaImage(kSide, kSide, pixels).writePng(dir.file("sheet.png"));
        // Kept in memory as well as written out: its size is the unpacked byte count for the
        // throughput figures, and the zlib baseline packs it again. The three PVR files carry
        // these same bytes, so they differ only in packing.
        plainPvr =
            pvrFile({kPvrRGBA8888, kSide, kSide, 1}, std::string(pixels.begin(), pixels.end()));
        dir.write("sheet.pvr", plainPvr);
        dir.write("sheet.pvr.ccz", cczFile(plainPvr));
        dir.write("sheet.pvr.gz", gzipFile(plainPvr));
    }
    std::string path(const char* name) const { return dir.file(name); }
};

const Files& files() {
    // Built on the first call and kept until the process exits, so the references and paths handed
    // out stay valid across benchmarks.
    static const Files instance;
    return instance;
}

// A GL context with the state cache and shader cache fresh, torn down at the end.
class GLSession {
public:
    // The context member is already constructed here. Cached GL state may still describe the
    // context of an earlier benchmark, whose bindings mean nothing in this one.
    GLSession() { ccGLInvalidateStateCache(); }
    // The body runs before m_context is destroyed, so textures and shader programs are deleted
    // while their context still exists.
    ~GLSession() {
        CCTextureCache::purgeSharedTextureCache();
        CCShaderCache::purgeSharedShaderCache();
        ccGLInvalidateStateCache();
    }
    // Marks the benchmark as skipped when there is no context; the caller must then return before
    // making any GL call.
    bool ok(benchmark::State& state) const {
        if (!m_context.ok()) state.SkipWithError(m_context.error().c_str());
        return m_context.ok();
    }

private:
    GLTestContext m_context;
};

// The PNG read, decoded and uploaded as the cache does on a miss.
void BM_LoadPng(benchmark::State& state) {
    GLSession gl;
    if (!gl.ok(state)) return;
    const std::string path = files().path("sheet.png");
    for (auto _ : state) {
        unsigned long size = 0;
        std::unique_ptr<unsigned char[]> data(
            CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
        auto* image = new CCImage();
        image->initWithImageData(data.get(), static_cast<long>(size), CCImage::kFmtPng);
        auto* texture = new CCTexture2D();
        if (!texture->initWithImage(image, false))
            state.SkipWithError("PNG load failed");
        else
            texture->release();
        image->release();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadPng)->Unit(benchmark::kMillisecond);

// A PVR file, plain or packed, loaded and uploaded.
void loadPvr(benchmark::State& state, const char* name) {
    GLSession gl;
    if (!gl.ok(state)) return;
    const std::string path = files().path(name);
    for (auto _ : state) {
        auto* texture = new CCTexture2D();
        if (!texture->initWithPVRFile(path.c_str())) state.SkipWithError("PVR load failed");
        texture->release();
    }
    state.SetItemsProcessed(state.iterations());
    // Counts unpacked bytes for all three variants, not file sizes, so their rates compare
    // directly: 512 x 512 x 4 = 1,048,576 bytes of pixels per load, plus the PVR header.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(files().plainPvr.size()));
}

void BM_LoadPvr(benchmark::State& state) {
    loadPvr(state, "sheet.pvr");
}
BENCHMARK(BM_LoadPvr)->Unit(benchmark::kMillisecond);

void BM_LoadPvrCcz(benchmark::State& state) {
    loadPvr(state, "sheet.pvr.ccz");
}
BENCHMARK(BM_LoadPvrCcz)->Unit(benchmark::kMillisecond);

void BM_LoadPvrGz(benchmark::State& state) {
    loadPvr(state, "sheet.pvr.gz");
}
BENCHMARK(BM_LoadPvrGz)->Unit(benchmark::kMillisecond);

// The inflaters alone, in inflated bytes per second, beside zlib's bare single call on the
// same stream already in memory: the baseline of both.
void BM_ZlibUncompressBaseline(benchmark::State& state) {
    const std::string ccz = cczFile(files().plainPvr);
    // Drops the 16-byte ccz header, leaving the bare zlib stream that uncompress expects.
    const std::string stream = ccz.substr(16);
    std::vector<Bytef> out(files().plainPvr.size());
    for (auto _ : state) {
        // Set anew each time, because uncompress reads it as the room in the buffer and overwrites
        // it with the length produced.
        uLongf length = out.size();
        uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(stream.data()),
                   stream.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_ZlibUncompressBaseline)->Unit(benchmark::kMillisecond);

// Runs one inflater on a file by path, so unlike the baseline the time includes reading the file
// and allocating the output. A negative result counts as failure.
void inflate(benchmark::State& state, long (*inflater)(const char*, unsigned char**),
             const char* name) {
    const std::string path = files().path(name);
    for (auto _ : state) {
        unsigned char* out = nullptr;
        if (inflater(path.c_str(), &out) < 0) state.SkipWithError("inflate failed");
        // The caller owns the output buffer. It starts as null in each iteration, and freeing null
        // does nothing.
        std::free(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(files().plainPvr.size()));
}

void BM_InflateCCZFile(benchmark::State& state) {
    inflate(state, ZipUtils::ccInflateCCZFile, "sheet.pvr.ccz");
}
BENCHMARK(BM_InflateCCZFile)->Unit(benchmark::kMillisecond);

void BM_InflateGZipFile(benchmark::State& state) {
    inflate(state, ZipUtils::ccInflateGZipFile, "sheet.pvr.gz");
}
BENCHMARK(BM_InflateGZipFile)->Unit(benchmark::kMillisecond);

// A sprite asking the cache for a texture it already holds.
void BM_CacheHit(benchmark::State& state) {
    GLSession gl;
    if (!gl.ok(state)) return;
    CCPoolManager::sharedPoolManager()->push();
    const std::string path = files().path("sheet.png");
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    // Takes the miss outside the timed loop, so that the loop measures lookups only.
    if (!cache->addImage(path.c_str())) state.SkipWithError("PNG load failed");
    for (auto _ : state) benchmark::DoNotOptimize(cache->addImage(path.c_str()));
    state.SetItemsProcessed(state.iterations());
    // Drops the pool pushed above before the GLSession goes, so that autoreleased objects are let
    // go while the context stands.
    CCPoolManager::purgePoolManager();
}
BENCHMARK(BM_CacheHit);

}  // namespace
