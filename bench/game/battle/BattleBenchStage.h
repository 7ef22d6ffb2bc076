#pragma once
#include <memory>

#include <benchmark/benchmark.h>

#include "tests/support/FrameStepper.h"
#include "tests/support/GLTestContext.h"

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
