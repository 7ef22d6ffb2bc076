#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/nodes/CCParticleSystemQuad.h"
#include "engine/render/CCDrawCounter.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

// A frame of a quad particle system holding 1,000 live particles (gravity mode, every value
// varied, spinning) compared with its baseline, the bare GL work of the same frame: uploading
// 1,000 ready quads and drawing them with one indexed call. Both wait for GL to finish, so the
// ratio of their particles per second is what the system's own work costs on top.

namespace {

constexpr unsigned int kParticles = 1000;

CCTexture2D* smallTexture() {
    const std::vector<uint8_t> texels(4 * 4 * 4, 255);
    auto* texture = new CCTexture2D();
    texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
    texture->autorelease();
    return texture;
}

CCParticleSystemQuad* fullSystem() {
    auto* system = new CCParticleSystemQuad();
    system->initWithTotalParticles(kParticles);
    system->autorelease();
    system->setTexture(smallTexture());
    system->setDuration(kCCParticleDurationInfinity);
    system->setLife(1e6f);
    system->setSourcePosition(CCPoint(32, 32));
    system->setPosVar(CCPoint(16, 16));
    system->setAngleVar(180);
    system->setSpeed(20);
    system->setSpeedVar(10);
    system->setGravity(CCPoint(0, -2));
    system->setRadialAccel(1);
    system->setRadialAccelVar(1);
    system->setTangentialAccel(1);
    system->setTangentialAccelVar(1);
    system->setStartSize(2);
    system->setStartSizeVar(1);
    system->setEndSize(1);
    system->setStartSpinVar(180);
    system->setEndSpinVar(180);
    system->setStartColor({1, 1, 1, 1});
    system->setStartColorVar({0.5f, 0.5f, 0.5f, 0});
    system->setEndColor({0.5f, 0.5f, 0.5f, 1});
    system->setEmissionRate(1e6f);
    system->update(0.01f);  // fills the system
    return system;
}

// The GL context, the engine state and a full system for one benchmark; all of it goes at the
// end, while the context still stands.
class ParticleFrame {
public:
    explicit ParticleFrame(benchmark::State& state) {
        if (!m_context.ok()) {
            state.SkipWithError(m_context.error().c_str());
            return;
        }
        std::srand(1);
        CCDirector::sharedDirector();
        ccGLInvalidateStateCache();
        m_system = fullSystem();
        m_system->retain();
        if (m_system->getParticleCount() != kParticles)
            state.SkipWithError("the system did not fill");
    }
    ~ParticleFrame() {
        if (!m_system) return;
        m_system->release();
        CCPoolManager::sharedPoolManager()->pop();
        CCShaderCache::purgeSharedShaderCache();
        ccGLInvalidateStateCache();
    }
    ParticleFrame(const ParticleFrame&) = delete;
    ParticleFrame& operator=(const ParticleFrame&) = delete;

    CCParticleSystemQuad* system() const { return m_system; }

private:
    GLTestContext m_context;
    CCParticleSystemQuad* m_system = nullptr;
};

void BM_ParticleSystemQuadFrame(benchmark::State& state) {
    ParticleFrame frame(state);
    CCParticleSystemQuad* system = frame.system();
    if (!system) return;
    g_uNumberOfDrawCalls = 0;
    for (auto _ : state) {
        system->update(1.0f / 60);
        system->visit();
        glFinish();
    }
    state.counters["draws_per_frame"] =
        static_cast<double>(g_uNumberOfDrawCalls) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleSystemQuadFrame);

// The baseline: the same quads, already computed, uploaded and drawn as the system draws them.
void BM_BareQuadUploadAndDraw(benchmark::State& state) {
    ParticleFrame frame(state);
    CCParticleSystemQuad* system = frame.system();
    if (!system) return;
    system->update(1.0f / 60);  // fills the quads
    const std::vector<ccV3F_C4B_T2F_Quad> quads(system->getQuads(),
                                                system->getQuads() + kParticles);
    const std::vector<GLushort> indices(system->getIndices(),
                                        system->getIndices() + 6 * kParticles);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(ccV3F_C4B_T2F_Quad) * kParticles, nullptr,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(GLushort) * indices.size(), indices.data(),
                 GL_STATIC_DRAW);
    CCGLProgram* program = system->getShaderProgram();
    program->use();
    program->setUniformForModelViewProjectionMatrix();
    ccGLBindTexture2D(system->getTexture()->getName());
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    constexpr GLsizei stride = sizeof(ccV3F_C4B_T2F);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const GLvoid*>(12));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(16));
    for (auto _ : state) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(ccV3F_C4B_T2F_Quad) * kParticles, quads.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT,
                       nullptr);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
}
BENCHMARK(BM_BareQuadUploadAndDraw);

}  // namespace
