#include <benchmark/benchmark.h>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCNode.h"
#include "engine/core/CCAutoreleasePool.h"
#include "game/village/GameScene.h"
#include "game/world/EffectManager.h"
#include "tests/game/village/villageLayouts.h"

// The per-frame update of a village's effects with 50, 200 and 500 of them on the map, either
// layouts (a node and a sprite on a looping timeline) or particle systems that emit without
// end, so that none leaves. Against it, in the same process, the least any manager does per
// effect and frame: place its part (the bare node call).
namespace {

constexpr float kFrame = 1.0f / 60;

const char* const kEffectList = R"(<?xml version="1.0"?>
<effects><effect name="eff/loop.ccbi"/><effect name="eff/sparks.xml"/></effects>)";

const char* const kLoopLayout = R"(
sequence 0 play 0.5 chain 0
autoplay 0
node CCNode { node CCSprite {
  spriteFrame displayFrame "" "red.png"
  timeline 0 { animate position position { key 0 1 0 0  key 0.5 1 4 0 } } } })";

const char* const kSparks = R"(<particle>
  <param name="texture" value="eff/spark.png"/>
  <param name="duration" value="-1"/></particle>)";

// A village scene holding `count` effects of one kind; released with the object.
class Village {
public:
    Village(WorldBenchStage& stage, int count, bool particles) {
        stage.write("config/effect_list.xml", kEffectList);
        stage.writeLayout("eff/loop.ccbi", kLoopLayout);
        stage.writeImage("eff/spark.png");
        stage.write("eff/sparks.xml", kSparks);
        writeVillageLayouts([&stage](const std::string& path, const std::string& bytes) {
            stage.write(path, bytes);
        });
        scene = GameScene::create();
        scene->retain();
        effects = scene->effects();
        for (int i = 0; i < count; ++i) {
            EffectParams params;
            params.key = i;
            EffectManager::addEffect(effects, particles ? "eff/sparks.xml" : "eff/loop.ccbi",
                                     CCPoint(static_cast<float>(i), static_cast<float>(i)), -1, 0,
                                     -1, &params);
        }
        CCPoolManager::sharedPoolManager()->pop();
    }
    ~Village() { scene->release(); }
    size_t size() const {
        auto found = effects->entries().find(-1);
        return found == effects->entries().end() ? 0 : found->second.size();
    }

    GameScene* scene = nullptr;
    EffectManager* effects = nullptr;
};

void BM_EffectManagerUpdate(benchmark::State& state) {
    WorldBenchStage stage;
    if (!stage.context.ok()) return state.SkipWithError(stage.context.error().c_str());
    Village village(stage, static_cast<int>(state.range(0)), state.range(1) != 0);
    if (village.size() != static_cast<size_t>(state.range(0)))
        return state.SkipWithError("the effects were not all created");
    for (auto _ : state) village.effects->update(kFrame);
    if (village.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("effects left");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EffectManagerUpdate)
    ->ArgNames({"effects", "particles"})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({500, 0})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Args({500, 1});

void BM_BarePlacement(benchmark::State& state) {
    WorldBenchStage stage;
    if (!stage.context.ok()) return state.SkipWithError(stage.context.error().c_str());
    Village village(stage, static_cast<int>(state.range(0)), state.range(1) != 0);
    const auto& entries = village.effects->entries().at(-1);
    for (auto _ : state)
        for (const EffectEntry& entry : entries)
            entry.parts[EffectEntry::kMain]->setPosition(entry.position);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BarePlacement)
    ->ArgNames({"effects", "particles"})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({500, 0})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Args({500, 1});

}  // namespace
