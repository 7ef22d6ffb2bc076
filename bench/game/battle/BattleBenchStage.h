#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/foundation/NetReader.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GLTestContext.h"
#include "tools/loopback/ServerFrame.h"

// The director over a 1024 x 768 offscreen surface with the sample pack as its bundle, the
// battle's tables loaded and the texture packs registered, stepped in frames of the given
// time; all of it goes with the stage.
class BattleBenchStage {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    explicit BattleBenchStage(float frame);
    ~BattleBenchStage();
    BattleBenchStage(const BattleBenchStage&) = delete;
    BattleBenchStage& operator=(const BattleBenchStage&) = delete;

    // Whether the surface and the built pack are there; else the benchmark is skipped, saying
    // why.
    bool ok(benchmark::State& state) const;
    bool surfaceReady() const { return m_gl.ok(); }

    std::unique_ptr<FrameStepper> frames;  // null without a surface

private:
    GLTestContext m_gl;
};

// Reads a part's records, as many as its count says and the part holds.
template <class Record>
void readRecords(const Bytes& part, size_t countAt, std::vector<Record>& into) {
    const NetReader reader(part.data(), part.size());
    uint32_t count = 0;
    if (!reader.u32At(countAt, count)) return;
    for (uint32_t i = 0; i < count; ++i) {
        Record record;
        if (!record.read(reader, countAt + 4 + uint64_t{i} * Record::kBytes)) return;
        into.push_back(record);
    }
}
