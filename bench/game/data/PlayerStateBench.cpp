// The client state's two hot paths. A frame of login data (the player record, a 300-building
// list and 50 animals) is inflated by the transport's codec, split and dispatched to the player
// state, which fills the village, the totals and the production; beside it the bare LZO1X
// decompression of the same frame. And the per-frame production update over 100 producers,
// beside a plain loop that does the same arithmetic over the same numbers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>

#include "engine/core/CCFileUtils.h"
#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/foundation/LzoCodec.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsgBlock.h"
#include "game/foundation/NetWriter.h"
#include "tests/game/data/InitialDataForwarder.h"
#include "tools/loopback/ServerFrame.h"

namespace {

namespace fs = std::filesystem;

// The messages are sized from these counts, and the rates are computed from kProducers, so a
// changed count carries through both.
constexpr int kBuildings = 300;
constexpr int kAnimals = 50;
constexpr int kProducers = 100;
// The one "now" of these benchmarks: the server clock is fixed to it, and harvest times are set
// relative to it, so elapsed times don't depend on when the program runs.
const tagDWORDTime kStart(2013, 5, 10, 12, 0, 0);

// A resource directory of the bench's own with the building table's levels, and a writable
// directory for the user defaults.
void prepareFiles() {
    // The lambda runs once per process, however many benchmarks call this function.
    static const bool prepared = [] {
        // The process id in the name keeps two runs at the same time out of each other's files.
        const fs::path root =
            fs::temp_directory_path() / ("player_state_bench_" + std::to_string(getpid()));
        fs::create_directories(root / "bundle/data/config/table");
        fs::create_directories(root / "writable");
        std::ofstream table(root / "bundle/data/config/table/BuildInfo.xml");
        table << "<BuildInfo>\n";
        // Writes 33 rows, kinds 1 to 11 with levels 1 to 3. Kind 11 at level 3 has id 1103,
        // max_reserve 300000 and output 0.75. The buildings made below need their kind and level
        // among these rows.
        for (int kind = 1; kind <= 11; ++kind)
            for (int level = 1; level <= 3; ++level)
                table << "<row id=\"" << kind * 100 + level << "\" type=\"" << kind
                      << "\" max_reserve=\"" << 100000 * level << "\" output=\"" << level * 0.25
                      << "\"/>\n";
        table << "</BuildInfo>\n";
        // Closing flushes the rows to disk, which must happen before load() reads the table
        // further down.
        table.close();
        // The directories are set before load(), which is to find the table just written under the
        // bundle directory.
        setenv(CCPlatformDirectories::kBundleVariable, (root / "bundle").c_str(), 1);
        setenv(CCPlatformDirectories::kWritableVariable, (root / "writable").c_str(), 1);
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        BuildingData::instance()->load();
        // A clock that stands still gives every iteration the same elapsed time and so the same
        // arithmetic.
        ServerClock::instance()->setLocalClock([] { return kStart; });
        return true;
    }();
    (void)prepared;
}

// Lays three messages end to end in one buffer: the player, then the buildings, then the animals.
// Both lists have their record count at offset 8 and their records from offset 12. The number 7
// ties them together: it is written at offset 8 of the player message and again in each building
// and animal.
Bytes loginFrameMessages() {
    Bytes plain;
    auto append = [&plain](const NetWriter& w) {
        plain.insert(plain.end(), w.bytes().begin(), w.bytes().end());
    };
    NetWriter player("NET_SIS_get_player_data", PlayerState::kPlayerDataBytes);
    player.u32At(8, 7);
    append(player);
    NetWriter buildings("NET_SIS_get_player_building_data",
                        12 + s_building_info::kBytes * kBuildings);
    buildings.u32At(8, kBuildings);
    // The remainders keep each building within the generated table: i = 12 gives id 13, kind 2,
    // level 1 and 1012 of each resource.
    for (int i = 0; i < kBuildings; ++i) {
        s_building_info b =
            s_building_info::make(i + 1, 7, static_cast<int16_t>(i % 11 + 1), i * 20, 0);
        b.level = static_cast<int16_t>(i % 3 + 1);
        // Equal to the fixed clock, so no time has passed since the harvest when the frame is
        // handled.
        b.harvestTime = kStart;
        b.gold = b.wood = b.meat = 1000 + i;
        // Record i starts at 12 + kBytes * i. The writer was sized by the same formula, so the
        // last record ends exactly at the end of the message.
        b.write(buildings, 12 + s_building_info::kBytes * i);
    }
    append(buildings);
    NetWriter animals("NET_SIS_send_animal_info", 12 + tagAnimal::kBytes * kAnimals);
    animals.u32At(8, kAnimals);
    for (int i = 0; i < kAnimals; ++i) {
        tagAnimal a;
        a.owner = 7;
        a.id = static_cast<int16_t>(i + 1);
        a.kind = 1;
        a.capacity = 200;
        a.write(animals, 12 + tagAnimal::kBytes * i);
    }
    append(animals);
    return plain;
}

// The plain bytes are kept beside the compressed ones because their size sets the output buffers
// and the reported byte rate.
struct LoginFrame {
    Bytes compressed;
    Bytes plain;
};

// Built and compressed once, so both login benchmarks work on the same bytes and none of that work
// is timed.
const LoginFrame& loginFrame() {
    static const LoginFrame frame = [] {
        LoginFrame f;
        f.plain = loginFrameMessages();
        f.compressed = ServerFrame::compress(f.plain);
        return f;
    }();
    return frame;
}

// Bytes are counted at the plain size, not the compressed one, for both login benchmarks, so their
// rates can be compared directly.
void reportFrames(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(loginFrame().plain.size()));
}

