#include <benchmark/benchmark.h>

#include "engine/CCDirector.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

// System-font label renders, as a score or a timer changes its text, against the baseline of
// the bare text rendering into a texture with the same definition. Both alternate between two
// texts of equal length so that every iteration renders; the ratio of their renders per second
// is what the label costs on top (its texture swap and sprite geometry). A label given its own
// text again renders nothing: that path is measured too.

namespace {

constexpr const char* kTexts[2] = {"Gold: 12,345 / 50,000", "Gold: 12,346 / 50,000"};

// The GL context, the engine state and one label for a benchmark; all of it goes at the end,
// while the context still stands.
class LabelSession {
public:
    explicit LabelSession(benchmark::State& state) {
        if (!m_context.ok()) {
            state.SkipWithError(m_context.error().c_str());
            return;
        }
        CCDirector::sharedDirector();
        ccGLInvalidateStateCache();
        m_label = CCLabelTTF::create(kTexts[0], "Arial", 20);
        m_label->enableShadow(CCSize(1, -1), 0.5f, 1);
        m_label->retain();
    }
    ~LabelSession() {
        if (!m_label) return;
        m_label->release();
        CCPoolManager::sharedPoolManager()->pop();
        CCShaderCache::purgeSharedShaderCache();
        ccGLInvalidateStateCache();
    }
    LabelSession(const LabelSession&) = delete;
    LabelSession& operator=(const LabelSession&) = delete;

    CCLabelTTF* label() const { return m_label; }

private:
    GLTestContext m_context;
    CCLabelTTF* m_label = nullptr;
};

void BM_TextureInitWithStringBaseline(benchmark::State& state) {
    LabelSession session(state);
    if (!session.label()) return;
    const ccTextDefinition definition = session.label()->textDefinition();
    int next = 0;
    for (auto _ : state) {
        auto* texture = new CCTexture2D();
        if (!texture->initWithString(kTexts[next], definition))
            state.SkipWithError("rendering failed");
        texture->release();
        next ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextureInitWithStringBaseline)->Unit(benchmark::kMicrosecond);

void BM_LabelSetString(benchmark::State& state) {
    LabelSession session(state);
    CCLabelTTF* label = session.label();
    if (!label) return;
    int next = 1;
    for (auto _ : state) {
        label->setString(kTexts[next]);
        next ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LabelSetString)->Unit(benchmark::kMicrosecond);

void BM_LabelSameString(benchmark::State& state) {
    LabelSession session(state);
    CCLabelTTF* label = session.label();
    if (!label) return;
    for (auto _ : state) label->setString(kTexts[0]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LabelSameString);

}  // namespace
