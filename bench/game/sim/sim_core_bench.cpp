/*
 * Times a tick of a map of 200 units whose actions only ask whether they think, and the checksum
 * of such a map's state. fill_world builds the same world for both. The checksum is timed on a
 * world that stands still; a recording checksum gathers its input once beforehand, which gives the
 * byte count for the rate and the bytes for zlib to hash in comparison. The last pair runs both
 * sums on plain buffers of three sizes, without a world.
 */
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "game/sim/cc_action.h"
#include "game/sim/cc_checksum.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"

using namespace cc_engine;

namespace {

constexpr int32_t kUnitCount = 200;
constexpr int32_t kThinkerKind = 1;

// One kind of armed, walking unit, made in code.
class bench_provider : public cc_unit_info_provider {
public:
    bench_provider() {
        m_unit.type = 4;
        m_unit.id = kThinkerKind;
        m_unit.size = 50;
        m_unit.can_attack = true;
        m_unit.attack_damage = 20;
        m_unit.attack_range = 30;
        m_unit.hp_max = 100;
        m_unit.move_speed = 3000;
        m_unit.space = 50;
        for (int32_t& priority : m_unit.target_priority) priority = -1;
    }
    // Hands out a pointer into the provider itself, so the provider has to outlive whoever keeps
    // it; an id other than kThinkerKind gets null.
    const cc_unit_info* unit_info(int32_t id) const override { return id == kThinkerKind ? &m_unit : nullptr; }
    const cc_skill_info* skill_info(int32_t, int32_t) const override { return nullptr; }
    const cc_bullet_info* bullet_info(int32_t) const override { return nullptr; }
    const cc_global_buff_info* global_buff_info(int32_t) const override { return nullptr; }

private:
    cc_unit_info m_unit;
};

// Does nothing but ask its unit whether it thinks.
class think_action : public cc_action {
public:
    cc_action_ptr update(cc_unit& unit) override {
        benchmark::DoNotOptimize(unit.think_due());
        return self();
    }
};

// A world of 200 thinking units on both sides.
void fill_world(const bench_provider& provider, cc_map& map) {
    for (int32_t id = 0; id < kUnitCount; ++id) {
        auto unit = std::make_unique<cc_unit>(id, id % 2 == 0 ? kTeamAttacker : kTeamDefender,
                                              provider.unit_info(kThinkerKind));
        // Rows of 20, 100 world units apart and starting at 50: id 45 stands at (550, 250) and the
        // last, 199, at (1950, 950). Even and odd ids take opposite sides, 100 soldiers each.
        unit->set_position({(id % 20) * 100 + 50, (id / 20) * 100 + 50});
        unit->set_action(make_action<think_action>());
        map.add_unit(std::move(unit));
    }
}

// Each tick of the world is stepped and hashed.
void BM_ThinkingWorldTick(benchmark::State& state) {
    const bench_provider provider;
    cc_map map(&provider, true);
    fill_world(provider, map);
    // The same map steps on through all iterations, so each one times the next tick, not the first
    // tick of a fresh world.
    for (auto _ : state) {
        map.step();
        cc_checksum_impl sum;
        map.checksum(sum);
        benchmark::DoNotOptimize(sum.value());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThinkingWorldTick);

// Keeps every byte fed.
class recording_checksum : public cc_checksum {
public:
    uint32_t value() const override { return 0; }
    void process_bytes(const void* data, int32_t length) override {
        const auto* bytes = static_cast<const unsigned char*>(data);
        fed.insert(fed.end(), bytes, bytes + length);
    }
    std::vector<unsigned char> fed;
};

// The 200-unit world and the bytes its state checksum feeds.
struct recorded_world {
    recorded_world() : map(&provider, true) {
        fill_world(provider, map);
        recording_checksum recorded;
        map.checksum(recorded);
        fed = std::move(recorded.fed);
    }
    // Declared before map because members are built in this order and map's constructor takes its
    // address; destruction in reverse order lets it outlive the map.
    const bench_provider provider;
    cc_map map;
    std::vector<unsigned char> fed;
};

// The state checksum of the 200-unit world, in bytes fed per second; zlib's CRC-32 over the
// same bytes, already gathered, is the floor.
void BM_WorldChecksum(benchmark::State& state) {
    const recorded_world world;
    for (auto _ : state) {
        cc_checksum_impl sum;
        world.map.checksum(sum);
        benchmark::DoNotOptimize(sum.value());
    }
    // The world is not stepped between passes, so the size recorded once holds for each of them.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(world.fed.size()));
}
BENCHMARK(BM_WorldChecksum);

void BM_ZlibCrc32WorldBytes(benchmark::State& state) {
    const recorded_world world;
    for (auto _ : state) {
        const uLong crc = crc32(0L, world.fed.data(), static_cast<uInt>(world.fed.size()));
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(world.fed.size()));
}
BENCHMARK(BM_ZlibCrc32WorldBytes);

void BM_ChecksumBytes(benchmark::State& state) {
    std::vector<unsigned char> bytes(static_cast<size_t>(state.range(0)));
    // A fixed pattern, the same in both buffer benchmarks: i = 9 gives 279, kept as 23.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 31);
    for (auto _ : state) {
        cc_checksum_impl sum;
        sum.process_bytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        benchmark::DoNotOptimize(sum.value());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// The 4-byte run mostly shows the cost of starting and finishing a sum, the 65536-byte run the
// speed per byte.
BENCHMARK(BM_ChecksumBytes)->Arg(4)->Arg(64)->Arg(64 << 10);

// The floor: zlib's CRC-32, the same function, over the same bytes.
void BM_ZlibCrc32Bytes(benchmark::State& state) {
    std::vector<unsigned char> bytes(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 31);
    for (auto _ : state) {
        const uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZlibCrc32Bytes)->Arg(4)->Arg(64)->Arg(64 << 10);

}  // namespace
