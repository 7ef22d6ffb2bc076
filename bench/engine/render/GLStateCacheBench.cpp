#include <benchmark/benchmark.h>

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

// The state changes a sprite asks for on every draw when the previous sprite drew with the
// same state: all five are cache hits that reach no GL call.
static void BM_StateCacheHit(benchmark::State& state) {
    GLTestContext context;
    if (!context.ok()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    ccGLInvalidateStateCache();
    GLuint texture;
    glGenTextures(1, &texture);
    const GLuint program = glCreateProgram();
    for (auto _ : state) {
        ccGLEnable(CC_GL_BLEND);
        ccGLUseProgram(program);
        ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ccGLBindTexture2D(texture);
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    }
    state.SetItemsProcessed(state.iterations() * 5);
    ccGLDeleteTexture(texture);
    ccGLDeleteProgram(program);
    ccGLInvalidateStateCache();
}
BENCHMARK(BM_StateCacheHit);

// A sprite's MVP upload when the matrix stacks did not change: the uniform cache's hit.
static void BM_UnchangedMVPUniform(benchmark::State& state) {
    GLTestContext context;
    if (!context.ok()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    ccGLInvalidateStateCache();
    CCGLProgram* program =
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
    program->use();
    for (auto _ : state) program->setUniformForModelViewProjectionMatrix();
    state.SetItemsProcessed(state.iterations());
    CCShaderCache::purgeSharedShaderCache();
    ccGLInvalidateStateCache();
}
BENCHMARK(BM_UnchangedMVPUniform);
