#include <benchmark/benchmark.h>

#include "engine/render/kmGL.h"
#include "engine/render/kmMat4.h"

// What every node's visit does to the model-view stack: push, multiply its transform in, pop.
static void BM_MatrixStackPushMultiplyPop(benchmark::State& state) {
    kmGLFreeAll();
    kmMat4 transform;
    kmMat4Translation(&transform, 12, 34, 0);
    transform.mat[0] = transform.mat[5] = 0.5f;
    for (auto _ : state) {
        kmGLPushMatrix();
        kmGLMultMatrix(&transform);
        kmGLPopMatrix();
    }
    state.SetItemsProcessed(state.iterations());
    kmGLFreeAll();
}
BENCHMARK(BM_MatrixStackPushMultiplyPop);

// A tree 20 nodes deep: every level pushes and multiplies before the deepest pops back out.
static void BM_MatrixStackNested(benchmark::State& state) {
    const int depth = 20;
    kmGLFreeAll();
    kmMat4 transform;
    kmMat4Translation(&transform, 1, 2, 0);
    for (auto _ : state) {
        for (int level = 0; level < depth; ++level) {
            kmGLPushMatrix();
            kmGLMultMatrix(&transform);
        }
        for (int level = 0; level < depth; ++level) kmGLPopMatrix();
    }
    state.SetItemsProcessed(state.iterations() * depth);
    kmGLFreeAll();
}
BENCHMARK(BM_MatrixStackNested);

static void BM_Mat4Multiply(benchmark::State& state) {
    kmMat4 a, b, out;
    for (int i = 0; i < 16; ++i) {
        a.mat[i] = float(i) * 0.25f;
        b.mat[i] = float(16 - i) * 0.5f;
    }
    for (auto _ : state) {
        kmMat4Multiply(&out, &a, &b);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Mat4Multiply);