void BM_LoginFrameBareLzoDecompress(benchmark::State& state) {
    const LoginFrame& frame = loginFrame();
    Bytes out(frame.plain.size());
    for (auto _ : state) {
        // LZO takes the buffer's capacity in this variable and overwrites it with the length
        // produced, so it has to be set again for each call.
        lzo_uint produced = out.size();
        lzo1x_decompress_safe(frame.compressed.data(), frame.compressed.size(), out.data(),
                              &produced, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    reportFrames(state);
}
BENCHMARK(BM_LoginFrameBareLzoDecompress);

void BM_LoginFrameInflateAndHandle(benchmark::State& state) {
    // The building table and the fixed clock have to be in place before the first frame is
    // handled.
    prepareFiles();
    const LoginFrame& frame = loginFrame();
    InitialDataForwarder flow;
    LzoCodec codec;
    Bytes out(frame.plain.size());
    for (auto _ : state) {
        // A fresh request each time: the capacity goes in, and the outputLength left by the codec
        // bounds the walk over the messages.
        CodecRequest request;
        request.input = frame.compressed.data();
        request.inputLength = static_cast<uint32_t>(frame.compressed.size());
        request.output = out.data();
        request.outputCapacity = static_cast<uint32_t>(out.size());
        codec.run(request);
        NetMsgBlock messages(out.data(), request.outputLength);
        messages.walk([](const uint8_t* message, uint32_t size) {
            // The dispatch is the left operand, so it runs for each message walked. The || true
            // then hides its result, and the callback returns true whatever the dispatch gave.
            return NetDispatcher::instance()->dispatch(message, size, 0) || true;
        });
        // Runs inside the timed loop, so its cost is part of the figure; it resets the player
        // state before the next frame is handled.
        PlayerState::instance()->reset();
    }
    reportFrames(state);
}
BENCHMARK(BM_LoginFrameInflateAndHandle);

// The village of the production benches: 100 producers harvested at the start, an hour ago.
void loadProducers() {
    prepareFiles();
    NetWriter list("NET_SIS_get_player_building_data", 12 + s_building_info::kBytes * kProducers);
    list.u32At(8, kProducers);
    // Even rows are logging camps and odd rows gold mines, fifty of each, with levels 1 to 3 in
    // turn.
    for (int i = 0; i < kProducers; ++i) {
        s_building_info b = s_building_info::make(
            i + 1, 7, i % 2 ? PlayerState::kGoldMine : PlayerState::kLoggingCamp, i, 0);
        b.level = static_cast<int16_t>(i % 3 + 1);
        // One hour before the fixed clock, so 3600 seconds have passed: a level 1 producer has
        // made 3600 * 0.25 = 900, far below its reserve of 100000.
        b.harvestTime = tagDWORDTime(2013, 5, 10, 11, 0, 0);
        b.write(list, 12 + s_building_info::kBytes * i);
    }
    NetMsgHeader header;
    header.size = list.size();
    // The list is handed over directly, without the dispatcher. The message is built on the
    // writer's bytes, so the writer has to be alive during the call.
    PlayerState::instance()->applyBuildingList(NetMsg(list.bytes().data(), header));
}

void BM_ProductionPlainLoop(benchmark::State& state) {
    loadProducers();
    struct Producer {
        tagDWORDTime harvest;
        float output;
        uint32_t held;
        float amount;
        int32_t cap;
    };
    std::vector<Producer> producers;
    // The table look-ups are done here, before timing, so the loop below measures only the
    // arithmetic. findLevel must have a row for each kind and level, since its result is used at
    // once.
    for (const auto& entry : PlayerState::instance()->buildings()) {
        const s_building_info& b = entry.second;
        const BuildingLevelInfo* row = BuildingData::instance()->findLevel(b.kind, b.level);
        producers.push_back({b.harvestTime, row->output, b.gold, 0.0f, row->max_reserve});
    }
    for (auto _ : state) {
        const tagDWORDTime now = kStart;
        for (Producer& p : producers) {
            const uint32_t elapsed = tagDWORDTime::secondsAfter(now, p.harvest);
            // The product and the comparison with the cap are done in double and rounded to float
            // only at the end. Level 2 gives 3600 * 0.5 = 1800 plus what is held, under a cap of
            // 200000.
            p.amount = static_cast<float>(std::min(static_cast<double>(elapsed) * p.output + p.held,
                                                   static_cast<double>(p.cap)));
        }
        benchmark::DoNotOptimize(producers.data());
    }
    state.SetItemsProcessed(state.iterations() * kProducers);
}
BENCHMARK(BM_ProductionPlainLoop);

void BM_ProductionUpdate(benchmark::State& state) {
    loadProducers();
    ResourceMgr* resources = ResourceMgr::instance();
    // The step is one frame at 60 frames per second. The server clock does not move between the
    // calls.
    for (auto _ : state) resources->update(1.0f / 60);
    benchmark::DoNotOptimize(resources->production().size());
    // Counts the same 100 producers per iteration as the plain loop, so the two rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kProducers);
}
BENCHMARK(BM_ProductionUpdate);

}  // namespace
